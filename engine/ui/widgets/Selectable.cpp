/*
 * Turns pointer events and interactable flags into one of four states, and fades the target
 * graphic's tint to that state's colour. The pointer handlers record flags and call UpdateTint,
 * which works out the state afresh. Update advances the fade clock and does the same each frame,
 * so a change in a canvas group above shows without any event. Button adds a click that is passed
 * on when the control is usable.
 */
#include "engine/ui/widgets/Selectable.h"

#include <algorithm>

#include "engine/core/scene/GameObject.h"
#include "engine/core/time/Time.h"
#include "engine/ui/layout/Canvas.h"

namespace eng {

void Selectable::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    UpdateTint(false);
}

bool Selectable::IsInteractable() const {
    // One enabled group with its flag off, at any level up to the root, is enough to block the
    // control; disabled groups don't count. The kind bit is tested first, which is what makes the
    // static_cast valid.
    if (!interactable_) return false;
    // Asked every frame by every selectable: groups are found by their kind bit, not by a cast
    // and a list per object.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (!c->IsDestroyed() && c->HasKind(ComponentKindBit<CanvasGroup>()) && c->enabled() &&
                !static_cast<const CanvasGroup*>(c.get())->interactable)
                return false;
    return true;
}

SelectionState Selectable::currentState() const {
    // The order sets the priority: disabled hides a press, and a press hides hovering. A control
    // held down stays Pressed after the pointer leaves it.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateTint(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateTint(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    UpdateTint(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    UpdateTint(false);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateTint(true); }

void Selectable::OnDisable() {
    // Exit and up events may not arrive while disabled, so the flags are dropped here to avoid
    // returning as hovered or pressed.
    pointerInside_ = pointerDown_ = false;
    tintStarted_ = false;
    if (Graphic* g = targetGraphic.get()) g->setTint(Colors::White);
}

void Selectable::Update() {
    tintElapsed_ += Time::unscaledDeltaTime();
    UpdateTint(false);
}

void Selectable::UpdateTint(bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color target = colors.normalColor;
    switch (currentState()) {
        case SelectionState::Normal: target = colors.normalColor; break;
        case SelectionState::Highlighted: target = colors.highlightedColor; break;
        case SelectionState::Pressed: target = colors.pressedColor; break;
        case SelectionState::Disabled: target = colors.disabledColor; break;
    }
    target *= colors.colorMultiplier;
    // A new target starts from the tint shown now, so a change in the middle of a fade does not
    // jump.
    if (!tintStarted_ || target != tintTo_) {
        tintFrom_ = g->tint();
        tintTo_ = target;
        tintElapsed_ = 0.f;
        tintStarted_ = true;
    }
    if (instant || colors.fadeDuration <= 0.f) {
        g->setTint(tintTo_);
        return;
    }
    // The duration is above zero here because of the return above. Halfway through a 0.1 second
    // fade from 1 to 0.78, the channel is 0.89.
    const float t = std::clamp(tintElapsed_ / colors.fadeDuration, 0.f, 1.f);
    g->setTint(tintFrom_ + (tintTo_ - tintFrom_) * t);
}

// ---------------------------------------------------------------- Button

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng
