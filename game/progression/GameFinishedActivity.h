#pragma once
// A song played to its end, with its filled match record.
#include <memory>

#include "game/progression/MatchRecorder.h"
#include "game/progression/GameActivity.h"
#include "game/progression/MatchRecordView.h"

namespace bb {

class GameFinishedActivity : public GameActivity {
public:
    explicit GameFinishedActivity(std::shared_ptr<MatchRecorder> recorder) : recorder_(std::move(recorder)) {}

    const std::shared_ptr<MatchRecorder>& GetRecorder() const { return recorder_; }
    std::shared_ptr<IAchievementCondition> Condition() const override {
        return std::make_shared<MatchRecordView>(recorder_);
    }

private:
    std::shared_ptr<MatchRecorder> recorder_;
};

}  // namespace bb
