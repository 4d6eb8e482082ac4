#include "game/modes/skystep/theme/RotationLoop.h"

#include <glm/gtc/quaternion.hpp>

namespace bb {

void RotationLoop::Start() {
    // An angle rather than Euler angles: a whole turn of Euler angles reads back as no turn.
    const glm::quat start = transform().localRotation();
    eng::Transform* t = &transform();
    turn_ = eng::Tweens::To([] { return 0.f; },
                            [t, start](float degrees) {
                                t->setLocalRotation(start * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
                            },
                            360.f, timePerLoop)
                .SetTarget(gameObject())
                .SetEase(eng::Ease::Linear)
                .SetLoops(kLoops, eng::LoopType::Restart);
}

void RotationLoop::OnDestroy() { turn_.Kill(); }

}  // namespace bb
