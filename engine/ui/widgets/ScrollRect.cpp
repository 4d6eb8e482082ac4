/*
 * Moves a content rect inside a viewport by drag, wheel, inertia and spring back. Input handlers
 * and the per-frame step share one pattern: UpdateBounds brings both rects into the viewport's
 * local space, CalculateOffset tells how far a planned position leaves the content out of range,
 * and SetContentAnchoredPosition applies the result. Dragging writes positions directly, while
 * LateUpdate measures the speed of the drag and carries it on after release. LateUpdate also
 * compares bounds and position with the last ones reported and raises onValueChanged when they
 * differ.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/GameObject.h"
#include "engine/core/time/Time.h"

namespace eng {
namespace {

// A critically damped spring towards `target`; `velocity` carries over between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the smooth time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = 0.f;
    }
    return out;
}

// How far a pull past the end shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    // The result approaches viewSize but does not reach it, and keeps the sign of the pull. For a
    // view of 100, a pull of 100 shows about 35.5 and a pull of 200 about 52.4.
    return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0.f ? -1.f : 1.f);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Of(gameObject());
}

bool ScrollRect::ViewPoint(glm::vec2 screenPoint, glm::vec2& local) const {
    return viewRect()->ScreenPointToLocal(screenPoint, local);
}

// Leaves the content bounds empty when there is no content or a corner can't be mapped into the
// view. Callers run this before they use the cached bounds, since either rect may have moved
// since.
void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    viewBounds_ = view->rect();
    RectTransform* c = content.get();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    glm::vec2 lo{0.f}, hi{0.f};
    bool first = true;
    // The box around all four corners is taken, so a rotated or scaled content is measured by the
    // space it covers in the view.
    for (const glm::vec2& corner : c->GetWorldCorners()) {
        glm::vec2 p;
        if (!view->ScreenPointToLocal(corner, p)) {
            contentBounds_ = {};
            return;
        }
        lo = first ? p : glm::min(lo, p);
        hi = first ? p : glm::max(hi, p);
        first = false;
    }
    glm::vec2 size = hi - lo;
    glm::vec2 centre = (lo + hi) * 0.5f;
    // Content smaller than the view is held where its pivot says (a list pinned to the top).
    const glm::vec2 excess = viewBounds_.size() - size;
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0.f) {
            // Growing the box to the view size while shifting its centre keeps the pivot point
            // fixed. With a view 300 high, content 100 high and pivot y 1, the centre drops by 100
            // and the top edge stays where it was.
            centre[a] -= excess[a] * (c->pivot()[a] - 0.5f);
            size[a] = viewBounds_.size()[a];
        }
    }
    contentBounds_ = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

Rect ScrollRect::contentBounds() {
    UpdateBounds();
    return contentBounds_;
}

Rect ScrollRect::viewBounds() {
    UpdateBounds();
    return viewBounds_;
}

// How far the content must move to be back inside the view, after moving it by `delta`.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    // A gap at the left or bottom gives a negative offset, one at the right or top a positive one.
    // With the view at 0..100 and content at 20..220, x becomes -20. The 0.001 tolerance keeps
    // rounding noise from counting as a gap.
    glm::vec2 offset{0.f};
    if (movementType == MovementType::Unrestricted) return offset;
    const glm::vec2 lo = contentBounds_.min() + delta, hi = contentBounds_.max() + delta;
    if (horizontal) {
        const float minOffset = viewBounds_.min().x - lo.x;
        const float maxOffset = viewBounds_.max().x - hi.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        const float minOffset = viewBounds_.min().y - lo.y;
        const float maxOffset = viewBounds_.max().y - hi.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// An axis that is switched off keeps its present coordinate, whatever the caller computed for it.
// The bounds are refreshed after a move because LateUpdate compares them right afterwards.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const glm::vec2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position == now) return;
    c->setAnchoredPosition(position);
    UpdateBounds();
}

glm::vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    glm::vec2 out{0.f};
    for (int a = 0; a < 2; ++a) {
        // The length that does not fit in the view is the scroll range. With the view at 0..100
        // and content at -50..150, 100 is hidden and the position is 0.5. With nothing hidden
        // there is no range to divide by, so the result is 0 or 1.
        const float hidden = contentBounds_.size()[a] - viewBounds_.size()[a];
        if (hidden <= 0.001f)
            out[a] = viewBounds_.min()[a] > contentBounds_.min()[a] + 0.001f ? 1.f : 0.f;
        else
            out[a] = (viewBounds_.min()[a] - contentBounds_.min()[a]) / hidden;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(glm::vec2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

// Writes the position directly, so it also works on an axis whose scrolling flag is off. The value
// is not clamped: below 0 or above 1 places the content past its end.
void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // Where the content's low edge must lie for this value. With the view at 0..100, 100 hidden
    // and value 0.25, that is -25; content now starting at -50 is moved by +25.
    const float wantedMin = viewBounds_.min()[axis] - value * hidden;
    glm::vec2 position = c->anchoredPosition();
    const float next = position[axis] + wantedMin - contentBounds_.min()[axis];
    // A change this small is dropped before the velocity is cleared, so setting the current value
    // again does not stop a coasting list.
    if (std::abs(next - position[axis]) <= 0.01f) return;
    position[axis] = next;
    c->setAnchoredPosition(position);
    velocity_[axis] = 0.f;
    UpdateBounds();
}

// Clears leftover speed, so a list that is still coasting stops before a new drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // From where the press began, so the content stays under the finger.
    if (!ViewPoint(e.pressPosition, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    glm::vec2 local;
    if (!ViewPoint(e.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so rounding and the
    // rubber effect don't add up over many events.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    // The cached bounds belong to the current position, so the offset is asked for the difference
    // from it, not for the absolute position.
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly at its end; elastic movement then gives back a reduced part of
    // the pull. In a view 300 long, a pull of 100 past the end shows as about 46.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.f) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0.f) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    glm::vec2 wheel = e.scrollDelta;
    // A list that scrolls one way takes either wheel; up goes towards the start.
    if (vertical && !horizontal) {
        // The stronger wheel axis wins. Sideways lists negate the vertical wheel below, because
        // the start is at the left: one step up moves the content right by scrollSensitivity.
        if (std::abs(wheel.x) > std::abs(wheel.y)) wheel.y = wheel.x;
        wheel.x = 0.f;
    }
    if (horizontal && !vertical) {
        if (std::abs(wheel.y) > std::abs(wheel.x)) wheel.x = -wheel.y;
        wheel.y = 0.f;
    }
    glm::vec2 position = content->anchoredPosition() - wheel * scrollSensitivity;
    // The wheel stops at the ends rather than pulling past them.
    if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - content->anchoredPosition());
    // Without this, speed left from an earlier drag would carry the content on from where the
    // wheel put it.
    velocity_ = glm::vec2(0.f);
    SetContentAnchoredPosition(position);
}

// Forces a report from the next LateUpdate that has content, even when nothing moved.
void ScrollRect::OnEnable() { hasPrev_ = false; }

void ScrollRect::OnDisable() {
    // Later drag events are ignored until a new drag begins.
    dragging_ = false;
    velocity_ = glm::vec2(0.f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.f));
    if (dt > 0.f && !dragging_ && (offset != glm::vec2(0.f) || velocity_ != glm::vec2(0.f))) {
        glm::vec2 position = c->anchoredPosition();
        const bool axisOn[2] = {horizontal, vertical};
        for (int a = 0; a < 2; ++a) {
            if (!axisOn[a]) {
                velocity_[a] = 0.f;
                continue;
            }
            if (movementType == MovementType::Elastic && offset[a] != 0.f) {
                float speed = velocity_[a];
                // The target is the current position plus the remaining offset, so the spring aims
                // at the end even if the sizes change on the way. Leftover speed from the drag
                // feeds into it.
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::abs(speed) < 1.f) speed = 0.f;
                velocity_[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate. At
                // 0.135, a speed of 1000 falls to about 367 after half a second, however many
                // frames that took.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1.f) velocity_[a] = 0.f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.f;
            }
        }
        // Stops coasting at the end within the same frame, and also pulls content back at once
        // when a size change left it outside.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.f) {
        // Uses the position stored last frame, so this must run before prevPosition_ is updated
        // below. The blend smooths jitter: at dt 0.02 each frame takes a fifth of the new speed.
        // Holding still feeds in zeros, so a pause before release weakens the throw.
        const glm::vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ += (fresh - velocity_) * std::min(1.f, dt * 10.f);
    }
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition() != prevPosition_) {
        // The state is stored before the event is raised, so a handler that moves the content
        // causes another report next frame instead of going unnoticed.
        hasPrev_ = true;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace eng
