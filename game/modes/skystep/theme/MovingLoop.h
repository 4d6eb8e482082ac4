#pragma once
// Slides a moving platform from side to side on the world x axis, y and z kept. Each time it
// is enabled it takes a random phase and a random direction, so moving platforms do not swing
// together.
#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace bb {

class MovingLoop : public eng::Component {
public:
    float range = 3.f;  // x swings from -range to range
    float speed = 2.f;  // radians of the swing per second; the sign is the direction
    float phase = 0.f;  // seconds
    float lastOffset = 0.f;
    glm::vec3 targetPosition{0.f};

    // x at world time `t`.
    float OffsetAt(float t) const;

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace bb
