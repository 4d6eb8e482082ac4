#include "game/screens/kit/CanvasScaleMatchModifier.h"

#include "engine/core/scene/Screen.h"
#include "engine/ui/layout/Canvas.h"

namespace bb {

void CanvasScaleMatchModifier::Awake() {
    scaler = GetComponent<eng::CanvasScaler>();
    Apply();
}

void CanvasScaleMatchModifier::Apply() {
    if (!scaler) return;
    const glm::vec2 s(eng::Screen::size());
    if (s.x <= 0.f || s.x == lastWidth) return;
    lastWidth = s.x;
    // Wider than the reference aspect: follow the height.
    scaler->matchWidthOrHeight = referenceSize.y > s.y * referenceSize.x / s.x ? 1.f : 0.f;
    // Every layout pass reads the scaler afresh: the canvases follow at once.
}

}  // namespace bb
