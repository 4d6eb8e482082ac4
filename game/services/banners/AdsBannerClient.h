#pragma once
// The promotion banner endpoint: the list (GET with the "cloudToken" header and the app's
// package and system as queries) and the click and view reports (POST to "/click" and "/view").
// Through HttpJsonClient: nothing is sent while CALL_API is 0; a non-2xx reply or one that is
// not the list's JSON is a failure.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/services/banners/CloudAdsBannerCollection.h"
#include "game/services/web/HttpJsonClient.h"

namespace bb {

struct OnAdsBannerViewedRequest {
    std::string rawBannerIds;  // joined by ","
    std::string gamePackageId;
    std::string os = "android";
};
struct OnAdsBannerClickedRequest {
    std::string bannerId;
    std::string gamePackageId;
    std::string os = "android";
};
struct GeneralResponse {
    bool success = false;
};
void to_json(nlohmann::json& j, const OnAdsBannerViewedRequest& r);
void to_json(nlohmann::json& j, const OnAdsBannerClickedRequest& r);
void from_json(const nlohmann::json& j, GeneralResponse& r);

class IAdsBannerClient {
public:
    virtual ~IAdsBannerClient() = default;
    virtual void GetBanners(std::function<void(const CloudAdsBannerCollection&)> onSuccess,
                            std::function<void(const WebRequestError&)> onFailed) = 0;
    virtual void SendBannerClicked(const OnAdsBannerClickedRequest& request) = 0;
    virtual void SendBannersViewed(const OnAdsBannerViewedRequest& request) = 0;
};

class AdsBannerClient : public HttpJsonClient, public IAdsBannerClient {
public:
    static constexpr const char* kEndpointKey = "bannerEndpoint";
    static constexpr const char* kEndpointEnv = "BEATBOUT_BANNER_ENDPOINT";
    static constexpr const char* kTokenKey = "bannerToken";
    static constexpr const char* kTokenEnv = "BEATBOUT_BANNER_TOKEN";

    AdsBannerClient(eng::Component* hostComponent, std::string endpoint, std::string cloudToken);
    // The client of the deployment's settings; null when the endpoint or the token is missing.
    static std::unique_ptr<AdsBannerClient> FromSettings(eng::Component* hostComponent);

    const std::string& Endpoint() const { return endpoint_; }
    bool AllowsHttp() const { return requestHelper->allowHttp; }

    void GetBanners(std::function<void(const CloudAdsBannerCollection&)> onSuccess,
                    std::function<void(const WebRequestError&)> onFailed) override;
    void SendBannerClicked(const OnAdsBannerClickedRequest& request) override;
    void SendBannersViewed(const OnAdsBannerViewedRequest& request) override;

private:
    WebPairs Headers() const { return {{"cloudToken", cloudToken_}}; }
    std::string endpoint_;
    std::string cloudToken_;
};

}  // namespace bb
