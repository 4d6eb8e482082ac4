#pragma once
// A node of the challenge road map: its stages, the nodes after it and whether the player may
// play it now. Passing any stage (or getting it over by an ad) gets the node over and opens
// the nodes after it. Match and IsBroke act on the stage being played, whichever node is asked.
#include <memory>
#include <string>
#include <vector>

#include "game/progression/challenges/ChallengeAchievement.h"
#include "game/progression/challenges/IChallenge.h"

namespace bb {

class BaseChallenge : public IChallenge, public std::enable_shared_from_this<BaseChallenge> {
public:
    std::string id;
    std::vector<ChallengeAchievementPtr> challengeAchievements;
    std::vector<std::shared_ptr<BaseChallenge>> nextChallenges;

    static inline std::shared_ptr<BaseChallenge> PlayingChallenge;
    static inline ChallengeAchievementPtr PlayingChallengeAchievement;

    // The playing node becomes this one and the playing stage `stage`.
    virtual void SetPlaying(ChallengeAchievementPtr stage);
    bool IsBroke(const MatchRecorder& record) override;
    // The playing stage passed by this activity: stored as passed, reported to analytics.
    bool Match(const IGameActivity* activity) override;

    const std::string& Id() const { return id; }
    const std::vector<ChallengeAchievementPtr>& ChallengeAchievements() const { return challengeAchievements; }
    std::vector<std::shared_ptr<BaseChallenge>> NextChallenges() const;
    bool HasNextChallenge() const { return !NextChallenges().empty(); }
    bool CanPlay() const { return canPlay_; }
    void SetCanPlay(bool canPlay) { canPlay_ = canPlay; }
    bool IsGotOver() const;
    bool Locked() const { return !canPlay_ && !IsGotOver(); }

private:
    bool canPlay_ = false;  // in memory only: the road map recomputes it
};

class GeneralChallenge : public BaseChallenge {};

// A placeholder node: never passed by play, only got over by an ad.
class EmptyChallenge : public BaseChallenge {
public:
    bool Match(const IGameActivity*) override { return false; }
};

using ChallengePtr = std::shared_ptr<BaseChallenge>;

}  // namespace bb
