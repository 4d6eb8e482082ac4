/*
 * Starts a routine on the host that sends the request, waits for it to end, and reports either a
 * parsed record or an error. Parsing yields a ready-made call instead of running the success
 * callback itself.
 */
#include "game/services/web/HttpJsonClient.h"

#include <exception>
#include <utility>

#include "engine/core/base/Log.h"
#include "game/state/common/AppConstants.h"

namespace bb {

HttpJsonClient::HttpJsonClient(eng::Component* host_)
    : host(host_), requestHelper(std::make_unique<WebRequestHelper>()) {}

void HttpJsonClient::Send(std::shared_ptr<WebRequest> request, Parse parse,
                          std::function<void(const WebRequestError&)> onFailed) {
    // A null request is dropped as silently as one made with the service switched off.
    if (AppConstants::CALL_API <= 0 || !request) return;
    if (!host) {
        eng::Log::Warning("HttpJsonClient :: no host to run the request on :: " + request->request().url);
        return;
    }
    host->StartRoutine(RunRequest(std::move(request), std::move(parse), std::move(onFailed)));
}

eng::Routine HttpJsonClient::RunRequest(std::shared_ptr<WebRequest> request, Parse parse,
                                        std::function<void(const WebRequestError&)> onFailed) {
    eng::Routine send = WebRequest::Run(request);
    co_await send;
    if (const auto& response = request->response()) {
        std::function<void()> deliver;
        WebRequestError failure;
        try {
            deliver = parse(response->GetText());
        } catch (const nlohmann::json::exception& e) {
            // Not JSON, or JSON of another shape than the record.
            failure.Message = std::string("Invalid reply :: ") + e.what();
        }
        // Called outside the try block, so a JSON exception thrown by the success callback is not
        // reported as an invalid reply.
        if (deliver) {
            deliver();
            co_return;
        }
        eng::Log::Error(failure.Message);
        if (onFailed) onFailed(failure);
        co_return;
    }
    // A request that was already sent ends its second Run at once and may hold neither response
    // nor error; "No reply" covers that.
    const WebRequestError failure = request->error().value_or(WebRequestError{"No reply"});
    eng::Log::Error(failure.Message);
    if (onFailed) onFailed(failure);
}

}  // namespace bb
