/*
 * Expresses the safe area as anchors, in fractions of the screen, and sets them again when
 * LateUpdate finds that the area or the screen size differs from what was last applied.
 */
#include "engine/ui/layout/SafeAreaFitter.h"

#include <algorithm>

#include "engine/core/scene/GameObject.h"
#include "engine/ui/layout/RectTransform.h"

namespace eng {

void SafeAreaFitter::Apply() {
    const SafeArea area = Screen::safeArea();
    const glm::ivec2 screen = Screen::size();
    applied_ = area;
    appliedScreen_ = screen;
    // At least one pixel, so that an empty screen does not divide by zero.
    const glm::vec2 size{static_cast<float>(std::max(1, screen.x)), static_cast<float>(std::max(1, screen.y))};
    const glm::vec2 lo = glm::clamp(glm::vec2(area.x, area.y) / size, glm::vec2(0.f), glm::vec2(1.f));
    const glm::vec2 hi =
        glm::clamp(glm::vec2(area.x + area.width, area.y + area.height) / size, glm::vec2(0.f), glm::vec2(1.f));
    RectTransform* rt = RectTransform::Of(gameObject());
    // An area at y 100, 1800 high on a 2000-pixel screen gives anchors 0.05 and 0.95.
    rt->SetAnchors(lo, glm::max(lo, hi));
    rt->setAnchoredPosition({0.f, 0.f});
    rt->setSizeDelta({0.f, 0.f});
}

void SafeAreaFitter::LateUpdate() {
    const SafeArea area = Screen::safeArea();
    if (Screen::size() != appliedScreen_ || area.x != applied_.x || area.y != applied_.y ||
        area.width != applied_.width || area.height != applied_.height)
        Apply();
}

}  // namespace eng
