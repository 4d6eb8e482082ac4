/*
 * Fetches remote settings over HTTP in two separate ways and checks them before anything else sees
 * them. RemoteValuesFetch makes one GET per object, flattens the reply to texts and pushes them
 * into the LocalAnalytics it was given. RemoteConfigService can fetch repeatedly by POST, holds
 * the JSON itself and falls back to a copy on disk, then to an empty object. Both classes send
 * through a transport looked up at the first request, mark a pending request with a non-zero
 * requestId_, and let the reply callback check a weak pointer before it touches the object.
 */
#include "engine/sdk/analytics/RemoteValues.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Prefs.h"

namespace eng {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char holding a non-ASCII byte can be.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The address without its query or fragment: a token there must not reach the log.
std::string ForLog(std::string_view url) { return std::string(url.substr(0, url.find_first_of("?#"))); }

// The host of an "http://" address, userinfo dropped, lower case.
std::string HttpHost(std::string_view url) {
    std::string_view rest = url.substr(7);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // An IPv6 host keeps its brackets and loses its port: "[::1]:80" gives "[::1]". Without a
    // closing bracket, npos + 1 wraps to 0 and the host comes out empty, which matches no loopback
    // name.
    if (!authority.empty() && authority.front() == '[') return Lower(authority.substr(0, authority.find(']') + 1));
    return Lower(authority.substr(0, authority.find(':')));
}

// Compares whole names, so the host must already be in the form HttpHost returns: lower case, no
// port, IPv6 in brackets.
bool IsLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

bool IsLoopbackUrl(const std::string& url) {
    return Lower(url.substr(0, 7)) == "http://" && url.size() > 7 && IsLoopbackHost(HttpHost(url));
}

}  // namespace

RemoteValuesFetch::RemoteValuesFetch(LocalAnalytics& target, net::HttpTransport* transport)
    : target_(target), transport_(transport) {}

RemoteValuesFetch::~RemoteValuesFetch() {
    *alive_ = false;
    // transport_ is still null when none was passed in and no request was ever made.
    if (requestId_ != 0 && transport_) transport_->Cancel(requestId_);
}

std::string RemoteValuesFetch::ConfiguredUrl() {
    // A variable that is set but empty counts as unset, and the stored setting is then read.
    if (const char* env = std::getenv(kUrlEnvironment); env && *env) return env;
    return Prefs::GetString(kUrlSetting, "");
}

bool RemoteValuesFetch::Start(const std::string& url) {
    if (started_) return false;
    // Set before the address is checked, so an empty or refused address uses up the object's one
    // start as well.
    started_ = true;
    if (url.empty()) {
        Log::Info("RemoteValues :: off (no address)");
        return false;
    }
    const std::string scheme = Lower(url.substr(0, url.find("://")));
    // With the scheme "http", "://" ends at the seventh character, so a longer address leaves
    // HttpHost something to read.
    const bool http = scheme == "http" && url.size() > 7;
    if (scheme != "https" && !(http && IsLoopbackHost(HttpHost(url)))) {
        Log::Error("RemoteValues :: address not allowed (https, or http to this machine) :: " + ForLog(url));
        return false;
    }
    net::HttpRequest request;
    request.url = url;
    request.allowHttp = http;
    request.timeoutSeconds = 20.0;
    request.stallSeconds = 10.0;
    request.maxReplyBytes = kMaxDocumentBytes;
    request.headers.emplace_back("Accept", "application/json");
    // The looked-up client is stored so that the destructor can cancel through the same one.
    if (!transport_) transport_ = &net::HttpClient::Default();
    std::weak_ptr<bool> alive = alive_;
    requestId_ = transport_->Send(std::move(request), [this, alive, url](net::HttpResponse reply) {
        // Expired means this object is gone, so the test must come before any use of `this`.
        if (alive.expired()) return;
        requestId_ = 0;
        Finish(url, reply.status, reply.error == net::HttpError::None, reply.errorText, reply.body);
    });
    Log::Info("RemoteValues :: fetching :: " + ForLog(url));
    return true;
}

