/*
 * Assembles GET, POST and PUT requests without sending them: the returned `WebRequest` goes out
 * only when its routine is run. All three verbs start from `Make`, which copies the helper's
 * current `allowHttp` and `timeoutSeconds`, so later changes to those fields do not reach requests
 * already built. GET puts its data in the url, while POST and PUT carry it as a JSON body.
 */
#include "game/services/web/WebRequestHelper.h"

#include <algorithm>
#include <cctype>

#include "engine/core/base/Log.h"

namespace bb {

namespace {

// The size test must come first: `std::equal` takes no end for `b` and would read past a shorter
// one. Bytes are passed as unsigned char because `tolower` is undefined for negative values.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

std::string WebRequestHelper::BuildUrl(const std::string& url, const WebPairs& queries) {
    std::string out = url;
    // With k=v and k2=v2, "/list" becomes "/list?k=v&k2=v2", while "/list?a=1" becomes
    // "/list?a=1&k=v&k2=v2".
    out += url.find('?') == std::string::npos ? '?' : '&';
    bool first = true;
    for (const auto& [name, value] : queries) {
        if (!first) out += '&';
        first = false;
        // Names are escaped too: a name holding "&" or "=" would make a second pair.
        out += eng::net::HttpClient::Escape(name);
        out += '=';
        out += eng::net::HttpClient::Escape(value);
    }
    return out;
}

std::string WebRequestHelper::JsonBody(const nlohmann::json& body) {
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

eng::net::HttpRequest WebRequestHelper::Make(const std::string& method, const std::string& url,
                                             const WebPairs* headers) const {
    eng::net::HttpRequest request;
    request.method = method;
    request.url = url;
    request.allowHttp = allowHttp;
    request.timeoutSeconds = timeoutSeconds;
    if (headers) request.headers = *headers;
    return request;
}

std::shared_ptr<WebRequest> WebRequestHelper::Get(const std::string& url, const WebPairs* headers,
                                                  const WebPairs* queries) {
    const std::string full = queries ? BuildUrl(url, *queries) : url;
    eng::Log::Info(full);
    return std::make_shared<WebRequest>(Make("GET", full, headers), kConnectionError);
}

std::shared_ptr<WebRequest> WebRequestHelper::Post(const std::string& url, const nlohmann::json& body,
                                                   const WebPairs* headers) {
    eng::Log::Info(url);
    eng::net::HttpRequest request = Make("POST", url, headers);
    request.body = JsonBody(body);
    // The body is JSON whatever the caller said.
    std::erase_if(request.headers, [](const auto& h) { return SameName(h.first, "Content-Type"); });
    request.headers.emplace_back("Content-Type", "application/json");
    return std::make_shared<WebRequest>(std::move(request), kConnectionError);
}

std::shared_ptr<WebRequest> WebRequestHelper::Put(const std::string& url, const nlohmann::json& body,
                                                  const WebPairs* headers) {
    eng::net::HttpRequest request = Make("PUT", url, headers);
    request.body = JsonBody(body);
    // PUT sends the caller's headers unchanged, with its own connection error text.
    return std::make_shared<WebRequest>(std::move(request), kPutConnectionError);
}

}  // namespace bb
