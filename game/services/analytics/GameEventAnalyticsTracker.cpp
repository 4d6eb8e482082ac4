/*
 * Passes each game event straight to the shared analytics instance, which is looked up anew on
 * every call, so the tracker holds no pointer and no state.
 */
#include "game/services/analytics/GameEventAnalyticsTracker.h"

#include "engine/sdk/analytics/Analytics.h"
#include "game/services/analytics/AnalyticsEventNames.h"

namespace bb {

void GameEventAnalyticsTracker::OnCollectedAchievement(const std::string& achievementId) {
    eng::Analytics::Instance().DesignEvent(AnalyticsEventNames::CollectedAchievement(achievementId));
}

void GameEventAnalyticsTracker::OnSongStarted(const std::string& progressionName) {
    eng::Analytics::Instance().ProgressionEvent(eng::ProgressionStatus::Start, progressionName);
}

// The score goes out as given, zero and negative values included. Only a completed or failed song
// carries one; a start has none.
void GameEventAnalyticsTracker::OnSongCompleted(const std::string& progressionName, int score) {
    eng::Analytics::Instance().ProgressionEvent(eng::ProgressionStatus::Complete, progressionName, score);
}

void GameEventAnalyticsTracker::OnSongFailed(const std::string& progressionName, int score) {
    eng::Analytics::Instance().ProgressionEvent(eng::ProgressionStatus::Fail, progressionName, score);
}

}  // namespace bb
