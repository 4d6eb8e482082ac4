/*
 * Recomputes the window from the camera in LateUpdate, so a camera size changed in the same
 * frame's Update is already counted.
 */
#include "game/modes/skystep/flow/StageWindow.h"

#include "engine/render/camera/Camera.h"

namespace bb {

void StageWindow::Fit() {
    const eng::Camera* camera = stageCamera.get();
    if (!camera) return;
    const float halfHeight = camera->orthographicSize;
    const float halfWidth = halfHeight * camera->aspect();
    const glm::vec3 c = camera->transform().position();
    // With orthographicSize 5 and the camera at y 0, height is 4.2, the mask's centre 2.9 and the
    // feet about 1.3.
    const float height = 2.f * halfHeight * kShare;
    const float top = c.y + halfHeight;
    // The mask's sprite is one unit square around its middle.
    transform().setPosition({c.x, top - height / 2.f, 0.f});
    // The extra unit of width reaches half a unit past each side of the view.
    transform().setLocalScale({2.f * halfWidth + 1.f, height, 1.f});
    if (feet) feet->transform().setPosition({c.x, top - height + height * kFeetAboveEdge, 0.f});
}

void StageWindow::LateUpdate() { Fit(); }

}  // namespace bb
