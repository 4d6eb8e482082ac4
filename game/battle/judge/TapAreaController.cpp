/*
 * Gives the live sprites of one tap-area set a common drawing order, skipping empty references,
 * and leaves the other set as it was.
 */
#include "game/battle/judge/TapAreaController.h"

#include "engine/render/sprites/SpriteRenderer.h"

namespace bb {

namespace {

void SetOrder(const std::vector<eng::Ref<eng::SpriteRenderer>>& sprites, int order) {
    for (const auto& sprite : sprites)
        if (sprite) sprite->sortingOrder = order;
}

}  // namespace

void TapAreaController::ChangeLayer1(int order) { SetOrder(sNotesLayer1, order); }
void TapAreaController::ChangeLayer2(int order) { SetOrder(sNotesLayer2, order); }

}  // namespace bb
