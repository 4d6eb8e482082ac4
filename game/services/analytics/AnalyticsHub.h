#pragma once
// Holds the analytics trackers for song progress and achievements, banner clicks and
// challenge steps. Made on first use and kept for the run; a caller (a test, say) may put its
// own tracker in place of one.
#include <memory>

#include "game/services/analytics/IBannerAdsEvent.h"
#include "game/services/analytics/IChallengeEvent.h"
#include "game/services/analytics/ICustomGameEvent.h"

namespace bb {

class AnalyticsHub {
public:
    static AnalyticsHub& Instance();

    AnalyticsHub();

    ICustomGameEvent& CustomGameEvents() { return *customGameEvents_; }
    IBannerAdsEvent& BannerEvents() { return *bannerEvents_; }
    IChallengeEvent& ChallengeEvents() { return *challengeEvents_; }

    // Replaces a tracker; nullptr puts the standard one back. A reference taken from the
    // getter before the swap is not valid after it.
    void SetCustomGameEvents(std::unique_ptr<ICustomGameEvent> tracker);
    void SetBannerEvents(std::unique_ptr<IBannerAdsEvent> tracker);
    void SetChallengeEvents(std::unique_ptr<IChallengeEvent> tracker);

private:
    std::unique_ptr<ICustomGameEvent> customGameEvents_;
    std::unique_ptr<IBannerAdsEvent> bannerEvents_;
    std::unique_ptr<IChallengeEvent> challengeEvents_;
};

}  // namespace bb
