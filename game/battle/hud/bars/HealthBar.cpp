/*
 * Turns changes of health into what the bar shows. The public operations clamp currentHealth to
 * its limits and end in UpdateBar, which starts the tweens of the fill and slider, picks the
 * icons' faces, writes the number and raises onBarUpdated. The decreases also check for death
 * first. Reset sets MAX_HEALTH, which the other operations clamp against, so it belongs before the
 * song's first hit.
 */
#include "game/battle/hud/bars/HealthBar.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/tween/Tween.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/UITweens.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/ui/UiHelper.h"

namespace bb {

namespace {

// The health as a player reads it: 15, 7.5, 22.25.
std::string HealthText(float value) {
    char text[32];
    // to_chars writes the shortest text that reads back as the same float and adds no terminating
    // zero, so the string is built up to end.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return "0";
    return std::string(text, end);
}

void SetIcon(const eng::Ref<eng::Image>& image, const std::shared_ptr<eng::Sprite>& sprite) {
    if (!image) return;
    // A missing face keeps the one shown; an icon that never had one is not drawn.
    if (sprite) image->setSprite(sprite);
    image->setEnabled(image->sprite() != nullptr);
}

}  // namespace

void HealthBar::Reset(int stageMaxHealth) {
    const int max = stageMaxHealth < 1 ? AppConstants::DEFAULT_MAX_HEALTH : stageMaxHealth;
    LevelController* level = LevelController::ins.get();
    // A stage maximum of 100 with a boost rate of 1.2 gives 120, and the song starts at 60.
    // Without a level controller the rate is 1.
    MAX_HEALTH = static_cast<float>(max) * (level ? level->GetBoostHealthRate() : 1.f);
    currentHealth = MAX_HEALTH / 2.f;
    UpdateBar();
}

void HealthBar::Increase(int n) {
    currentHealth = std::clamp(currentHealth + static_cast<float>(n * AppConstants::HEALTH_GAIN_FACTOR), 0.f,
                               MAX_HEALTH);
    UpdateBar();
}

void HealthBar::Decrease(float amount) {
    currentHealth = std::clamp(currentHealth - static_cast<float>(AppConstants::HEALTH_LOSS_FACTOR) * amount, 0.f,
                               MAX_HEALTH);
    // Runs before the redraw, so the bar shows whatever health the onDie handlers leave behind.
    CheckDie();
    UpdateBar();
}

void HealthBar::Decrease(float amount, int minimum) {
    // A floor above the top would turn the range inside out; the top wins.
    const float low = std::min(static_cast<float>(minimum), MAX_HEALTH);
    // Health already under the floor is lifted to it: at 3 with a minimum of 5, a loss of 2 gives
    // 5, provided MAX_HEALTH is at least 5.
    currentHealth = std::clamp(currentHealth - static_cast<float>(AppConstants::HEALTH_LOSS_FACTOR) * amount, low,
                               MAX_HEALTH);
    CheckDie();
    UpdateBar();
}

void HealthBar::CheckDie() {
    if (currentHealth <= 0.f) onDie.Invoke();
}

void HealthBar::SetPlayerHealth(float value) {
    // Setting the health to 0 here does not raise onDie; only the decreases check for it.
    currentHealth = std::clamp(value, 0.f, MAX_HEALTH);
    UpdateBar();
}

void HealthBar::RefillFull() {
    currentHealth = MAX_HEALTH;
    UpdateBar();
}

void HealthBar::TweenBar(float opponentShare) {
    if (fillImage) {
        // A tween from an earlier change may still be running; without this, two would pull the
        // fill towards different ends.
        eng::Tweens::Kill(fillImage.get());
        eng::DOFillAmount(*fillImage, opponentShare, kTweenSeconds);
    }
    if (eng::Slider* slider = iconSlider.get()) {
        eng::Tweens::Kill(slider);
        // The slider is the tween's target, so the accessors only run while it lives; a bare
        // pointer keeps them small enough to be stored without an allocation.
        eng::Tweens::To([slider] { return slider->value(); }, [slider](float v) { slider->setValue(v); },
                        1.f - opponentShare, kTweenSeconds)
            .SetTarget(slider);
    }
}

void HealthBar::UpdateBar() {
    // Health 45 of 60 gives 15 / 60 = 0.25 for the opponent's fill, and TweenBar sends the slider
    // to 0.75. A maximum of 0 counts as no gap, which avoids the division.
    const float gap = MAX_HEALTH > 0.f ? (MAX_HEALTH - currentHealth) / MAX_HEALTH : 0.f;
    TweenBar(gap);

    MapData* stage = battleView ? battleView->Stage() : nullptr;
    Character* me = stage ? stage->myPlayer.get() : nullptr;
    Character* op = stage ? stage->opPlayer.get() : nullptr;
    // Both limits are inclusive: with a maximum of 60 the player's face loses at 15 or less and
    // the opponent's at 45 or more. Losing is tested first, so that a maximum of 0, where both
    // comparisons hold, never shows two beaten faces.
    const bool losing = currentHealth <= kLowShare * MAX_HEALTH;
    const bool winning = !losing && currentHealth >= kHighShare * MAX_HEALTH;
    if (me) SetIcon(myIcon, losing ? me->iconDie : me->icon);
    if (op) SetIcon(opIcon, winning ? op->iconDie : op->icon);
    // Comes after the faces are set, because the height is fitted to the sprite now shown.
    UiHelper::FitHeightToSpriteAspect(myIcon.get());
    UiHelper::FitHeightToSpriteAspect(opIcon.get());

    if (txtHealth) txtHealth->setText(HealthText(currentHealth));
    onBarUpdated.Invoke(me, op);
}

}  // namespace bb
