#pragma once
// Layout rectangles of the interface. A rect sits in its parent's rect by two anchors (0..1 of
// the parent), a pivot (0..1 of itself), the pivot's offset from the anchors' reference point
// and the size beyond the anchors' span. Units are canvas units; the canvas turns them into
// screen pixels by its scale factor. The object's Transform lends its local scale and z
// rotation, applied about the pivot, so the usual transform tweens work on interface objects;
// the Transform's local position is not used.
//
// Layout is cached: a rect recomputes only when one of its own values, its parent's layout,
// its Transform's scale or rotation, or the screen changed.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene/Component.h"
#include "engine/core/scene/Object.h"

namespace eng {

class Canvas;
class GameObject;
class Transform;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // bottom-left origin, y up

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
public:
    // The object's rect transform; one is added when it has none.
    static RectTransform* Of(GameObject* object);

    const glm::vec2& anchorMin() const { return anchorMin_; }
    void setAnchorMin(glm::vec2 v) { Set(anchorMin_, v); }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    void setAnchorMax(glm::vec2 v) { Set(anchorMax_, v); }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        Set(anchorMin_, min);
        Set(anchorMax_, max);
    }
    const glm::vec2& pivot() const { return pivot_; }
    void setPivot(glm::vec2 v) { Set(pivot_, v); }
    // The pivot relative to the anchors' reference point.
    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(glm::vec2 v) { Set(anchoredPosition_, v); }
    // The size beyond the span of the anchors (the plain size when both anchors meet).
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 v) { Set(sizeDelta_, v); }
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    void setOffsetMin(glm::vec2 v);
    glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.f) - pivot_); }
    void setOffsetMax(glm::vec2 v);
    // Makes the size along one axis `size`, whatever the anchors' span.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors on the parent's corners and no offsets: the rect covers its parent.
    void StretchToParent();

    // The rect in its own space: origin at the pivot, before scale and rotation.
    Rect rect() const;
    // Corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    // The screen-pixel box around the corners.
    Rect GetScreenBounds() const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // A screen point in the space of rect(); false when the rect is scaled to nothing.
    bool ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    // Screen pixels per canvas unit (1 outside any canvas).
    float canvasScale() const;
    // The canvas this rect belongs to, or null.
    Canvas* canvas() const;

    // --- for the canvas passes
    struct Layout {
        glm::mat3 toScreen{1.f};  // rect() space to screen pixels
        Rect rect;
        float canvasScale = 1.f;
        std::uint64_t stamp = 0;  // changes whenever the layout does
    };
    // Up to date now.
    const Layout& layout() const;
    // Starts a pass: layouts read with passLayout() are checked once until the next pass.
    static void BeginPass();
    const Layout& passLayout() const;

    static glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.f)); }
    // The screen-pixel box around a layout's corners.
    static Rect ScreenBoundsOf(const Layout& layout);

private:
    friend class Canvas;

    void Set(glm::vec2& field, glm::vec2 v) {
        if (field == v) return;
        field = v;
        dirty_ = true;
    }
    RectTransform* parentRect() const;
    void SetCanvasRoot(Canvas* canvas);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.f};
    glm::vec2 sizeDelta_{100.f};

    Ref<Canvas> canvasRoot_;  // set on the canvas's own rect: it spans the screen

    // Cache.
    mutable Layout layout_;
    mutable bool dirty_ = true;
    mutable std::uint64_t validatedPass_ = 0;
    mutable std::uint64_t parentStamp_ = 0;
    mutable glm::vec3 cachedScale_{1.f};
    mutable glm::quat cachedRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec2 cachedRootSize_{0.f};
    mutable float cachedRootScale_ = 0.f;
    mutable const Transform* cachedParentTransform_ = nullptr;
    mutable Ref<RectTransform> cachedParent_;
};

}  // namespace eng
