#pragma once
// Pointer events for the interface. Once a frame, before Update, the event system reads every
// touch (the desktop mouse is one of them) and the mouse hover and wheel, finds the topmost
// raycast target under each across the active canvases (highest sorting order first, then
// the last drawn), and delivers the events to the handler interfaces below on the hit object
// or the nearest parent that has one:
//   enter / exit   while a pointer is over the object or anything under it
//   down / up      to the pressed object; a click only when the press ends on the object it began on
//   begin drag / drag / end drag, after the pointer moves `pixelDragThreshold` from its press;
//                  a drag is never a click, and dragging another object than the pressed one
//                  lets the press go at once (a row dragged in a list is not left pressed)
//   scroll         the mouse wheel, at the mouse position
// Touches that began over a raycast target belong to the interface: game touch code asks
// IsTouchOverUI(fingerId) and skips them. Lane-key fingers never reach the interface.
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/World.h"
#include "engine/input/Input.h"

namespace eng {

class Canvas;
class Graphic;

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};          // since the last event of this pointer
    glm::vec2 pressPosition{0.f};
    glm::vec2 scrollDelta{0.f};
    Ref<GameObject> pointerEnter;  // what the pointer is over
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes the drag
    Ref<Graphic> hit;              // the raycast target under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
    // Handlers of the potential drag may turn this off to drag from the first move.
    bool useDragThreshold = true;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
// The selected object changes on every press: to the nearest select handler under it, or none.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

struct RaycastResult {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    GameObject* gameObject() const;
    explicit operator bool() const { return graphic != nullptr; }
};

class EventSystem final : public WorldSystem {
public:
    // The current world's.
    static EventSystem& Get() { return World::Current().GetSystem<EventSystem>(); }
    // With pointers ready for a few fingers and room for the frame's touches and hover chains:
    // the first tap in play makes nothing.
    EventSystem();

    // Whether a raycast target of an active canvas is under the point now.
    static bool IsPointerOverUI(glm::vec2 screenPoint);
    // Whether the finger's touch began over a raycast target (or, for a touch not yet seen by
    // the event system, is over one now).
    static bool IsTouchOverUI(int fingerId);

    // The topmost raycast target under a screen point, across the active canvases.
    RaycastResult Raycast(glm::vec2 screenPoint);

    GameObject* currentSelected() const { return selected_.get(); }
    void SetSelected(GameObject* object);

    // How far (screen pixels) a press must move before it becomes a drag.
    float pixelDragThreshold = 10.f;

    void BeforeUpdate() override;

    // Canvases register while enabled.
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // Active canvases, first hit-tested first.
    const std::vector<Canvas*>& canvases();

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // the hit object and its parents
        bool pressed = false;
        bool pressedOnUI = false;
        bool ended = false;
        bool seen = false;  // this frame
    };

    void ProcessTouch(int id, int phase, glm::vec2 position);
    // The state of pointer `id`, made from a retired one when there is one.
    PointerState& PointerFor(int id);
    void ProcessHover(PointerState& s, glm::vec2 position);
    void UpdateHover(PointerState& s, GameObject* over);
    void ClearHover(PointerState& s);
    void Press(PointerState& s);
    void Move(PointerState& s);
    void Release(PointerState& s, bool canceled);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> sortedCanvases_;
    std::map<int, PointerState> pointers_;
    // Entries of pointers that went away, kept so each tap does not allocate a new one.
    std::vector<std::map<int, PointerState>::node_type> retiredPointers_;
    std::vector<Touch> touchesScratch_;  // this frame's touches, copied into the same storage
    // Hover chains being compared, kept for their storage; a handler that moves a pointer
    // while they are in use gets buffers of its own.
    std::vector<Ref<GameObject>> hoverChain_, hoverOld_;
    bool hoverBusy_ = false;
    Ref<GameObject> selected_;
    bool mouseSeen_ = false;
};

}  // namespace eng
