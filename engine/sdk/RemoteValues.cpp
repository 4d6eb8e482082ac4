/*
 * Fetches one JSON document over HTTP and hands its values to the analytics service. Start checks
 * the address and sends the request, the reply callback passes the outcome to Finish, and Finish
 * has ParseDocument turn the body into a map of texts. Only a document that parses reaches the
 * service; any failure ends in a log line. An object makes one attempt, and requestId_ is non-zero
 * while its reply is awaited.
 */
#include "engine/sdk/RemoteValues.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/Analytics.h"
#include "engine/storage/Prefs.h"

namespace eng {

namespace {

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
    // An IPv6 host has colons of its own, so it is cut at its bracket: "[::1]:80" gives "[::1]".
    // With no closing bracket, npos + 1 is 0 and the host comes out empty.
    if (!authority.empty() && authority.front() == '[') return Lower(authority.substr(0, authority.find(']') + 1));
    return Lower(authority.substr(0, authority.find(':')));
}

bool IsLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

}  // namespace

RemoteValuesFetch::RemoteValuesFetch(LocalAnalytics& target, net::HttpTransport* transport)
    : target_(target), transport_(transport) {}

RemoteValuesFetch::~RemoteValuesFetch() {
    *alive_ = false;
    if (requestId_ != 0 && transport_) transport_->Cancel(requestId_);
}

std::string RemoteValuesFetch::ConfiguredUrl() {
    // A variable that is set but empty counts as unset, and the stored setting is used.
    if (const char* env = std::getenv(kUrlEnvironment); env && *env) return env;
    return Prefs::GetString(kUrlSetting, "");
}

bool RemoteValuesFetch::Start(const std::string& url) {
    if (started_) return false;
    // Set before the checks, so a refused or empty address uses up the one attempt too.
    started_ = true;
    if (url.empty()) {
        Log::Info("RemoteValues :: off (no address)");
        return false;
    }
    const std::string scheme = Lower(url.substr(0, url.find("://")));
    // Text without "://" is taken whole as the scheme, so a bare "http" gets here; the length test
    // keeps it from HttpHost.
    const bool http = scheme == "http" && url.size() > 7;
    if (scheme != "https" && !(http && IsLoopbackHost(HttpHost(url)))) {
        Log::Error("RemoteValues :: address not allowed (https, or http to this machine) :: " + ForLog(url));
        return false;
    }
    net::HttpRequest request;
    request.url = url;
    // True here just for a loopback host, as other http addresses were refused above.
    request.allowHttp = http;
    request.timeoutSeconds = 20.0;
    request.stallSeconds = 10.0;
    request.maxReplyBytes = kMaxDocumentBytes;
    request.headers.emplace_back("Accept", "application/json");
    if (!transport_) transport_ = &net::HttpClient::Default();
    std::weak_ptr<bool> alive = alive_;
    // The address is copied, since the caller's string may be gone when the reply comes.
    requestId_ = transport_->Send(std::move(request), [this, alive, url](net::HttpResponse reply) {
        // Must come before any use of this: the weak pointer expires with the object.
        if (alive.expired()) return;
        // Cleared first, so waiting() is already false when the values arrive.
        requestId_ = 0;
        Finish(url, reply.status, reply.error == net::HttpError::None, reply.errorText, reply.body);
    });
    Log::Info("RemoteValues :: fetching :: " + ForLog(url));
    return true;
}

// A transport failure is judged before the status, as there may be no status to read.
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
    // The values go in before the ready mark, so nobody told "ready" finds them missing.
    target_.SetRemoteValues(std::move(*values));
    target_.SetRemoteValuesReady(true);
}

std::optional<RemoteValuesFetch::Values> RemoteValuesFetch::ParseDocument(std::string_view text, std::string& error) {
    using nlohmann::json;
    // Checked here as well as in the request, because this method can be called with text from
    // anywhere.
    if (text.size() > kMaxDocumentBytes) {
        error = "document too large";
        return std::nullopt;
    }
    // Nested values are never kept: a flat object is all the service knows.
    const json::parser_callback_t flat = [](int depth, json::parse_event_t, json&) { return depth <= 1; };
    json doc = json::parse(text.begin(), text.end(), flat, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error shows as a discarded document.
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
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
            // The parsed number is written anew, so 2.50 becomes "2.5".
            valueText = value.dump();  // the JSON form: a point, never a comma
        } else {
            // Null lands here, and so does a nested object or array, which the filter has emptied
            // but left under its key.
            Log::Warning("RemoteValues :: value left out (not a text, number or switch) :: " + key);
            continue;
        }
        // An overlong text is dropped whole, not shortened, and the other values are still kept.
        if (valueText.size() > kMaxTextBytes) {
            Log::Warning("RemoteValues :: value left out (too long) :: " + key);
            continue;
        }
        out.emplace(key, std::move(valueText));
    }
    return out;
}

}  // namespace eng
