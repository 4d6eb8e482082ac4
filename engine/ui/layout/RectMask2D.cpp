/*
 * Gives a mask's clip as a screen-pixel box, and overlaps and tests such boxes; a rotated mask
 * clips to the upright box around its corners.
 */
#include "engine/ui/layout/RectMask2D.h"

#include <algorithm>

#include "engine/core/scene/GameObject.h"
#include "engine/ui/layout/RectTransform.h"

namespace eng {

ClipRect RectMask2D::screenClip() const {
    RectTransform::BeginPass();
    return passClip();
}

ClipRect RectMask2D::passClip() const {
    Rect b = RectTransform::ScreenBoundsOf(RectTransform::Of(gameObject())->passLayout());
    return {b.x, b.y, b.width, b.height};
}

ClipRect IntersectClip(const ClipRect& a, const ClipRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Boxes that miss would give a negative size: x spans 0..10 and 20..30 give 10 - 20, kept at
    // 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool ClipContains(const ClipRect& clip, glm::vec2 p) {
    return p.x >= clip.x && p.y >= clip.y && p.x <= clip.x + clip.width && p.y <= clip.y + clip.height;
}

}  // namespace eng
