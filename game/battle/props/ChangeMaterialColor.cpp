/*
 * Picks a random index into the colours and writes that colour to the sprite; without a target or
 * a pick the sprite stays as it is.
 */
#include "game/battle/props/ChangeMaterialColor.h"

#include "engine/core/base/Random.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace bb {

void ChangeMaterialColor::ChangeColor() {
    eng::SpriteRenderer* target = targetMaterial.get();
    if (!target) return;
    if (const auto pick = eng::Random::Default().Pick(colors)) target->color = colors[*pick];
}

}  // namespace bb
