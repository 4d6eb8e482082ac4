/*
 * Eases the camera after its target with a damped spring. Awake takes the offset from the starting
 * positions, and LateUpdate advances SmoothDamp when time has passed, carrying velocity between
 * frames. Without a target nothing moves.
 */
#include "game/modes/skystep/ball/CameraFollow.h"

#include <algorithm>

namespace bb {

void CameraFollow::Awake() {
    if (target) offset = transform().position() - target->position();
}

glm::vec3 CameraFollow::SmoothDamp(glm::vec3 current, glm::vec3 goal, glm::vec3& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - goal;
    const glm::vec3 temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    glm::vec3 out = goal + (change + temp) * decay;
    // Never past the goal.
    if (glm::dot(goal - current, out - goal) > 0.f) {
        out = goal;
        // Since out now equals goal, this leaves a speed of zero, and the next step starts from
        // rest.
        speed = (out - goal) / std::max(dt, 1e-6f);
    }
    return out;
}

void CameraFollow::LateUpdate() {
    if (!target) return;
    const float dt = eng::Time::deltaTime();
    if (dt <= 0.f) return;
    transform().setPosition(SmoothDamp(transform().position(), target->position() + offset, velocity, smoothDamp, dt));
}

}  // namespace bb
