/*
 * Keeps a whole-number health within 0 and its maximum and fires the animation triggers whose
 * range holds it. SetHP and Change go through Apply, which clamps, runs the triggers and then
 * reports a health of 0.
 */
#include "game/battle/hud/bars/PlayerHealth2.h"

#include <algorithm>
#include <string>

#include "game/music/events/DoTrigger.h"

namespace bb {

void PlayerHealth2::Start() {
    ins = this;
    RunRangeTriggers();
}

void PlayerHealth2::SetHP(int value) {
    if (!battleView || !battleView->IsPlaying()) return;
    Apply(value);
}

void PlayerHealth2::Change(int delta) {
    if (!battleView || !battleView->IsPlaying()) return;
    eng::Log::Info("ChangePlayerHealth2 " + std::to_string(delta));
    Apply(currentHealth + delta);
}

void PlayerHealth2::Apply(int value) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    currentHealth = std::clamp(value, 0, std::max(0, maxHealth));
    RunRangeTriggers();
    // Raised by each change that leaves the health at 0, not only the first.
    if (currentHealth < 1) onHealthOut.Invoke();
}

// Works outside play too, unlike SetHP and Change.
void PlayerHealth2::RecoverFull() {
    currentHealth = maxHealth;
    RunRangeTriggers();
}

// Both ends of a range count, and overlapping ranges all fire, in list order.
void PlayerHealth2::RunRangeTriggers() {
    for (const PlayerHealthChange& range : listHealthChangeTrigger)
        if (range.minHealth <= currentHealth && currentHealth <= range.maxHealth && range.animationTrigger)
            range.animationTrigger->Trigger();
}

}  // namespace bb
