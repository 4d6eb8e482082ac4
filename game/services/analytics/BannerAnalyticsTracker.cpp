/*
 * Forwards a banner click to the analytics service as a design event named after the ad's id.
 */
#include "game/services/analytics/BannerAnalyticsTracker.h"

#include "engine/sdk/analytics/Analytics.h"
#include "game/services/analytics/AnalyticsEventNames.h"

namespace bb {

void BannerAnalyticsTracker::OnBannerClicked(const std::string& adsId) {
    eng::Analytics::Instance().DesignEvent(AnalyticsEventNames::BannerClick(adsId));
}

}  // namespace bb
