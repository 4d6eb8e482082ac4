#pragma once
// Builds the game's web requests: GET with query parameters and headers, POST and PUT of a JSON
// body. Each returns a `WebRequest` for a routine to run (`WebRequest::Run`).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/web/WebRequest.h"

namespace bb {

// Name-value pairs in the order they are given.
using WebPairs = std::vector<std::pair<std::string, std::string>>;

class IWebRequestHelper {
public:
    virtual ~IWebRequestHelper() = default;
    // `headers` and `queries` may be null.
    virtual std::shared_ptr<WebRequest> Get(const std::string& url, const WebPairs* headers, const WebPairs* queries) = 0;
    // The body is a record's JSON (a record with a `to_json` converts on its own).
    virtual std::shared_ptr<WebRequest> Put(const std::string& url, const nlohmann::json& body, const WebPairs* headers) = 0;
    virtual std::shared_ptr<WebRequest> Post(const std::string& url, const nlohmann::json& body, const WebPairs* headers) = 0;
};

class WebRequestHelper : public IWebRequestHelper {
public:
    static constexpr const char* kConnectionError = "Connection error!!!";
    static constexpr const char* kPutConnectionError = "Connection error";

    // Plain http too: only for a server on this machine (tests, a local try).
    bool allowHttp = false;
    double timeoutSeconds = 30.0;

    std::shared_ptr<WebRequest> Get(const std::string& url, const WebPairs* headers, const WebPairs* queries) override;
    std::shared_ptr<WebRequest> Put(const std::string& url, const nlohmann::json& body, const WebPairs* headers) override;
    std::shared_ptr<WebRequest> Post(const std::string& url, const nlohmann::json& body, const WebPairs* headers) override;

    // url?k=v&k2=v2 with names and values escaped; "&" joins onto a url that has a query already.
    static std::string BuildUrl(const std::string& url, const WebPairs& queries);
    // The body as UTF-8 JSON text; broken UTF-8 in a text becomes U+FFFD rather than failing.
    static std::string JsonBody(const nlohmann::json& body);

private:
    eng::net::HttpRequest Make(const std::string& method, const std::string& url, const WebPairs* headers) const;
};

}  // namespace bb
