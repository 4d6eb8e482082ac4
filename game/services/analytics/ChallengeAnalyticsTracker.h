/*
 * Ties the challenge steps to analytics through IChallengeEvent; the class has no fields, so
 * whatever an event needs must arrive with the call.
 */
#pragma once
// Sends challenge steps as design events.
#include "game/services/analytics/IChallengeEvent.h"

namespace bb {

class ChallengeAnalyticsTracker : public IChallengeEvent {
public:
    // Both ids are plain strings, so swapping them still compiles: the challenge comes first and
    // its stage's achievement second, here and in the six steps below.
    void OnStartedChallenge(const std::string& challengeId, const std::string& challengeAchievementId) override;
    void OnChallengeCollected(const std::string& challengeId, const std::string& challengeAchievementId) override;
    void OnWatchAdsToGetOver(const std::string& challengeId, const std::string& challengeAchievementId) override;
    void OnWatchAdsToPlay(const std::string& challengeId, const std::string& challengeAchievementId) override;
    void OnChallengeFailed(const std::string& challengeId, const std::string& challengeAchievementId) override;
    void OnBrokeChallengeWhilePlaying(const std::string& challengeId,
                                      const std::string& challengeAchievementId) override;
    void OnBrokeChallengeAtEnd(const std::string& challengeId, const std::string& challengeAchievementId) override;
};

}  // namespace bb
