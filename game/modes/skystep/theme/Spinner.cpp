/*
 * Turns Progress about its own z axis by RotationSpeed degrees per second, scaled by frame time;
 * without Progress nothing happens.
 */
#include "game/modes/skystep/theme/Spinner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/layout/RectTransform.h"

namespace bb {

void Spinner::Update() {
    if (!Progress) return;
    eng::Transform& t = Progress->transform();
    const float degrees = RotationSpeed * eng::Time::deltaTime();
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

}  // namespace bb
