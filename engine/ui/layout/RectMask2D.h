#pragma once
// Clips the draws of its object's subtree to its rect, and the pointer hits too. Nested masks
// clip to the overlap. The clip is the rect's screen-pixel box.
#include "engine/core/scene/Component.h"
#include "engine/core/scene/ComponentList.h"
#include "engine/render/backend/DrawList.h"

namespace eng {

class RectMask2D : public Component {
public:
    RectMask2D() { MarkKind(ComponentKindBit<RectMask2D>()); }

    ClipRect screenClip() const;
    // The same inside a layout pass (RectTransform::BeginPass).
    ClipRect passClip() const;
};

// The overlap of two clip rectangles (empty when they miss: zero width or height).
ClipRect IntersectClip(const ClipRect& a, const ClipRect& b);
bool ClipContains(const ClipRect& clip, glm::vec2 p);

}  // namespace eng