// Turns the reply into values or one logged reason. A transport error is looked at first, then the
// status, and the body is parsed only for a 2xx reply. On failure the target is not touched.
void RemoteValuesFetch::Finish(const std::string& url, long status, bool transportOk, const std::string& errorText,
                               const std::string& body) {
    std::string error;
    std::optional<Values> values;
    if (!transportOk) {
        error = errorText.empty() ? "no reply" : errorText;
    } else if (status < 200 || status >= 300) {
        error = "status " + std::to_string(status);
    } else {
        values = ParseDocument(body, error);
    }
    if (!values) {
        Log::Error("RemoteValues :: fetch failed :: " + ForLog(url) + " :: " + error);
        return;
    }
    Log::Info("RemoteValues :: ready :: " + std::to_string(values->size()) + " values");
    // The values go in before the ready flag, so the service does not report ready while it still
    // lacks them.
    target_.SetRemoteValues(std::move(*values));
    target_.SetRemoteValuesReady(true);
}

std::optional<RemoteValuesFetch::Values> RemoteValuesFetch::ParseDocument(std::string_view text, std::string& error) {
    using nlohmann::json;
    if (text.size() > kMaxDocumentBytes) {
        error = "document too large";
        return std::nullopt;
    }
    // Nested values are never kept: a flat object is all the service knows.
    const json::parser_callback_t flat = [](int depth, json::parse_event_t, json&) { return depth <= 1; };
    // The parser reports the outer object at depth 0, its values at depth 1 and the contents of a
    // nested value at depth 2. In {"a":{"b":1}}, `b` is dropped and `a` arrives as an empty
    // object, which the loop below leaves out with a warning.
    json doc = json::parse(text.begin(), text.end(), flat, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Counts every key, including those whose values would be left out below, and refuses the
    // whole document; a value of the wrong kind or length costs only that value.
    if (doc.size() > kMaxValues) {
        error = "too many values";
        return std::nullopt;
    }
    Values out;
    for (auto& [key, value] : doc.items()) {
        std::string valueText;
        if (value.is_string()) {
            valueText = value.get<std::string>();
        } else if (value.is_boolean()) {
            valueText = value.get<bool>() ? "1" : "0";
        } else if (value.is_number()) {
            valueText = value.dump();  // the JSON form: a point, never a comma
        } else {
            // null ends up here too, so such a key reads as missing.
            Log::Warning("RemoteValues :: value left out (not a text, number or switch) :: " + key);
            continue;
        }
        // Counted in bytes, not characters; exactly kMaxTextBytes still passes.
        if (valueText.size() > kMaxTextBytes) {
            Log::Warning("RemoteValues :: value left out (too long) :: " + key);
            continue;
        }
        out.emplace(key, std::move(valueText));
    }
    return out;
}

// ---------------------------------------------------------------- the remote-configuration service

RemoteConfigService::RemoteConfigService(std::string url, net::HttpTransport* transport)
    : url_(std::move(url)), transport_(transport) {}

RemoteConfigService::~RemoteConfigService() {
    *alive_ = false;
    if (requestId_ != 0 && transport_) transport_->Cancel(requestId_);
}

void RemoteConfigService::FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) {
    // Returns without FetchCompleted; the request already on its way will raise it.
    if (waiting()) return;
    const bool loopback = IsLoopbackUrl(url_);
    if (url_.rfind("https://", 0) != 0 && !loopback) {
        // A refused address goes through Finish like a failed transfer, so listeners still get
        // their event and the kept copy is still tried.
        Finish(false, url_.empty() ? "no address" : "address not allowed (https, or http to this machine)", "");
        return;
    }
    net::HttpRequest request;
    request.method = "POST";
    request.url = url_;
    request.allowHttp = loopback;
    request.timeoutSeconds = 20.0;
    request.stallSeconds = 10.0;
    request.maxReplyBytes = kMaxDocumentBytes;
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    // Attributes that are not an object, such as null, are sent as {}, so the body has the same
    // three members each time.
    request.body = nlohmann::json{{"environmentId", environmentId_},
                                  {"userAttributes", userAttributes.is_object() ? userAttributes : nlohmann::json::object()},
                                  {"appAttributes", appAttributes.is_object() ? appAttributes : nlohmann::json::object()}}
                       .dump();
    if (!transport_) transport_ = &net::HttpClient::Default();
    std::weak_ptr<bool> alive = alive_;
    requestId_ = transport_->Send(std::move(request), [this, alive](net::HttpResponse reply) {
        if (alive.expired()) return;
        // Cleared before Finish, because Finish raises FetchCompleted and a listener may call
        // FetchConfigs again, which does nothing while waiting() is true.
        requestId_ = 0;
        if (reply.error != net::HttpError::None)
            Finish(false, reply.errorText.empty() ? "no reply" : reply.errorText, "");
        else if (!reply.ok())
            Finish(false, "status " + std::to_string(reply.status), "");
        else
            Finish(true, "", reply.body);
    });
    Log::Info("RemoteConfigService :: fetching :: " + ForLog(url_));
}

