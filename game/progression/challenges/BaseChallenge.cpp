/*
 * Judges the stage being played through two static pointers shared by all nodes: SetPlaying fills
 * them, IsBroke and Match read them. NextChallenges and IsGotOver work from the node's own lists
 * instead.
 */
#include "game/progression/challenges/BaseChallenge.h"

#include "game/services/analytics/AnalyticsHub.h"

namespace bb {

void BaseChallenge::SetPlaying(ChallengeAchievementPtr stage) {
    // shared_from_this needs this node to be owned by a shared_ptr already; otherwise it throws.
    PlayingChallenge = shared_from_this();
    PlayingChallengeAchievement = std::move(stage);
}

bool BaseChallenge::IsBroke(const MatchRecorder& record) {
    return PlayingChallengeAchievement && PlayingChallengeAchievement->IsBroke(record);
}

bool BaseChallenge::Match(const IGameActivity* activity) {
    const ChallengeAchievementPtr stage = PlayingChallengeAchievement;
    if (!stage || !stage->Match(activity)) return false;
    stage->SetPassed(id);
    const std::string node = PlayingChallenge ? PlayingChallenge->id : id;
    AnalyticsHub::Instance().ChallengeEvents().OnChallengeCollected(node, stage->id);
    return true;
}

std::vector<std::shared_ptr<BaseChallenge>> BaseChallenge::NextChallenges() const {
    std::vector<std::shared_ptr<BaseChallenge>> out;
    for (const auto& next : nextChallenges)
        if (next) out.push_back(next);
    return out;
}

bool BaseChallenge::IsGotOver() const {
    // One stage got over under this node's id is enough; a node without stages is never got over.
    for (const ChallengeAchievementPtr& stage : challengeAchievements)
        if (stage && stage->IsGetOver(id)) return true;
    return false;
}

}  // namespace bb
