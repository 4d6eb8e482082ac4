/*
 * Works out the anchored x from world time each frame, so the swing does not depend on the frame
 * rate.
 */
#include "game/modes/skystep/theme/MovingLopUI.h"

#include <cmath>

#include "engine/core/base/Random.h"
#include "engine/ui/layout/RectTransform.h"

namespace bb {

float MovingLopUI::OffsetAt(float t) const {
    // Maps the cosine from -1..1 to 0..1; a full swing lasts 2π / |speed|, about 3.14 s at speed
    // 2.
    const float k = (std::cos((t + phase) * speed) + 1.f) * 0.5f;
    return -range + (2.f * range) * k;
}

void MovingLopUI::OnEnable() {
    // Looked up again on each enable; without a rectangle Update does nothing.
    rect_ = GetComponent<eng::RectTransform>();
    eng::Random& random = eng::Random::Default();
    const float magnitude = std::fabs(speed);
    phase = magnitude > 0.f ? random.Value() / magnitude : 0.f;
    speed = random.Value() > 0.5f ? magnitude : -magnitude;
}

void MovingLopUI::Update() {
    if (!rect_) return;
    lastOffset = OffsetAt(eng::Time::time());
    targetPosition = {lastOffset, rect_->anchoredPosition().y};
    rect_->setAnchoredPosition(targetPosition);
}

}  // namespace bb
