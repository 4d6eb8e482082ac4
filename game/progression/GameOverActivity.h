#pragma once
// A song lost to game over, with its filled record (Passed false).
#include <memory>

#include "game/progression/MatchRecorder.h"
#include "game/progression/GameActivity.h"
#include "game/progression/MatchRecordView.h"

namespace bb {

class GameOverActivity : public GameActivity {
public:
    explicit GameOverActivity(std::shared_ptr<MatchRecorder> recorder) : recorder_(std::move(recorder)) {}

    const std::shared_ptr<MatchRecorder>& GetRecorder() const { return recorder_; }
    std::shared_ptr<IAchievementCondition> Condition() const override {
        return std::make_shared<MatchRecordView>(recorder_);
    }
    // Nobody may want a lost song; it must not wait for a handler across scenes.
    bool DropWhenUnhandled() const override { return true; }

private:
    std::shared_ptr<MatchRecorder> recorder_;
};

}  // namespace bb