// Settles where the settings come from. A 2xx reply that ParseConfigs refuses falls through to the
// same fallback as a failed transfer, with the parser's reason in `error`.
void RemoteConfigService::Finish(bool ok, const std::string& reason, const std::string& body) {
    std::string error = reason;
    if (ok) {
        if (std::optional<nlohmann::json> configs = ParseConfigs(body, error)) {
            configs_ = std::move(*configs);
            // Failing to write the copy costs only a warning: the settings are in memory already
            // and the origin stays Remote.
            if (auto file = DataFolder::Resolve(kCacheFile); !file || !WriteFileAtomic(*file, configs_.dump()))
                Log::Warning("RemoteConfigService :: the settings could not be kept for the next run");
            Complete(ConfigOrigin::Remote);
            return;
        }
    }
    Log::Warning("RemoteConfigService :: fetch failed :: " + ForLog(url_) + " :: " + error);
    // Only a copy that still reads as settings counts as one: anything else is no copy at all.
    std::optional<std::string> kept;
    if (auto file = DataFolder::Resolve(kCacheFile)) kept = ReadFile(*file);
    std::string cacheError;
    std::optional<nlohmann::json> cached = kept ? ParseConfigs(*kept, cacheError) : std::nullopt;
    if (cached) {
        configs_ = std::move(*cached);
        Complete(ConfigOrigin::Cached);
        return;
    }
    // Settings from an earlier fetch in this run are dropped as well, so that every key really
    // answers its default, as the origin Default says.
    configs_ = nlohmann::json::object();
    Complete(ConfigOrigin::Default);
}

// Call only once configs_ holds its final value, since listeners may read it through GetJson
// during the event.
void RemoteConfigService::Complete(ConfigOrigin origin) {
    ConfigResponse response;
    response.requestOrigin = origin;
    FetchCompleted.Invoke(response);
}

std::string RemoteConfigService::GetJson(std::string_view key, std::string_view def) const {
    auto it = configs_.find(key);
    // A null setting counts as having no value.
    if (it == configs_.end() || it->is_null()) return std::string(def);
    // A text comes back without JSON quotes; other kinds are serialised, so {"a":1} comes back as
    // {"a":1} and true as "true".
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

// Used for the server's reply and for the copy on disk, so a damaged copy meets the same checks.
std::optional<nlohmann::json> RemoteConfigService::ParseConfigs(std::string_view text, std::string& error) {
    using nlohmann::json;
    if (text.size() > kMaxDocumentBytes) {
        error = "reply too large";
        return std::nullopt;
    }
    bool tooDeep = false;
    const json::parser_callback_t depthLimit = [&tooDeep](int depth, json::parse_event_t, json&) {
        // A value directly in the outer object has depth 1. With a limit of 16, a value inside 16
        // nested containers passes and one inside 17 sets the flag, which then stays set and drops
        // whatever follows.
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    json doc = json::parse(text.begin(), text.end(), depthLimit, /*allow_exceptions=*/false);
    // Tested before the other checks: dropping parts through the callback can leave a discarded or
    // trimmed document, which would give the wrong reason or pass as complete.
    if (tooDeep) {
        error = "nested too deeply";
        return std::nullopt;
    }
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return doc;
}

}  // namespace eng
