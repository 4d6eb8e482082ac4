#pragma once
// The game-over panel's own controller; the battle reads whether replay was its way out.
#include "engine/core/Core.h"

namespace bb {

class GameOverController : public eng::Component {
public:
    bool isReplayPress = false;
    int autoUseBoostKind = -1;  // what ShowBoostItemAutoUse offered, -1 none

    void OnBtnReplayClick();
    void ShowBoostItemAutoUse(int kind);
};

}  // namespace bb
