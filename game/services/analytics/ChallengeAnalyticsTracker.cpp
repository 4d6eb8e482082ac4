/*
 * Maps each challenge step to an event name made of a step prefix, the challenge id and the stage
 * id, and sends it straight away as a design event. No state is kept, so calling a method twice
 * sends the event twice.
 */
#include "game/services/analytics/ChallengeAnalyticsTracker.h"

#include "engine/sdk/analytics/Analytics.h"
#include "game/services/analytics/AnalyticsEventNames.h"

namespace bb {
namespace {

void Send(const std::string& name) { eng::Analytics::Instance().DesignEvent(name); }

}  // namespace

using Names = AnalyticsEventNames;

void ChallengeAnalyticsTracker::OnStartedChallenge(const std::string& challengeId, const std::string& stageId) {
    Send(Names::Challenge(Names::CHALLENGE_STARTED, challengeId, stageId));
}

void ChallengeAnalyticsTracker::OnChallengeCollected(const std::string& challengeId, const std::string& stageId) {
    Send(Names::Challenge(Names::CHALLENGE_COLLECTED, challengeId, stageId));
}

void ChallengeAnalyticsTracker::OnWatchAdsToGetOver(const std::string& challengeId, const std::string& stageId) {
    Send(Names::Challenge(Names::CHALLENGE_WATCH_ADS_TO_GET_OVER, challengeId, stageId));
}

void ChallengeAnalyticsTracker::OnWatchAdsToPlay(const std::string& challengeId, const std::string& stageId) {
    Send(Names::Challenge(Names::CHALLENGE_WATCH_ADS_TO_PLAY, challengeId, stageId));
}

void ChallengeAnalyticsTracker::OnChallengeFailed(const std::string& challengeId, const std::string& stageId) {
    Send(Names::Challenge(Names::CHALLENGE_FAILED, challengeId, stageId));
}

// Both ways of breaking a challenge share one prefix and differ in the suffix after the stage:
// "c1" and "s2" give "IChallengeEvent:OnBrokeChallenge:c1:s2:playing" here and end in ":endGame"
// below.
void ChallengeAnalyticsTracker::OnBrokeChallengeWhilePlaying(const std::string& challengeId,
                                                             const std::string& stageId) {
    Send(Names::Challenge(Names::CHALLENGE_BROKE, challengeId, stageId).append(Names::CHALLENGE_BROKE_PLAYING));
}

void ChallengeAnalyticsTracker::OnBrokeChallengeAtEnd(const std::string& challengeId, const std::string& stageId) {
    // append returns a reference to the temporary name, which lives until Send has returned.
    Send(Names::Challenge(Names::CHALLENGE_BROKE, challengeId, stageId).append(Names::CHALLENGE_BROKE_END_GAME));
}

}  // namespace bb
