/*
 * Owns three trackers behind interfaces, with the rule that none of the pointers is ever null: the
 * constructor fills them and the setters swap in a standard tracker for nullptr. The getters rely
 * on this and dereference without a check.
 */
#include "game/services/analytics/AnalyticsHub.h"

#include "game/services/analytics/BannerAnalyticsTracker.h"
#include "game/services/analytics/ChallengeAnalyticsTracker.h"
#include "game/services/analytics/GameEventAnalyticsTracker.h"

namespace bb {

AnalyticsHub& AnalyticsHub::Instance() {
    // Built on the first call; C++ guarantees a single construction even if threads race here.
    static AnalyticsHub hub;
    return hub;
}

AnalyticsHub::AnalyticsHub()
    : customGameEvents_(std::make_unique<GameEventAnalyticsTracker>()),
      bannerEvents_(std::make_unique<BannerAnalyticsTracker>()),
      challengeEvents_(std::make_unique<ChallengeAnalyticsTracker>()) {}

void AnalyticsHub::SetCustomGameEvents(std::unique_ptr<ICustomGameEvent> tracker) {
    // The assignment destroys the previous tracker.
    customGameEvents_ = tracker ? std::move(tracker) : std::make_unique<GameEventAnalyticsTracker>();
}

void AnalyticsHub::SetBannerEvents(std::unique_ptr<IBannerAdsEvent> tracker) {
    bannerEvents_ = tracker ? std::move(tracker) : std::make_unique<BannerAnalyticsTracker>();
}

void AnalyticsHub::SetChallengeEvents(std::unique_ptr<IChallengeEvent> tracker) {
    challengeEvents_ = tracker ? std::move(tracker) : std::make_unique<ChallengeAnalyticsTracker>();
}

}  // namespace bb
