/*
 * Speaks to the banner endpoint: the list comes by GET from the endpoint itself, clicks and views
 * go out as POSTs to paths beneath it. Each of these calls builds the token header, makes a
 * request with requestHelper and hands it to the inherited SendRequest. The list reply is checked
 * for shape and then for field types before the success callback sees it. The two reports pass
 * null callbacks, so their outcome reaches no caller.
 */
#include "game/services/banners/AdsBannerClient.h"

#include "engine/core/base/Log.h"
#include "game/services/banners/ServiceSettings.h"

namespace bb {

void to_json(nlohmann::json& j, const OnAdsBannerViewedRequest& r) {
    j = {{"rawBannerIds", r.rawBannerIds}, {"gamePackageId", r.gamePackageId}, {"os", r.os}};
}
void to_json(nlohmann::json& j, const OnAdsBannerClickedRequest& r) {
    j = {{"bannerId", r.bannerId}, {"gamePackageId", r.gamePackageId}, {"os", r.os}};
}
// A missing or non-boolean "success" leaves the field as it was, false in a fresh GeneralResponse,
// and does not throw.
void from_json(const nlohmann::json& j, GeneralResponse& r) {
    if (auto it = j.find("success"); it != j.end() && it->is_boolean()) r.success = it->get<bool>();
}

AdsBannerClient::AdsBannerClient(eng::Component* hostComponent, std::string endpoint, std::string cloudToken)
    : HttpJsonClient(hostComponent), endpoint_(std::move(endpoint)), cloudToken_(std::move(cloudToken)) {
    // Reads the member, not the parameter, which has been moved from by now.
    requestHelper->allowHttp = ServiceSettings::IsLoopbackUrl(endpoint_);
}

std::unique_ptr<AdsBannerClient> AdsBannerClient::FromSettings(eng::Component* hostComponent) {
    std::string endpoint = ServiceSettings::Get(kEndpointKey, kEndpointEnv);
    std::string token = ServiceSettings::Get(kTokenKey, kTokenEnv);
    // Either value missing gives null, so the result must be tested before use.
    if (endpoint.empty() || token.empty()) return nullptr;
    return std::make_unique<AdsBannerClient>(hostComponent, std::move(endpoint), std::move(token));
}

void AdsBannerClient::GetBanners(std::function<void(const CloudAdsBannerCollection&)> onSuccess,
                                 std::function<void(const WebRequestError&)> onFailed) {
    const WebPairs headers = Headers();
    const WebPairs queries{{"gamePackageId", ServiceSettings::kGamePackageId}, {"os", "android"}};
    SendRequest<nlohmann::json>(
        requestHelper->Get(endpoint_, &headers, &queries),
        [onSuccess, onFailed](const nlohmann::json& reply) {
            // A reply without a list is no list: nothing empty may pass for a fresh one.
            auto banners = reply.is_object() ? reply.find("banners") : reply.end();
            // An empty array still counts as a list and goes on to onSuccess; a missing, null or
            // object-valued "banners" goes to onFailed.
            if (!reply.is_object() || banners == reply.end() || !banners->is_array()) {
                if (onFailed) onFailed(WebRequestError{"the reply holds no banner list"});
                return;
            }
            CloudAdsBannerCollection collection;
            // The check above covers only the outer shape. A field of the wrong type, such as a
            // numeric "id", throws during conversion and is reported through onFailed too.
            try {
                collection = reply.get<CloudAdsBannerCollection>();
            } catch (const nlohmann::json::exception& e) {
                if (onFailed) onFailed(WebRequestError{std::string("the banner list does not read: ") + e.what()});
                return;
            }
            if (onSuccess) onSuccess(collection);
        },
        onFailed);
}

void AdsBannerClient::SendBannerClicked(const OnAdsBannerClickedRequest& request) {
    const WebPairs headers = Headers();
    SendRequest<GeneralResponse>(requestHelper->Post(endpoint_ + "/click", request, &headers), nullptr, nullptr);
}

void AdsBannerClient::SendBannersViewed(const OnAdsBannerViewedRequest& request) {
    eng::Log::Info("VIEW: " + nlohmann::json(request).dump());
    const WebPairs headers = Headers();
    SendRequest<GeneralResponse>(requestHelper->Post(endpoint_ + "/view", request, &headers), nullptr, nullptr);
}

}  // namespace bb
