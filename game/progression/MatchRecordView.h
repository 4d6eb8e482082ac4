#pragma once
// The payload of a finished or lost song: its match record.
#include <memory>

#include "game/progression/MatchRecorder.h"
#include "game/progression/IAchievementCondition.h"

namespace bb {

class MatchRecordView : public IAchievementCondition {
public:
    explicit MatchRecordView(std::shared_ptr<MatchRecorder> recorder) : Recorder(std::move(recorder)) {}
    std::shared_ptr<MatchRecorder> Recorder;
};

}  // namespace bb
