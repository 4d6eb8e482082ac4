/*
 * Turns each frame's touches, mouse position and wheel into calls on UI handler interfaces.
 * BeforeUpdate keeps a PointerState per finger id; ProcessTouch raycasts, updates hover and then
 * runs Press, Move or Release, while a mouse without its button held just hovers. Raycast takes
 * the frontmost hit, and the helper templates find the handling object among it and its parents.
 * Handlers may change the scene or call back in, so handler lists and hover chains are held as Ref
 * and checked before use. Pointers not seen in a frame are released as canceled and their map
 * nodes reused.
 */
#include "engine/ui/input/EventSystem.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "engine/input/Input.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Graphic.h"

namespace eng {
namespace {

enum : int { kBegan = 0, kMoved = 1, kEnded = 2, kCanceled = 3 };
constexpr std::size_t kRetiredPointers = 16;  // more fingers than a hand has

template <class H>
bool HasHandler(GameObject* go) {
    // Destroyed or disabled components do not count, so an object whose handler is disabled lets
    // the event go on to its parents.
    for (const auto& c : go->components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The object itself or its nearest parent with an enabled handler of that kind.
template <class H>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        if (!g->IsDestroyed() && HasHandler<H>(g)) return g;
    }
    return nullptr;
}

// Calls every enabled handler of that kind on the object; false when it has none.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    if (!go || go->IsDestroyed()) return false;
    // A copy: handlers may add components. An object has few handlers: the first ones are
    // kept in place.
    constexpr std::size_t kInPlace = 8;
    std::array<Ref<Component>, kInPlace> few;
    std::size_t count = 0;
    std::vector<Ref<Component>> more;
    for (const auto& c : go->components()) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled() || !dynamic_cast<H*>(c.get())) continue;
        if (count < kInPlace)
            few[count] = c.get();
        else
            more.emplace_back(c.get());
        ++count;
    }
    auto run = [&](const Ref<Component>& h) {
        // Looked up again right before its call, because an earlier handler may have disabled or
        // removed this one.
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    };
    for (std::size_t i = 0; i < std::min(count, kInPlace); ++i) run(few[i]);
    for (const auto& h : more) run(h);
    return count > 0;
}

// Up the parents to the first object that handles it; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = FindHandler<H>(go);
    if (target) Execute<H>(target, std::forward<F>(call));
    return target;
}

}  // namespace

GameObject* RaycastResult::gameObject() const { return graphic ? graphic->gameObject() : nullptr; }

// ---------------------------------------------------------------- queries

bool EventSystem::IsPointerOverUI(glm::vec2 screenPoint) { return static_cast<bool>(Get().Raycast(screenPoint)); }

bool EventSystem::IsTouchOverUI(int fingerId) {
    if (fingerId >= Input::kLaneKeyFingerId) return false;
    EventSystem& es = Get();
    // While pressed, the answer is where the press began: a finger that slid off a button still
    // counts as over the UI.
    if (auto it = es.pointers_.find(fingerId); it != es.pointers_.end() && it->second.pressed)
        return it->second.pressedOnUI;
    // An ended pointer stays in the map until a BeforeUpdate no longer sees it, so asking in the
    // frame of the release still gets the press's answer.
    if (auto it = es.pointers_.find(fingerId); it != es.pointers_.end() && it->second.ended)
        return it->second.pressedOnUI;
    // Not seen yet (asked before this frame's events went out): where it is now decides.
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return IsPointerOverUI(t.position);
    return false;
}

RaycastResult EventSystem::Raycast(glm::vec2 screenPoint) {
    RectTransform::BeginPass();
    for (Canvas* c : canvases())
        if (Graphic* g = c->RaycastInPass(screenPoint)) return {g, c};
    return {};
}

