#pragma once
// The device's country as the popups ask for it. The look-up service comes later; until then
// the built-in answer is a failed look-up with the code "unknown".
#include <functional>
#include <string>

namespace bb {

class IGeoCountry {
public:
    using Callback = std::function<void(bool success, const std::string& countryCode)>;
    virtual ~IGeoCountry() = default;
    // Answers once, now or later, on the main thread.
    virtual void GetCurrentGeoCountry(Callback callback) = 0;
};

class GeoCountry {
public:
    static constexpr const char* kUnknown = "unknown";

    static IGeoCountry& Instance();
    // `lookup` must outlive its use; nullptr goes back to the built-in answer.
    static void Use(IGeoCountry* lookup);
    static void GetCurrentGeoCountry(IGeoCountry::Callback callback) { Instance().GetCurrentGeoCountry(std::move(callback)); }
};

}  // namespace bb
