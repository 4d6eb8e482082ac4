/*
 * Shows a lane's sprite on a pooled object; MakeTemplate supplies the factory that builds such
 * objects with their renderer already wired.
 */
#include "game/battle/TouchEffect.h"

#include "engine/render/SpriteRenderer.h"
#include "game/state/SceneObjectPool.h"

namespace bb {

void TouchEffect::Play(int lane) {
    lastLane = lane;
    ++playCount;
    if (!renderer) return;
    // The range is checked before indexing. An unknown lane or one without a sprite turns the
    // renderer off, so a reused object does not show its previous lane.
    const bool known = lane >= 0 && lane < 4 && laneSprites[static_cast<size_t>(lane)];
    renderer->sprite = known ? laneSprites[static_cast<size_t>(lane)] : nullptr;
    renderer->setEnabled(known);
}

void TouchEffect::SetEffectDirection(bool isNoteDownToUp) {
    transform().setLocalScale({1.f, isNoteDownToUp ? -1.f : 1.f, 1.f});
}

std::shared_ptr<ObjectTemplate> TouchEffect::MakeTemplate(std::array<std::shared_ptr<eng::Sprite>, 4> sprites,
                                                          std::string poolId) {
    // The factory keeps the sprites and id and copies them into each object, so it can run
    // repeatedly while the sprites themselves stay shared.
    return std::make_shared<ObjectTemplate>(
        [sprites = std::move(sprites), poolId = std::move(poolId)](eng::GameObject* parent) {
            eng::GameObject* object = eng::GameObject::Create("TouchEffect", parent);
            auto* effect = object->AddComponent<TouchEffect>();
            effect->id = poolId;
            effect->laneSprites = sprites;
            auto* r = object->AddComponent<eng::SpriteRenderer>();
            r->sortingOrder = 120;  // over the notes
            effect->renderer = r;
            return object;
        });
}

}  // namespace bb
