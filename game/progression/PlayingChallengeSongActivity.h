#pragma once
// The live state of a challenge song, posted after each hit, miss and score change.
#include <memory>

#include "game/progression/MatchRecorder.h"
#include "game/progression/GameActivity.h"
#include "game/progression/LiveMatchPayload.h"

namespace bb {

class PlayingChallengeSongActivity : public GameActivity {
public:
    explicit PlayingChallengeSongActivity(std::shared_ptr<MatchRecorder> recorder) : recorder_(std::move(recorder)) {}

    const std::shared_ptr<MatchRecorder>& GetRecorder() const { return recorder_; }
    std::shared_ptr<IAchievementCondition> Condition() const override {
        return std::make_shared<LiveMatchPayload>(recorder_);
    }

private:
    std::shared_ptr<MatchRecorder> recorder_;
};

}  // namespace bb
