/*
 * Tracks health within 0 to MAX_HEALTH, calling UpdateBar after each change and raising onDie from
 * the two Decrease forms.
 */
#include "game/battle/HealthBar.h"

#include <algorithm>

#include "game/state/AppConstants.h"
#include "game/state/LevelController.h"

namespace bb {

void HealthBar::Reset(int stageMaxHealth) {
    const int max = stageMaxHealth < 1 ? AppConstants::DEFAULT_MAX_HEALTH : stageMaxHealth;
    LevelController* level = LevelController::ins.get();
    MAX_HEALTH = static_cast<float>(max) * (level ? level->GetBoostHealthRate() : 1.f);
    // Half full: a maximum of 100 with a boost rate of 1.5 gives 150 and a start at 75.
    currentHealth = MAX_HEALTH / 2.f;
    UpdateBar();
}

// A negative n lowers health but does not raise onDie.
void HealthBar::Increase(int n) {
    currentHealth = std::clamp(currentHealth + static_cast<float>(n * AppConstants::HEALTH_GAIN_FACTOR), 0.f,
                               MAX_HEALTH);
    UpdateBar();
}

void HealthBar::Decrease(float amount) {
    currentHealth = std::clamp(currentHealth - static_cast<float>(AppConstants::HEALTH_LOSS_FACTOR) * amount, 0.f,
                               MAX_HEALTH);
    UpdateBar();
    if (currentHealth <= 0.f) onDie.Invoke();
}

void HealthBar::Decrease(float amount, int minimum) {
    // std::clamp needs its lower bound no higher than the upper, so a minimum above MAX_HEALTH is
    // cut down to it.
    const float low = std::min(static_cast<float>(minimum), MAX_HEALTH);
    currentHealth = std::clamp(currentHealth - static_cast<float>(AppConstants::HEALTH_LOSS_FACTOR) * amount, low,
                               MAX_HEALTH);
    UpdateBar();
    if (currentHealth <= 0.f) onDie.Invoke();
}

// Does not raise onDie, even when set to 0.
void HealthBar::SetPlayerHealth(float value) {
    currentHealth = std::clamp(value, 0.f, MAX_HEALTH);
    UpdateBar();
}

void HealthBar::UpdateBar() {
    // The plain bar: its fill is read from currentHealth when drawn.
}

}  // namespace bb
