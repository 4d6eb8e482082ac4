#pragma once
// The device's country, as the contact notice asks for it: a public IP-geolocation service at
// "<host>/json" over https (plain http only when allowed, for a server on this machine). The
// host is a setting (`GeoCountry::settings`, BEATBOUT_GEO_HOST in the program); with none set
// there is no look-up and the answer is a failure with the code "unknown". Tests put their own
// answer in place with `Use`.
#include <functional>
#include <string>
#include <utility>

namespace bb {

class IGeoCountry {
public:
    using Callback = std::function<void(bool success, const std::string& countryCode)>;
    virtual ~IGeoCountry() = default;
    // Answers once, now or later, on the main thread.
    virtual void GetCurrentGeoCountry(Callback callback) = 0;
};

struct GeoCountrySettings {
    std::string host;  // "geo.example.net" or "127.0.0.1:8080"; empty: no look-up
    bool allowHttp = false;
    double timeoutSeconds = 10.0;
};

class GeoCountry {
public:
    static constexpr const char* kUnknown = "unknown";

    using Settings = GeoCountrySettings;
    static inline Settings settings;

    static IGeoCountry& Instance();
    // `lookup` must outlive its use; nullptr goes back to the built-in one.
    static void Use(IGeoCountry* lookup);
    static void GetCurrentGeoCountry(IGeoCountry::Callback callback) { Instance().GetCurrentGeoCountry(std::move(callback)); }

    // The address asked: "https://<host>/json"; "" when the host is empty or not a bare host.
    static std::string LookupUrl(const Settings& settings);
    // What a reply means: success when its "status" is "success", with its "countryCode"
    // (empty when missing or not a text); not JSON or not an object: a failure with "".
    static std::pair<bool, std::string> ReadReply(const std::string& text);
};

}  // namespace bb
