/*
 * Attaches the video's card to the main camera once, at start, and does nothing without a card.
 */
#include "game/battle/camera/AutoSetMainCamera.h"

#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/sdk/platform/VideoPlayer.h"

namespace bb {

void AutoSetMainCamera::Start() {
    eng::VideoPlayer* player = videoPlayer.get();
    eng::SpriteRenderer* card = player ? player->targetRenderer.get() : nullptr;
    if (!card) return;
    eng::Camera* camera = eng::Camera::main();
    if (!camera) {
        eng::Log::Warning("AutoSetMainCamera :: no main camera for the video of " + gameObject()->name());
        return;
    }
    eng::Transform& cam = camera->transform();
    // Depth is measured before reparenting, which changes what local coordinates mean. With an
    // unrotated camera at z -10 and the card at 5, it stays 15 ahead, centred.
    const glm::vec3 local = cam.InverseTransformPoint(card->transform().position());
    card->transform().SetParent(&cam, false);
    card->transform().setLocalPosition({0.f, 0.f, local.z});
}

}  // namespace bb
