/*
 * Keeps a value inside a range and shows it through the anchors of the fill and handle rects. A
 * press or drag is mapped to a fraction of the click area, then to a value, and goes through Set,
 * which clamps, redraws and notifies. Changes to the range or to whole numbers take the same path,
 * so they can raise onValueChanged too.
 */
#include "engine/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/GameObject.h"

namespace eng {

void Slider::setMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::Clamp(float v) const {
    // NaN would pass through std::clamp unchanged, so non-finite input falls back to the minimum.
    if (!std::isfinite(v)) v = minValue_;
    // The bounds are sorted because std::clamp needs them in order and the minimum may be set
    // above the maximum.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float next = Clamp(v);
    const bool changed = next != value_;
    // Stored before the event, so a handler that reads value() sees the new one.
    value_ = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.f;
    // Also works with a swapped range: minimum 10, maximum 0 and value 2.5 give 0.75.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.f, 1.f)); }

void Slider::Start() { UpdateVisuals(); }

// The direction and the rects are public fields without setters, so the anchors are applied again
// each frame to pick up changes.
void Slider::LateUpdate() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    // The other axis keeps anchors 0..1. At t 0.25 the fill spans 0..0.25, or 0.75..1 when
    // reversed, with the handle at 0.25 or 0.75.
    const int a = axis();
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo{0.f}, hi{1.f};
        if (reversed())
            lo[a] = 1.f - t;
        else
            hi[a] = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo{0.f}, hi{1.f};
        lo[a] = hi[a] = reversed() ? 1.f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

// Anchors are fractions of the parent rect, so pointer positions are measured in that same rect.
RectTransform* Slider::clickRect() const {
    for (const Ref<RectTransform>* r : {&handleRect, &fillRect})
        if (RectTransform* rt = r->get())
            if (Transform* p = rt->transform().parent())
                if (auto* parent = p->gameObject()->GetComponent<RectTransform>()) return parent;
    return RectTransform::Of(gameObject());
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    offset_ = glm::vec2(0.f);
    RectTransform* area = clickRect();
    RectTransform* handle = handleRect.get();
    glm::vec2 pointer, centre;
    if (handle && handle->ContainsScreenPoint(e.position) && area->ScreenPointToLocal(e.position, pointer) &&
        area->ScreenPointToLocal(handle->LocalToScreen(handle->rect().center()), centre)) {
        // Grabbing the handle 4 units right of its centre stores 4, which UpdateDrag subtracts, so
        // the handle does not jump under the pointer.
        offset_ = pointer - centre;
        return;  // pressing the handle does not move it
    }
    UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e.position);
}

void Slider::UpdateDrag(glm::vec2 screenPoint) {
    RectTransform* area = clickRect();
    glm::vec2 local;
    if (!area->ScreenPointToLocal(screenPoint, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    if (r.size()[a] <= 0.f) return;
    // For an area of 0..200, a pointer at 54 with offset 4 gives 0.25, which is 2.5 in a range of
    // 0..10.
    const float t = std::clamp((local[a] - offset_[a] - r.min()[a]) / r.size()[a], 0.f, 1.f);
    setNormalizedValue(reversed() ? 1.f - t : t);
}

}  // namespace eng
