#pragma once
// Interactive controls: the shared state and colour tint, and the button.
#include "engine/core/base/Event.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/layout/Graphic.h"

namespace eng {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Tints of the target graphic per state; multiplied over the graphic's own colour.
struct ColorBlock {
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;  // seconds of real time; 0 switches at once
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;

    // The graphic tinted by state; the graphic on the same object unless set.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    SelectionState currentState() const;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    // Moves the tint towards the current state's colour (at once when `instant`).
    void UpdateTint(bool instant);

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;

    Color tintFrom_{1.f};
    Color tintTo_{1.f};
    float tintElapsed_ = 0.f;
    bool tintStarted_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace eng
