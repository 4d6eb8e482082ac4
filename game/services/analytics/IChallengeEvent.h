#pragma once
// Steps of a challenge stage, as reported to analytics. Every call names the challenge (the
// road-map node) and the stage (its challenge achievement).
#include <string>

namespace bb {

class IChallengeEvent {
public:
    virtual ~IChallengeEvent() = default;
    virtual void OnStartedChallenge(const std::string& challengeId, const std::string& challengeAchievementId) = 0;
    virtual void OnChallengeCollected(const std::string& challengeId, const std::string& challengeAchievementId) = 0;
    virtual void OnWatchAdsToGetOver(const std::string& challengeId, const std::string& challengeAchievementId) = 0;
    virtual void OnWatchAdsToPlay(const std::string& challengeId, const std::string& challengeAchievementId) = 0;
    virtual void OnChallengeFailed(const std::string& challengeId, const std::string& challengeAchievementId) = 0;
    virtual void OnBrokeChallengeWhilePlaying(const std::string& challengeId,
                                              const std::string& challengeAchievementId) = 0;
    virtual void OnBrokeChallengeAtEnd(const std::string& challengeId, const std::string& challengeAchievementId) = 0;
};

}  // namespace bb
