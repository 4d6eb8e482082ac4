#pragma once
// The payload of a challenge song still in play: its live match record.
#include <memory>

#include "game/progression/MatchRecorder.h"
#include "game/progression/IAchievementCondition.h"

namespace bb {

class LiveMatchPayload : public IAchievementCondition {
public:
    explicit LiveMatchPayload(std::shared_ptr<MatchRecorder> recorder) : Recorder(std::move(recorder)) {}
    std::shared_ptr<MatchRecorder> Recorder;

    // Over a fresh record: what the live challenge text shows before the first hit.
    static std::shared_ptr<LiveMatchPayload> Empty() {
        return std::make_shared<LiveMatchPayload>(std::make_shared<MatchRecorder>());
    }
};

}  // namespace bb
