/*
 * Scrubs an animation by the battle's health bar: while the battle plays, each update reads the
 * icon slider, keeps or ignores the change by its direction, and shows the pose at that normalized
 * time.
 */
#include "game/battle/hud/HealthBarAnimation.h"

#include "engine/render/Animator.h"
#include "engine/ui/Slider.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/HealthBar.h"

namespace bb {

void HealthBarAnimation::Update() {
    GameController* battle = GameController::THIS.get();
    if (!battle || !battle->isPlaying() || !battle->healthBar || !animator) return;
    eng::Slider* slider = battle->healthBar->iconSlider.get();
    if (!slider) return;
    const float v = slider->value();
    // Tiny falls are the tween settling, not the health dropping.
    if (lastValue_ < 0.f || (v > lastValue_ && runWhenIncrease) || (v < lastValue_ - 0.0001f && runWhenDescrease))
        lastValue_ = v;
    animator->Play(animationName, isReverse ? 1.f - lastValue_ : lastValue_);
    // Speed 0 freezes the pose, so time moves on only through the Play call above.
    animator->speed = 0.f;
}

}  // namespace bb
