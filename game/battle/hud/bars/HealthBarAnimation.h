#pragma once
// Holds an animation at the pose that matches the health: the animation's normalized time
// follows the health bar's icon slider while a battle plays. Either direction of change can be
// ignored, so a pose may only ever rise (or only fall) during a song.
#include <string>

#include "engine/core/Core.h"
#include "game/battle/hud/BattleView.h"

namespace eng {
class Animator;
}

namespace bb {

class HealthBarAnimation : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    std::string animationName;
    bool runWhenIncrease = true;
    bool runWhenDescrease = true;
    bool isReverse = false;
    BattleViewPtr battleView;  // whether the song plays, and its health bar

    // The slider value the pose shows; negative before the first one.
    float lastValue() const { return lastValue_; }

protected:
    void Update() override;

private:
    float lastValue_ = -1.f;
};

}  // namespace bb
