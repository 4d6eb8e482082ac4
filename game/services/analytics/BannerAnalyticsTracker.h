#pragma once
// Sends cross-promotion banner clicks as design events.
#include "game/services/analytics/IBannerAdsEvent.h"

namespace bb {

class BannerAnalyticsTracker : public IBannerAdsEvent {
public:
    void OnBannerClicked(const std::string& adsId) override;
};

}  // namespace bb
