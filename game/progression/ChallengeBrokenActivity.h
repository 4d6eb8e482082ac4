/*
 * Holds shared ownership of a challenge and a match record, so both outlive the wait on the bus.
 * Condition wraps the same pointers, not copies, so a filter reads the record as it stands at that
 * moment.
 */
#pragma once
// A challenge stage broken during play: the challenge and the live record that broke it.
#include <memory>

#include "game/progression/MatchRecorder.h"
#include "game/progression/ChallengeMatchResult.h"
#include "game/progression/GameActivity.h"

namespace bb {

class ChallengeBrokenActivity : public GameActivity {
public:
    ChallengeBrokenActivity(std::shared_ptr<IChallenge> challenge, std::shared_ptr<MatchRecorder> recorder)
        : challenge_(std::move(challenge)), recorder_(std::move(recorder)) {}

    const std::shared_ptr<IChallenge>& GetChallenge() const { return challenge_; }
    const std::shared_ptr<MatchRecorder>& GetRecorder() const { return recorder_; }
    std::shared_ptr<IAchievementCondition> Condition() const override {
        // Record first, challenge second: the reverse of this class's constructor.
        return std::make_shared<ChallengeMatchResult>(recorder_, challenge_);
    }

private:
    std::shared_ptr<IChallenge> challenge_;
    std::shared_ptr<MatchRecorder> recorder_;
};

}  // namespace bb
