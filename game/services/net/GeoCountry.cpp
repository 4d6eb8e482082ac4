/*
 * Answers the country question through a lookup chosen by Instance on each call: the one set with
 * Use, else the web one, else one that fails at once. The web lookup gets its address from
 * LookupUrl and hands the reply body to ReadReply; both are plain functions that need no network.
 */
#include "game/services/net/GeoCountry.h"

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "engine/net/HttpClient.h"

namespace bb {
namespace {

class UnknownCountry : public IGeoCountry {
public:
    // Calls back before returning, so a caller must be ready for the answer inside its own call.
    void GetCurrentGeoCountry(Callback callback) override {
        if (callback) callback(false, GeoCountry::kUnknown);
    }
};

class WebGeoCountry : public IGeoCountry {
public:
    void GetCurrentGeoCountry(Callback callback) override {
        eng::net::HttpRequest request;
        request.url = GeoCountry::LookupUrl(GeoCountry::settings);
        request.allowHttp = GeoCountry::settings.allowHttp;
        request.timeoutSeconds = GeoCountry::settings.timeoutSeconds;
        request.maxReplyBytes = 64u << 10;
        eng::net::HttpClient::Default().Send(std::move(request), [callback = std::move(callback)](eng::net::HttpResponse r) {
            if (!r.ok()) {
                eng::Log::Error("GeoCountry :: look-up failed :: " +
                                (r.error != eng::net::HttpError::None ? r.errorText : std::to_string(r.status)));
                // A failed request gives an empty code, unlike the "unknown" given when no lookup
                // is configured.
                if (callback) callback(false, "");
                return;
            }
            auto [ok, code] = GeoCountry::ReadReply(r.body);
            if (callback) callback(ok, code);
        });
    }
};

// Returns a reference to the static pointer so that Use can assign through it; null means the
// built-in choice.
IGeoCountry*& InUse() {
    static IGeoCountry* lookup = nullptr;
    return lookup;
}

}  // namespace

IGeoCountry& GeoCountry::Instance() {
    static UnknownCountry unknown;
    static WebGeoCountry web;
    if (IGeoCountry* lookup = InUse()) return *lookup;
    // A host that is set but malformed also gives an empty address, so it ends in the unknown
    // answer and no request is sent.
    return LookupUrl(settings).empty() ? static_cast<IGeoCountry&>(unknown) : web;
}

void GeoCountry::Use(IGeoCountry* lookup) { InUse() = lookup; }

std::string GeoCountry::LookupUrl(const Settings& s) {
    // A bare host (and port): a path, a user part or a scheme would change what is asked.
    if (s.host.empty() || s.host.find_first_of("/?#@ \t\r\n\\") != std::string::npos) return "";
    return std::string(s.allowHttp ? "http://" : "https://") + s.host + "/json";
}

std::pair<bool, std::string> GeoCountry::ReadReply(const std::string& text) {
    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    if (!reply.is_object()) {
        eng::Log::Error("GeoCountry :: reply is not a JSON object");
        return {false, ""};
    }
    const auto status = reply.find("status");
    const auto code = reply.find("countryCode");
    const bool success = status != reply.end() && status->is_string() && status->get<std::string>() == "success";
    // The code is passed on even without success: status "fail" with countryCode "VN" gives false
    // and "VN", so callers must test the flag first.
    return {success, code != reply.end() && code->is_string() ? code->get<std::string>() : std::string()};
}

}  // namespace bb
