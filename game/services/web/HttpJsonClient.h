#pragma once
// Runs a web request on a host component and turns a good reply into a typed record. Nothing at
// all happens while the online-services switch (`AppConstants::CALL_API`, remote "ISCLLAPI") is
// 0: no request goes out and no callback runs. Otherwise exactly one callback runs: onSuccess
// with the record, or onFailed for no reply, an HTTP error status, or a reply that is not JSON
// for the record (unless the host goes first: its routines go with it).
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "game/services/web/WebRequestHelper.h"

namespace bb {

class HttpJsonClient {
public:
    explicit HttpJsonClient(eng::Component* host);
    virtual ~HttpJsonClient() = default;

    template <class T>
    void SendRequest(std::shared_ptr<WebRequest> request, std::function<void(const T&)> onSuccess,
                     std::function<void(const WebRequestError&)> onFailed) {
        // Fields missing from the reply keep the record's defaults, as its from_json says.
        // Parsing throws on a bad reply; the call it hands back runs outside that.
        auto parse = [onSuccess = std::move(onSuccess)](const std::string& text) -> std::function<void()> {
            auto record = std::make_shared<const T>(nlohmann::json::parse(text).get<T>());
            return [onSuccess, record] {
                if (onSuccess) onSuccess(*record);
            };
        };
        Send(std::move(request), std::move(parse), std::move(onFailed));
    }

    eng::Component* Host() const { return host.get(); }
    IWebRequestHelper& RequestHelper() { return *requestHelper; }

protected:
    eng::Ref<eng::Component> host;
    std::unique_ptr<WebRequestHelper> requestHelper;

private:
    using Parse = std::function<std::function<void()>(const std::string&)>;
    void Send(std::shared_ptr<WebRequest> request, Parse parse, std::function<void(const WebRequestError&)> onFailed);
    static eng::Routine RunRequest(std::shared_ptr<WebRequest> request, Parse parse,
                                   std::function<void(const WebRequestError&)> onFailed);
};

}  // namespace bb
