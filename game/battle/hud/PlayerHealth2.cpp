/*
 * Keeps a whole-number health. SetHP and Change work only while a battle plays, and both go
 * through Apply, which clamps the value, fires the matching range triggers and reports a health of
 * 0 to the battle. RecoverFull needs no running battle.
 */
#include "game/battle/hud/PlayerHealth2.h"

#include <algorithm>
#include <string>

#include "game/battle/flow/GameController.h"
#include "game/music/DoTrigger.h"

namespace bb {

namespace {

GameController* PlayingBattle() {
    GameController* battle = GameController::THIS.get();
    return battle && battle->isPlaying() ? battle : nullptr;
}

}  // namespace

void PlayerHealth2::Start() {
    ins = this;
    RunRangeTriggers();
}

void PlayerHealth2::SetHP(int value) {
    if (!PlayingBattle()) return;
    Apply(value);
}

void PlayerHealth2::Change(int delta) {
    if (!PlayingBattle()) return;
    eng::Log::Info("ChangePlayerHealth2 " + std::to_string(delta));
    Apply(currentHealth + delta);
}

void PlayerHealth2::Apply(int value) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With a
    // maximum of 100, health 30 changed by -50 ends at 0.
    currentHealth = std::clamp(value, 0, std::max(0, maxHealth));
    RunRangeTriggers();
    if (currentHealth < 1)
        if (GameController* battle = GameController::THIS.get()) battle->PreGameOver();
}

void PlayerHealth2::RecoverFull() {
    currentHealth = maxHealth;
    RunRangeTriggers();
}

void PlayerHealth2::RunRangeTriggers() {
    // Both ends of a range count, ranges may overlap, and a range fires again on each call even if
    // the health has not moved.
    for (const PlayerHealthChange& range : listHealthChangeTrigger)
        if (range.minHealth <= currentHealth && currentHealth <= range.maxHealth && range.animationTrigger)
            range.animationTrigger->Trigger();
}

}  // namespace bb
