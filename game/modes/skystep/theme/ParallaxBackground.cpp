/*
 * Measures how far the followed background moved since the last frame and tweens this layer by a
 * share of it: at a multiplier of 0.5, a move of 2 gives 1.
 */
#include "game/modes/skystep/theme/ParallaxBackground.h"

#include "game/battle/flow/GameController.h"
#include "game/state/scene/GameStatic.h"

namespace bb {

bool ParallaxBackground::FindFollowed() {
    GameStatic* hub = GameStatic::ins.get();
    GameController* controller = hub ? hub->gameController.get() : nullptr;
    if (!controller || !controller->background) return false;
    followed = controller->background;
    // Recorded on finding, so the layer does not jump by the background's whole position on its
    // first step.
    lastFollowedPosition = followed->transform().position();
    return true;
}

void ParallaxBackground::Start() { FindFollowed(); }

void ParallaxBackground::LateUpdate() {
    // Retries each frame, as the controller or its background may not exist yet at Start.
    if (!followed && !FindFollowed()) return;
    const glm::vec3 now = followed->transform().position();
    const glm::vec3 delta = (now - lastFollowedPosition) * parallaxEffectMultiplier;
    lastFollowedPosition = now;
    if (delta == glm::vec3(0.f)) return;
    // From where the last step left it, so a step cut short by this one is not lost.
    move_.Kill(true);
    move_ = eng::DOMove(transform(), transform().position() + delta, eng::Time::deltaTime());
}

void ParallaxBackground::OnDisable() { move_.Kill(); }

}  // namespace bb
