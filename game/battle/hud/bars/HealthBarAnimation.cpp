/*
 * Sets an animation's pose from the icon slider of the health bar that the battle view supplies. A
 * change in an ignored direction leaves lastValue_ alone, and that value is played again on the
 * next update.
 */
#include "game/battle/hud/bars/HealthBarAnimation.h"

#include "engine/render/animation/Animator.h"
#include "engine/ui/widgets/Slider.h"
#include "game/battle/hud/bars/HealthBar.h"

namespace bb {

void HealthBarAnimation::Update() {
    HealthBar* bar = battleView && battleView->IsPlaying() ? battleView->Health() : nullptr;
    if (!bar || !animator) return;
    eng::Slider* slider = bar->iconSlider.get();
    if (!slider) return;
    const float v = slider->value();
    // Tiny falls are the tween settling, not the health dropping.
    if (lastValue_ < 0.f || (v > lastValue_ && runWhenIncrease) || (v < lastValue_ - 0.0001f && runWhenDescrease))
        lastValue_ = v;
    // Reversed, a slider value of 0.3 shows the animation at 0.7.
    animator->Play(animationName, isReverse ? 1.f - lastValue_ : lastValue_);
    animator->speed = 0.f;
}

}  // namespace bb
