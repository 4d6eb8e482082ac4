#pragma once
// The match record of a duel: its mode is always the two-player one.
#include "game/progression/MatchRecorder.h"

namespace bb {

class TwoDuelerMatchRecorder : public MatchRecorder {
public:
    MatchGameMode GameMode() const override { return MatchGameMode::TwoDueler; }
};

}  // namespace bb