void EventSystem::RegisterCanvas(Canvas* canvas) {
    if (!canvas) return;
    for (auto& c : canvases_)
        if (c.get() == canvas) return;
    canvases_.emplace_back(canvas);
    // Room for every registered canvas, so a canvas switched on mid-song grows nothing.
    sortedCanvases_.reserve(canvases_.capacity());
}

void EventSystem::UnregisterCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

const std::vector<Canvas*>& EventSystem::canvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    // Kept between calls: raycasts run for every touch of every frame.
    std::vector<Canvas*>& out = sortedCanvases_;
    out.clear();
    for (auto& c : canvases_)
        if (c->isActiveAndEnabled()) out.push_back(c.get());
    // Drawn last is hit first: higher orders, and among equals the later made.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->instanceId() > b->instanceId();
    });
    return out;
}

// selected_ changes before the callbacks, so a handler that asks for the same object again returns
// at once. If OnDeselect selects something else, the second check keeps OnSelect from going to an
// object that is no longer selected.
void EventSystem::SetSelected(GameObject* object) {
    if (selected_.get() == object) return;
    GameObject* old = selected_.get();
    selected_ = object;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object && selected_.get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// ---------------------------------------------------------------- the frame

EventSystem::EventSystem() {
    constexpr std::size_t kTouches = 32, kHoverDepth = 32, kReadyPointers = 4;
    touchesScratch_.reserve(kTouches);
    hoverChain_.reserve(kHoverDepth);
    hoverOld_.reserve(kHoverDepth);
    retiredPointers_.reserve(kRetiredPointers);
    for (std::size_t i = 0; i < kReadyPointers; ++i) {
        // The ids -1 to -4 exist just long enough to make map nodes with hover storage; pointers_
        // is empty again after the loop, and PointerFor gives the nodes their real ids.
        auto [it, made] = pointers_.try_emplace(-1 - static_cast<int>(i));
        it->second.hovered.reserve(kHoverDepth);
        retiredPointers_.push_back(pointers_.extract(it));
    }
}

void EventSystem::BeforeUpdate() {
    for (auto& [id, s] : pointers_) s.seen = false;

    bool mouseTouch = false;
    // A copy: handlers may inject input, which only lands next frame anyway. Kept for its storage.
    std::vector<Touch>& touches = touchesScratch_;
    touches.assign(Input::touches().begin(), Input::touches().end());
    for (const Touch& t : touches) {
        if (t.fingerId >= Input::kLaneKeyFingerId) continue;  // lane keys play notes, not buttons
        if (t.fingerId == Input::kMouseFingerId) mouseTouch = true;
        // Any other phase counts as a move; with no change of position Move sends no OnDrag.
        int phase = kMoved;
        if (t.phase == TouchPhase::Began) phase = kBegan;
        if (t.phase == TouchPhase::Ended) phase = kEnded;
        if (t.phase == TouchPhase::Canceled) phase = kCanceled;
        ProcessTouch(t.fingerId, phase, t.position);
    }

    // The mouse without its button held still hovers (highlights), once it has been seen.
    const glm::vec2 mouse = Input::mousePosition();
    // A position of exactly (0, 0) is taken as no mouse report yet, so nothing in that corner is
    // highlighted at the start.
    if (mouseTouch || mouse != glm::vec2(0.f)) mouseSeen_ = true;
    if (!mouseTouch && mouseSeen_) {
        PointerState& s = PointerFor(Input::kMouseFingerId);
        s.data.pointerId = Input::kMouseFingerId;
        s.seen = true;
        // The button's touch vanished without an end, so the press is canceled and gives no click.
        if (s.pressed) Release(s, true);
        ProcessHover(s, mouse);
    }

    const glm::vec2 wheel = Input::mouseScrollDelta();
    if (wheel != glm::vec2(0.f)) {
        RaycastResult hit = Raycast(mouse);
        if (GameObject* go = hit.gameObject()) {
            PointerEventData e;
            e.pointerId = Input::kMouseFingerId;
            e.position = mouse;
            e.scrollDelta = wheel;
            e.hit = hit.graphic;
            ExecuteHierarchy<IScrollHandler>(go, [&](IScrollHandler& h) { h.OnScroll(e); });
        }
    }

    // Touches that went away without an end (their world lost them) are let go.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        PointerState& s = it->second;
        if (s.seen) {
            ++it;
            continue;
        }
        if (s.pressed) Release(s, true);
        ClearHover(s);
        const auto next = std::next(it);
        if (retiredPointers_.size() < kRetiredPointers) {
            s.data = PointerEventData{};  // lets go of what it pointed at
            retiredPointers_.push_back(pointers_.extract(it));
        } else {
            pointers_.erase(it);
        }
        it = next;
    }
}

