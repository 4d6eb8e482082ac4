/*
 * Computes where each rect lies on the screen, walking up the parents and reusing cached results.
 * Setters only mark a rect dirty; the work happens in passLayout(), which brings the parent up to
 * date first and then compares stamps to see whether its own cache still holds. BeginPass()
 * advances a global counter that makes each rect check itself once more. The canvas's own rect
 * ends the walk and is sized from the screen instead of from anchors.
 */
#include "engine/ui/layout/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Screen.h"
#include "engine/core/scene/Transform.h"
#include "engine/ui/layout/Canvas.h"

namespace eng {
namespace {

std::uint64_t g_pass = 1;
// Stamps start at 1, which leaves 0 in parentStamp_ to mean that there is no parent rect.
std::uint64_t g_nextStamp = 1;

glm::vec2 ScreenSize() {
    glm::ivec2 s = Screen::size();
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

// Rotation about z of a transform that may also hold others; only z matters on a flat canvas.
float ZAngle(const glm::quat& q) {
    glm::vec3 x = q * glm::vec3(1.f, 0.f, 0.f);
    return std::atan2(x.y, x.x);
}

glm::mat3 PlaceMatrix(glm::vec2 position, float angle, glm::vec2 scale) {
    const float c = std::cos(angle), s = std::sin(angle);
    // The columns are the scaled, rotated axes and then the translation, so a point is scaled,
    // turned and moved, in that order.
    glm::mat3 m(1.f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.f);
    m[2] = glm::vec3(position, 1.f);
    return m;
}

}  // namespace

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

void RectTransform::setOffsetMin(glm::vec2 v) {
    glm::vec2 offset = v - offsetMin();
    // Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, position 0 and
    // size 100, offsetMin is -50; setting -30 gives offset 20, size 80 and position 10, so
    // offsetMax stays 10 + 40 = 50.
    setSizeDelta(sizeDelta_ - offset);
    setAnchoredPosition(anchoredPosition_ + offset * (glm::vec2(1.f) - pivot_));
}

void RectTransform::setOffsetMax(glm::vec2 v) {
    glm::vec2 offset = v - offsetMax();
    setSizeDelta(sizeDelta_ + offset);
    setAnchoredPosition(anchoredPosition_ + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    glm::vec2 parentSize;
    if (RectTransform* p = canvasRoot_ ? nullptr : parentRect())
        parentSize = p->layout().rect.size();
    else
        parentSize = ScreenSize() / canvasScale();
    glm::vec2 d = sizeDelta_;
    // The final size is the anchors' span plus sizeDelta, solved here for sizeDelta: a parent 400
    // wide with anchors 0.25 and 0.75 spans 200, so a size of 300 needs 100.
    d[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    setSizeDelta(d);
}

void RectTransform::StretchToParent() {
    SetAnchors({0.f, 0.f}, {1.f, 1.f});
    setAnchoredPosition({0.f, 0.f});
    setSizeDelta({0.f, 0.f});
}

Rect RectTransform::rect() const { return layout().rect; }

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    const Layout& l = layout();
    const Rect& r = l.rect;
    return {Apply(l.toScreen, r.min()), Apply(l.toScreen, {r.x + r.width, r.y}), Apply(l.toScreen, r.max()),
            Apply(l.toScreen, {r.x, r.y + r.height})};
}

Rect RectTransform::GetScreenBounds() const { return ScreenBoundsOf(layout()); }

Rect RectTransform::ScreenBoundsOf(const Layout& l) {
    const Rect& r = l.rect;
    const glm::vec2 c[4] = {Apply(l.toScreen, r.min()), Apply(l.toScreen, {r.x + r.width, r.y}),
                            Apply(l.toScreen, r.max()), Apply(l.toScreen, {r.x, r.y + r.height})};
    // Rotation or negative scale can make any corner the extreme one, so all four are compared and
    // the resulting size is not negative.
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
    const glm::mat3& m = layout().toScreen;
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    local = Apply(glm::inverse(m), screenPoint);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    if (!ScreenPointToLocal(screenPoint, local)) return false;
    // ScreenPointToLocal has just brought layout_ up to date through layout(), so it is read
    // directly without starting another pass.
    const Rect& r = layout_.rect;
    // Negative sizes are legal; test against the box they span.
    glm::vec2 lo = glm::min(r.min(), r.max()), hi = glm::max(r.min(), r.max());
    return local.x >= lo.x && local.y >= lo.y && local.x <= hi.x && local.y <= hi.y;
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const { return Apply(layout().toScreen, local); }

float RectTransform::canvasScale() const { return layout().canvasScale; }

Canvas* RectTransform::canvas() const {
    for (const RectTransform* r = this; r; r = r->canvasRoot_ ? nullptr : r->parentRect())
        if (Canvas* c = r->canvasRoot_.get()) return c;
    return nullptr;
}

void RectTransform::SetCanvasRoot(Canvas* canvas) {
    canvasRoot_ = canvas;
    // A canvas root is laid out by a different branch of passLayout(), so the cached layout must
    // not survive the switch.
    dirty_ = true;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    // A missing parent rect is looked up again on every call, so one added to the parent later is
    // still found.
    if (p != cachedParentTransform_ || !cachedParent_) {
        cachedParentTransform_ = p;
        cachedParent_ = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    }
    return cachedParent_.get();
}

const RectTransform::Layout& RectTransform::layout() const {
    // Each call starts a new pass and rechecks the whole parent chain; code reading many rects
    // should call BeginPass() once and then use passLayout().
    BeginPass();
    return passLayout();
}

void RectTransform::BeginPass() { ++g_pass; }

const RectTransform::Layout& RectTransform::passLayout() const {
    // Once checked, a rect keeps this layout for the rest of the pass, even if a setter marks it
    // dirty meanwhile.
    if (validatedPass_ == g_pass) return layout_;
    validatedPass_ = g_pass;

    const Transform& t = transform();
    const glm::vec3& scale = t.localScale();
    const glm::quat& rotation = t.localRotation();
    bool changed = dirty_ || scale != cachedScale_ || rotation != cachedRotation_;

    if (Canvas* c = canvasRoot_.get()) {
        // The canvas's own rect is the screen in canvas units; its transform is not applied.
        const float s = c->scaleFactor();
        const glm::vec2 screen = ScreenSize();
        if (dirty_ || s != cachedRootScale_ || screen != cachedRootSize_) {
            cachedRootScale_ = s;
            cachedRootSize_ = screen;
            const glm::vec2 size = screen / s;
            layout_.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
            // The pivot lands on its own share of the screen. For 1920 pixels at scale 2 and pivot
            // 0.5, the rect starts at -480 units, and -480 * 2 + 960 = 0, the screen's left edge.
            layout_.toScreen = PlaceMatrix(pivot_ * screen, 0.f, glm::vec2(s));
            layout_.canvasScale = s;
            layout_.stamp = g_nextStamp++;
            dirty_ = false;
        }
        return layout_;
    }

    Rect parentRectValue;
    glm::mat3 parentToScreen(1.f);
    float scaleFactor = 1.f;
    if (const RectTransform* p = parentRect()) {
        const Layout& pl = p->passLayout();
        // Stamps come from one counter shared by all rects, so a different stamp reveals a
        // recomputed parent as well as a move to another parent.
        changed = changed || pl.stamp != parentStamp_;
        parentStamp_ = pl.stamp;
        parentRectValue = pl.rect;
        parentToScreen = pl.toScreen;
        scaleFactor = pl.canvasScale;
    } else {
        // Outside any canvas: laid out against the screen, one unit per pixel.
        const glm::vec2 screen = ScreenSize();
        // A nonzero stamp here means the rect was last laid out under a parent rect that it no
        // longer has.
        changed = changed || parentStamp_ != 0 || screen != cachedRootSize_;
        parentStamp_ = 0;
        cachedRootSize_ = screen;
        parentRectValue = {0.f, 0.f, screen.x, screen.y};
    }
    if (!changed) return layout_;

    cachedScale_ = scale;
    cachedRotation_ = rotation;
    // Anchors are taken within the parent's rect, whose origin is the parent's pivot. For a parent
    // from -200 to 200, anchors 0.25 and 0.75 give -100 and 100; sizeDelta -20 makes the size 180,
    // and pivot 0.5 with position 10 puts the pivot at 10.
    const glm::vec2 aMin = parentRectValue.min() + anchorMin_ * parentRectValue.size();
    const glm::vec2 aMax = parentRectValue.min() + anchorMax_ * parentRectValue.size();
    const glm::vec2 size = aMax - aMin + sizeDelta_;
    const glm::vec2 pivotAt = aMin + (aMax - aMin) * pivot_ + anchoredPosition_;
    layout_.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // The parent's matrix stands on the left, so points go into the parent's space first and
    // inherit its scale and rotation on the way to the screen.
    layout_.toScreen = parentToScreen * PlaceMatrix(pivotAt, ZAngle(rotation), glm::vec2(scale));
    layout_.canvasScale = scaleFactor;
    // The new stamp is what tells child rects to recompute when they are next checked.
    layout_.stamp = g_nextStamp++;
    dirty_ = false;
    return layout_;
}

}  // namespace eng
