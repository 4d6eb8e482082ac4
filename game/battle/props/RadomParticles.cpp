/*
 * Activates one randomly picked entry at start; with no pick or an empty reference nothing
 * changes.
 */
#include "game/battle/props/RadomParticles.h"

#include "engine/core/base/Random.h"

namespace bb {

void RadomParticles::Start() {
    const auto pick = eng::Random::Default().Pick(gos);
    if (!pick) return;
    if (eng::GameObject* chosen = gos[*pick].get()) chosen->SetActive(true);
}

}  // namespace bb