EventSystem::PointerState& EventSystem::PointerFor(int id) {
    if (auto it = pointers_.find(id); it != pointers_.end()) return it->second;
    if (retiredPointers_.empty()) return pointers_[id];
    auto node = std::move(retiredPointers_.back());
    retiredPointers_.pop_back();
    // A key can be changed while its node is outside the map; the lookup above has shown that id
    // is free, so the insert succeeds.
    node.key() = id;
    PointerState& s = node.mapped();
    s.data = PointerEventData{};
    s.hovered.clear();  // keeps its storage
    s.pressed = s.pressedOnUI = s.ended = s.seen = false;
    return pointers_.insert(std::move(node)).position->second;
}

void EventSystem::ProcessTouch(int id, int phase, glm::vec2 position) {
    PointerState& s = PointerFor(id);
    s.seen = true;
    PointerEventData& d = s.data;
    d.pointerId = id;
    // Needs the previous position, so it comes before the assignment: from (10, 10) to (13, 10)
    // gives (3, 0). A new touch starts at zero, as the stored position belongs to an earlier one
    // or to none.
    d.delta = phase == kBegan ? glm::vec2(0.f) : position - d.position;
    d.position = position;
    RaycastResult hit = Raycast(position);
    d.hit = hit.graphic;
    UpdateHover(s, hit.gameObject());

    if (phase == kBegan) {
        s.ended = false;
        // A second start without an end in between: the old press is canceled first so its
        // handlers get their OnPointerUp.
        if (s.pressed) Release(s, true);
        Press(s);
        Move(s);  // a drag without threshold starts with the press
        return;
    }
    if (!s.pressed) return;  // began before we were looking
    if (phase == kMoved) {
        Move(s);
        return;
    }
    // The last movement still counts: it may reach the drag, or start one and so turn off the
    // click that Release would send.
    Move(s);
    Release(s, phase == kCanceled);
    s.ended = true;
    // A finger is only over things while it touches; the mouse keeps hovering.
    if (id != Input::kMouseFingerId) ClearHover(s);
}

void EventSystem::ProcessHover(PointerState& s, glm::vec2 position) {
    s.data.delta = position - s.data.position;
    s.data.position = position;
    RaycastResult hit = Raycast(position);
    s.data.hit = hit.graphic;
    UpdateHover(s, hit.gameObject());
}

