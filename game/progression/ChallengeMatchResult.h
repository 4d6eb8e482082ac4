#pragma once
// The payload of a challenge stage broken during play: the record and the challenge it broke.
#include <memory>

#include "game/progression/MatchRecorder.h"
#include "game/progression/IAchievementCondition.h"

namespace bb {

class IChallenge;  // a challenge of the road map

class ChallengeMatchResult : public IAchievementCondition {
public:
    ChallengeMatchResult(std::shared_ptr<MatchRecorder> recorder, std::shared_ptr<IChallenge> challenge)
        : Recorder(std::move(recorder)), Challenge(std::move(challenge)) {}
    std::shared_ptr<MatchRecorder> Recorder;
    std::shared_ptr<IChallenge> Challenge;
};

}  // namespace bb
