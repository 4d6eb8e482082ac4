#pragma once
// Fits its rect to the screen's safe area (clear of notches and rounded corners), following
// changes of the screen size or the safe area. Meant for a child that spans the canvas.
#include <glm/glm.hpp>

#include "engine/core/scene/Component.h"
#include "engine/core/scene/Screen.h"

namespace eng {

class SafeAreaFitter : public Component {
public:
    // Sets the anchors now.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override;

private:
    SafeArea applied_{-1.f, -1.f, -1.f, -1.f};
    glm::ivec2 appliedScreen_{0};
};

}  // namespace eng