void EventSystem::UpdateHover(PointerState& s, GameObject* over) {
    // The second test catches a pointerEnter that reads null while hovered still has entries: over
    // is null too, yet those objects are owed their exit calls.
    if (s.data.pointerEnter.get() == over && (!s.hovered.empty()) == (over != nullptr)) return;
    std::vector<Ref<GameObject>> ownChain, ownOld;
    // A handler called below may lead back here while the shared buffers are being looped over, so
    // a nested call uses its own. hoverBusy_ is put back to its earlier value at the end, so it
    // stays set until the outermost call is done.
    const bool reentered = hoverBusy_;
    hoverBusy_ = true;
    std::vector<Ref<GameObject>>& chain = reentered ? ownChain : hoverChain_;
    std::vector<Ref<GameObject>>& old = reentered ? ownOld : hoverOld_;
    chain.clear();
    for (Transform* t = over ? &over->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* g) {
        return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.get() == g; });
    };
    old.clear();
    old.swap(s.hovered);  // the buffers trade places rather than go
    s.hovered.assign(chain.begin(), chain.end());
    s.data.pointerEnter = over;
    // Exits go out before enters, and shared parents get neither: moving from a Play button to a
    // Quit button in one panel, Play exits, Quit enters and the panel hears nothing.
    for (auto& g : old)
        if (g && !contains(chain, g.get()))
            Execute<IPointerExitHandler>(g.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
    for (auto& g : chain)
        if (g && !contains(old, g.get()))
            Execute<IPointerEnterHandler>(g.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
    chain.clear();
    old.clear();
    hoverBusy_ = reentered;
}

void EventSystem::ClearHover(PointerState& s) {
    std::vector<Ref<GameObject>> ownOld;
    const bool reentered = hoverBusy_;
    hoverBusy_ = true;
    std::vector<Ref<GameObject>>& old = reentered ? ownOld : hoverOld_;
    old.clear();
    // Empties s.hovered before the handlers run, so a nested call finds nothing left to exit
    // twice.
    old.swap(s.hovered);
    s.data.pointerEnter = nullptr;
    for (auto& g : old)
        if (g) Execute<IPointerExitHandler>(g.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
    old.clear();
    hoverBusy_ = reentered;
}

void EventSystem::Press(PointerState& s) {
    PointerEventData& d = s.data;
    d.pressPosition = d.position;
    d.delta = glm::vec2(0.f);
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    s.pressed = true;
    GameObject* over = d.hit ? d.hit->gameObject() : nullptr;
    s.pressedOnUI = over != nullptr;

    GameObject* selectable = over ? FindHandler<ISelectHandler>(over) : nullptr;
    // Null when nothing pressed can be selected, which deselects the old object; an InputField
    // ends its editing that way.
    SetSelected(selectable);
    if (!over) {
        d.pointerPress = nullptr;
        d.pointerDrag = nullptr;
        return;
    }
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Without an OnPointerDown handler the nearest click handler is the press target, so Release
    // can match it.
    if (!press) press = FindHandler<IPointerClickHandler>(over);
    d.pointerPress = press;
    // Looked up on its own: a button inside a draggable list can be pressed while the list is what
    // gets dragged.
    GameObject* drag = FindHandler<IDragHandler>(over);
    d.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(d);
        });
}

void EventSystem::Move(PointerState& s) {
    PointerEventData& d = s.data;
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        // Measured from where the press began, not from the last frame: with a threshold of 10, a
        // press at (0, 0) starts dragging at (6, 8).
        const bool far = glm::distance(d.position, d.pressPosition) >= pixelDragThreshold;
        if (d.useDragThreshold && !far) return;
        d.dragging = true;
        d.eligibleForClick = false;  // a drag is not a click
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Dragging something else than what was pressed lets the press go at once.
        if (GameObject* press = d.pointerPress.get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            // Cleared so Release sends neither a second OnPointerUp nor a click.
            d.pointerPress = nullptr;
        }
        // A drag begun by the press itself has not moved, so it sends OnBeginDrag without OnDrag.
        if (d.delta == glm::vec2(0.f)) return;
    }
    if (d.delta != glm::vec2(0.f) && d.pointerDrag)
        Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerState& s, bool canceled) {
    PointerEventData& d = s.data;
    s.pressed = false;
    GameObject* press = d.pointerPress.get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* over = d.hit ? d.hit->gameObject() : nullptr;
    GameObject* clickHandler = over ? FindHandler<IPointerClickHandler>(over) : nullptr;
    // A click needs the pressed object to be the nearest click handler under the pointer now, so
    // letting go elsewhere gives none. The order is up, click, end of drag; a canceled pointer
    // skips the click but still ends its drag.
    if (!canceled && press && press == clickHandler && d.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging && d.pointerDrag)
        Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
}

}  // namespace eng
