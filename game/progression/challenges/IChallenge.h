#pragma once
// A node of the challenge road map as the bus handlers see it.
#include "game/progression/IGameActivity.h"

namespace bb {

class MatchRecorder;

class IChallenge {
public:
    virtual ~IChallenge() = default;
    virtual bool IsBroke(const MatchRecorder& record) = 0;
    virtual bool Match(const IGameActivity* activity) = 0;
};

}  // namespace bb
