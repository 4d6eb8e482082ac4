#pragma once
// The interface twin of MovingLoop: slides its rectangle's anchored x from side to side, y kept.
#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace eng {
class RectTransform;
}

namespace bb {

class MovingLopUI : public eng::Component {
public:
    float range = 3.f;
    float speed = 2.f;  // the sign is the direction
    float phase = 0.f;  // seconds
    float lastOffset = 0.f;
    glm::vec2 targetPosition{0.f};

    float OffsetAt(float t) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    eng::RectTransform* rect_ = nullptr;
};

}  // namespace bb
