/*
 * Sets x from the clock instead of adding steps, so uneven frames cause no drift.
 */
#include "game/modes/skystep/theme/MovingLoop.h"

#include <cmath>

#include "engine/core/base/Random.h"

namespace bb {

// With range 3, speed 2 and phase 0, x is 3 at t = 0 and -3 at t = 1.57.
float MovingLoop::OffsetAt(float t) const {
    const float k = (std::cos((t + phase) * speed) + 1.f) * 0.5f;
    return -range + (2.f * range) * k;
}

void MovingLoop::OnEnable() {
    eng::Random& random = eng::Random::Default();
    const float magnitude = std::fabs(speed);
    // A speed of 0 would divide by zero; phase stays 0 and x rests at range.
    phase = magnitude > 0.f ? random.Value() / magnitude : 0.f;
    speed = random.Value() > 0.5f ? magnitude : -magnitude;
}

void MovingLoop::Update() {
    lastOffset = OffsetAt(eng::Time::time());
    targetPosition = transform().position();
    targetPosition.x = lastOffset;
    transform().setPosition(targetPosition);
}

}  // namespace bb
