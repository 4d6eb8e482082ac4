#pragma once
// Clicks on the game's own cross-promotion banners, as reported to analytics.
#include <string>

namespace bb {

class IBannerAdsEvent {
public:
    virtual ~IBannerAdsEvent() = default;
    virtual void OnBannerClicked(const std::string& adsId) = 0;
};

}  // namespace bb
