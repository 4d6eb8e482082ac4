#pragma once
// The promotion banners of a screen: after the remote configuration is in, the cached list (a
// day at most) or a fresh one from the banner endpoint fills the full-screen, home and support
// slots; what is shown is reported as viewed. A click stores the banner as clicked (it never
// shows again here), reports it, opens its link and sends the analytics event.
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "game/services/banners/CloudAdsBanner.h"

namespace eng {
class Text;
}

namespace bb {

class IAdsBannerClient;
class ImageLoader;

class CloudAdsBannerItemController : public eng::Component {
public:
    eng::Ref<ImageLoader> iconLoader;
    eng::Ref<ImageLoader> backgroundLoader;
    eng::Ref<eng::Text> content;
    CloudAdsBanner banner;
    IAdsBannerClient* client = nullptr;  // for the click report; set by the controller
    bool allowHttp = false;              // pictures over plain http (a server on this machine)

    void Show(const CloudAdsBanner& shown);
    void OnClick();

protected:
    void Start() override;
};

class CloudAdsBannerController : public eng::Component {
public:
    eng::Ref<CloudAdsBannerItemController> fullScreenAdsBanner, homeAdsBanner, supportAdsBanner;
    bool isStarted = false;

    CloudAdsBannerController();
    ~CloudAdsBannerController() override;

    void OnGotBannersSuccessfully(const CloudAdsBannerCollection& collection);
    IAdsBannerClient* client() const;

protected:
    void Update() override;

private:
    void Begin();
    std::unique_ptr<IAdsBannerClient> client_;
    bool allowHttp_ = false;
};

}  // namespace bb
