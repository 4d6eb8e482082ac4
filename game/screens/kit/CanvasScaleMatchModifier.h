#pragma once
// Picks what the canvas scaler follows from the screen's shape: the width on screens as tall
// as the reference (640 x 640*16/9) or taller, the height on wider ones, so nothing of the
// reference layout falls off either side.
#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace eng {
class CanvasScaler;
}

namespace bb {

class CanvasScaleMatchModifier : public eng::Component {
public:
    glm::vec2 referenceSize{640.f, 640.f * 16.f / 9.f};
    float lastWidth = 0.f;
    eng::Ref<eng::CanvasScaler> scaler;

    void Apply();

protected:
    void Awake() override;
};

}  // namespace bb
