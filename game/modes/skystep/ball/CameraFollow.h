#pragma once
// Keeps the camera behind the ball: the offset it had from its target when it woke, reached
// by smooth damping every late frame.
#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace bb {

class CameraFollow : public eng::Component {
public:
    explicit CameraFollow(eng::Transform* followed = nullptr) : target(followed) {}

    eng::Transform* target = nullptr;
    float smoothDamp = 0.5f;  // seconds
    glm::vec3 offset{0.f};
    glm::vec3 velocity{0.f};  // the smoothing's state

    // One smoothing step of `current` towards `goal` (critically damped spring, as time).
    static glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 goal, glm::vec3& speed, float smoothTime, float dt);

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace bb
