#pragma once
// One web request as a timed routine. `Run` sends it through the game's HTTP transport, waits for
// the reply on the main thread and leaves exactly one outcome: a `WebResponse` for a 2xx reply, a
// `WebRequestError` for everything else (no connection, timeout, refused scheme, too large, or an
// HTTP error status). A routine dropped before the reply cancels the request.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "engine/net/HttpClient.h"
#include "game/services/web/WebResponse.h"

namespace bb {

class WebRequest {
public:
    // `connectionErrorText` is the message of a failure without a reply.
    WebRequest(eng::net::HttpRequest request, std::string connectionErrorText);

    const eng::net::HttpRequest& request() const { return request_; }
    bool isDone() const { return response_.has_value() || error_.has_value(); }
    const std::optional<WebResponse>& response() const { return response_; }
    const std::optional<WebRequestError>& error() const { return error_; }

    // Sends (once: a second run of a done request does nothing) and waits for the outcome.
    static eng::Routine Run(std::shared_ptr<WebRequest> self);

    // The text of an HTTP error status: "HTTP error :: 404".
    static std::string StatusErrorText(long status);

private:
    void Settle(eng::net::HttpResponse reply);

    eng::net::HttpRequest request_;
    std::string connectionErrorText_;
    bool sent_ = false;
    std::optional<WebResponse> response_;
    std::optional<WebRequestError> error_;
};

}  // namespace bb
