/*
 * Turns current health into a percentage and picks one of three spawn chances; the comparisons are
 * strict, so by default exactly 60 percent gives 5, not 2.
 */
#include "game/battle/lucky/LuckyStarItemController.h"

#include "game/battle/hud/bars/HealthBar.h"

namespace bb {

int LuckyStarItemController::probabilityActive() {
    const HealthBar* bar = battleView ? battleView->Health() : nullptr;
    if (!bar || bar->MAX_HEALTH <= 0.f) return 0;
    const float percent = bar->currentHealth * 100.f / bar->MAX_HEALTH;
    if (percent > static_cast<float>(percentHp1)) return probability_hp1;
    if (percent > static_cast<float>(percentHp2)) return probability_hp2;
    return probability_hp3;
}

}  // namespace bb
