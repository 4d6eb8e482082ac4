/*
 * Turns SDL events and injected input into state that game code polls frame by frame. Arrivals are
 * queued by HandleSdlEvent and the Inject calls, and become visible only when BeginFrame replays
 * the queue through Apply. The left mouse button and the lane keys also queue touches under finger
 * ids of their own, so code that reads touches serves them too. mouseLeftHeld_, laneFingersHeld_
 * and realFingers_ follow arrivals, while touches_, keysHeld_ and buttonsHeld_ follow what frames
 * have shown, so the two groups can differ while events wait. BeginFrame has to run once a frame,
 * before the state is read.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Screen.h"

namespace eng {
namespace {

struct LaneKey {
    int lane;
    // Keeps the two keys of a lane apart: J and Up both mean lane 2, but each holds a touch of its
    // own.
    bool arrow;
};

std::optional<LaneKey> LaneOf(Key key) {
    switch (key) {
        case SDLK_d: return LaneKey{0, false};
        case SDLK_f: return LaneKey{1, false};
        case SDLK_j: return LaneKey{2, false};
        case SDLK_k: return LaneKey{3, false};
        case SDLK_LEFT: return LaneKey{0, true};
        case SDLK_DOWN: return LaneKey{1, true};
        case SDLK_UP: return LaneKey{2, true};
        case SDLK_RIGHT: return LaneKey{3, true};
        default: return std::nullopt;
    }
}

// SDL counts window pixels from the top-left corner; the engine from the bottom-left.
glm::vec2 FromWindow(int x, int y) {
    // With a window 1080 high, a y of 100 from the top becomes 980 from the bottom.
    return {static_cast<float>(x), static_cast<float>(Screen::height() - y)};
}

// Right is 1 and middle is 2 here, while SDL numbers them the other way round. Other buttons give
// -1, which the caller drops.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Ended and canceled touches stay in touches_ for the one frame that reports them, so being in the
// list does not mean being down.
bool IsLive(const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

}  // namespace

// ---------------------------------------------------------------- reading

int Input::touchCount() { return static_cast<int>(Get().touches_.size()); }

const Touch& Input::GetTouch(int index) {
    const auto& list = Get().touches_;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        // An ended, unknown finger: code that looks for Began or Moved ignores it.
        static const Touch none{-1, TouchPhase::Canceled, glm::vec2{0.f}, glm::vec2{0.f}};
        Log::Warning("Input::GetTouch: no touch " + std::to_string(index) + " (there are " +
                     std::to_string(list.size()) + ")");
        return none;
    }
    return list[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return Get().touches_; }

bool Input::GetMouseButtonDown(int button) {
    // The range test comes first because shifting by a negative or too large count is undefined.
    return button >= 0 && button < kButtonCount && (Get().buttonsDown_ & (1u << button)) != 0;
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kButtonCount && (Get().buttonsHeld_ & (1u << button)) != 0;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kButtonCount && (Get().buttonsUp_ & (1u << button)) != 0;
}
glm::vec2 Input::mousePosition() { return Get().mousePosition_; }
// The sum of the frame's wheel events, zero in a frame without one; the mouse position instead
// keeps its last value.
glm::vec2 Input::mouseScrollDelta() { return Get().scrollDelta_; }

bool Input::GetKeyDown(Key key) { return Get().keysDown_.count(key) != 0; }
bool Input::GetKey(Key key) { return Get().keysHeld_.count(key) != 0; }
bool Input::GetKeyUp(Key key) { return Get().keysUp_.count(key) != 0; }
const std::string& Input::inputString() { return Get().inputString_; }
bool Input::backPressed() { return GetKeyDown(SDLK_ESCAPE) || GetKeyDown(SDLK_AC_BACK); }
bool Input::IsLaneKey(Key key) { return LaneOf(key).has_value(); }
// Looks at key codes alone, so arrows count, and so does a lane key that has no screen point and
// makes no touch.
bool Input::AnyLaneKeyDown() {
    for (Key key : Get().keysDown_)
        if (IsLaneKey(key)) return true;
    return false;
}

void Input::SetLaneKeyPoint(int lane, glm::vec2 screenPoint) {
    if (lane < 0 || lane >= kLaneCount) {
        Log::Warning("Input::SetLaneKeyPoint: no lane " + std::to_string(lane));
        return;
    }
    // Read when a key goes down. A touch already held keeps the point it began at.
    Get().lanePoints_[static_cast<size_t>(lane)] = screenPoint;
}

void Input::SetArrowKeyPoint(int lane, glm::vec2 screenPoint) {
    if (lane < 0 || lane >= kLaneCount) {
        Log::Warning("Input::SetArrowKeyPoint: no lane " + std::to_string(lane));
        return;
    }
    Get().arrowPoints_[static_cast<size_t>(lane)] = screenPoint;
}

// Arrow keys then fall back to the point of their lane, if it has one.
void Input::ClearArrowKeyPoints() { Get().arrowPoints_.fill(std::nullopt); }

void Input::ClearLaneKeyPoints() {
    Get().lanePoints_.fill(std::nullopt);
    // Without this, arrows with a point of their own would go on making touches after the lanes
    // were cleared.
    ClearArrowKeyPoints();
}

// ---------------------------------------------------------------- feeding

void Input::HandleSdlEvent(const SDL_Event& event) {
    Input& in = Get();
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, already seen
            in.HandleFinger(event.tfinger, event.type);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;  // a touch, already seen
            const int button = ButtonIndex(event.button.button);
            if (button < 0) return;
            in.QueueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                                FromWindow(event.button.x, event.button.y));
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            in.QueueMouseMove(FromWindow(event.motion.x, event.motion.y));
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            glm::vec2 delta{event.wheel.preciseX, event.wheel.preciseY};
            // SDL reports reversed values for a flipped wheel; negating them gives both settings
            // the same sign.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            Pending p;
            p.kind = Pending::Kind::Scroll;
            p.value = delta;
            in.Push(std::move(p));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat must stop here: QueueKey takes a second down as a sign of a lost up, and
            // would end and restart the lane's touch on each repeat.
            if (event.key.repeat != 0) return;
            in.QueueKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            return;
        case SDL_TEXTINPUT:
            InjectText(event.text.text);
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.QueueFocusLost();
            return;
        default:
            return;
    }
}

void Input::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    if (phase == TouchPhase::Stationary) return;  // holding still needs no event
    Get().QueueTouch(fingerId, phase, position);
}

// Takes the same path as a real left click, so it sets the pointer position and button 0 and also
// makes a touch.
void Input::InjectPointer(bool down, glm::vec2 position) {
    Get().QueueMouseButton(0, down, position);
}

void Input::InjectPointerMove(glm::vec2 position) { Get().QueueMouseMove(position); }

void Input::InjectScroll(glm::vec2 delta) {
    Pending p;
    p.kind = Pending::Kind::Scroll;
    p.value = delta;
    Get().Push(std::move(p));
}

void Input::InjectKey(Key key, bool down) { Get().QueueKey(key, down); }

void Input::InjectText(const std::string& utf8) {
    if (utf8.empty()) return;
    Pending p;
    p.kind = Pending::Kind::Text;
    p.text = utf8;
    Get().Push(std::move(p));
}

void Input::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    Pending p;
    p.kind = Pending::Kind::Finger;
    p.id = fingerId;
    p.phase = phase;
    p.value = position;
    Push(std::move(p));
}

void Input::QueueMouseButton(int button, bool down, glm::vec2 position) {
    // Goes first so the pointer is already at the click when the button changes. On a release the
    // touch is still held, so it gets a Moved to this position before its Ended; on a fresh press
    // it is not held yet, and nothing precedes its Began.
    QueueMouseMove(position);
    Pending p;
    p.kind = Pending::Kind::Button;
    p.id = button;
    p.down = down;
    Push(std::move(p));
    if (button != 0) return;
    // The held flag lets a repeated down or a stray up through as a button event only, without a
    // second Began or Ended.
    if (down && !mouseLeftHeld_) {
        mouseLeftHeld_ = true;
        QueueTouch(kMouseFingerId, TouchPhase::Began, position);
    } else if (!down && mouseLeftHeld_) {
        mouseLeftHeld_ = false;
        QueueTouch(kMouseFingerId, TouchPhase::Ended, position);
    }
}

void Input::QueueMouseMove(glm::vec2 position) {
    Pending p;
    p.kind = Pending::Kind::PointerMove;
    p.value = position;
    Push(std::move(p));
    if (mouseLeftHeld_) QueueTouch(kMouseFingerId, TouchPhase::Moved, position);
}

// Queues the key itself, then the touch it stands for. The touch part is decided now, from the
// points set at this moment, not when the frame is played.
void Input::QueueKey(Key key, bool down) {
    Pending p;
    p.kind = Pending::Kind::KeyPress;
    p.id = key;
    p.down = down;
    Push(std::move(p));

    const auto lane = LaneOf(key);
    if (!lane) return;
    // Letter keys take the slots from 0 and arrows those from kLaneCount, so releasing J does not
    // end a touch held by Up.
    const size_t slot = static_cast<size_t>(lane->lane + (lane->arrow ? kLaneCount : 0));
    const int finger = (lane->arrow ? kLaneArrowFingerId : kLaneKeyFingerId) + lane->lane;
    auto& held = laneFingersHeld_[slot];
    const auto& own = arrowPoints_[static_cast<size_t>(lane->lane)];
    // An arrow prefers its own point and otherwise shares the lane's. With neither set, the press
    // makes no touch.
    const auto& point = lane->arrow && own ? own : lanePoints_[static_cast<size_t>(lane->lane)];
    if (down && held) {
        // Down again without an up between: the up was lost (it went to another window, or came
        // while focus moved). The old press ends and this one begins, so the key answers.
        QueueTouch(finger, TouchPhase::Ended, *held);
        // Emptying the slot lets the test below begin a new touch. Its Began is queued behind the
        // Ended for the same finger, so it shows a frame later.
        held.reset();
    }
    if (down && !held && point) {
        held = *point;
        QueueTouch(finger, TouchPhase::Began, *point);
    } else if (!down && held) {
        // Ends where it began, even if the lane's point moved or went meanwhile.
        QueueTouch(finger, TouchPhase::Ended, *held);
        held.reset();
    }
}

void Input::QueueFocusLost() {
    // Nothing the arrivals held is held any more; later ups for them are strays.
    realFingers_.clear();
    // Cleared on arrival rather than when the frame plays, so a press that comes right after the
    // focus loss begins a fresh touch.
    mouseLeftHeld_ = false;
    laneFingersHeld_.fill(std::nullopt);
    // The marker goes through the queue to keep its place: events before it are canceled, those
    // after it count as new input.
    Pending p;
    p.kind = Pending::Kind::FocusLost;
    Push(std::move(p));
}

void Input::HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
    // SDL gives finger positions as fractions of the window from the top-left, so y 0.25 in a
    // window 1000 high becomes 750.
    const glm::vec2 position{finger.x * static_cast<float>(Screen::width()),
                             (1.f - finger.y) * static_cast<float>(Screen::height())};
    // The device id is part of the key, so equal finger ids on two touch devices stay two fingers.
    const auto key = std::make_pair(finger.touchId, finger.fingerId);
    auto it = realFingers_.find(key);
    if (type == SDL_FINGERDOWN) {
        if (it != realFingers_.end()) {  // a second down for a held finger: it is still there
            QueueTouch(it->second, TouchPhase::Moved, position);
            return;
        }
        const int id = LowestFreeFingerId();
        if (id < 0) return;  // more fingers than any hand has
        realFingers_[key] = id;
        QueueTouch(id, TouchPhase::Began, position);
        return;
    }
    if (it == realFingers_.end()) return;  // its down was never seen, or focus loss ended it
    if (type == SDL_FINGERMOTION) {
        QueueTouch(it->second, TouchPhase::Moved, position);
    } else {
        QueueTouch(it->second, TouchPhase::Ended, position);
        // The id is not free yet: the Ended just queued keeps it taken in LowestFreeFingerId until
        // a frame has played it.
        realFingers_.erase(it);
    }
}

// An id stays taken until its touch has been reported as ended, like a phone's.
int Input::LowestFreeFingerId() const {
    std::set<int> used;
    for (const auto& [key, id] : realFingers_) used.insert(id);
    // Ended touches are removed before the next frame's events, so their ids are free again.
    for (const Touch& t : touches_)
        if (IsLive(t)) used.insert(t.fingerId);
    // Counts injected fingers too, and ends not played yet; a new finger given such an id would be
    // mixed up with the old touch.
    for (const Pending& p : queue_)
        if (p.kind == Pending::Kind::Finger) used.insert(p.id);
    // Real fingers stay below kMouseFingerId, so they cannot collide with the mouse's touch.
    for (int id = 0; id < kMouseFingerId; ++id)
        if (!used.count(id)) return id;
    return -1;
}

// ---------------------------------------------------------------- the frame

void Input::BeginFrame() {
    // Must come before the events are played: a Began for a reused id would otherwise find the
    // ended touch and be taken as a move of it.
    std::erase_if(touches_, [](const Touch& t) { return !IsLive(t); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2{0.f};
    }
    // Only the edges and sums of the last frame are cleared; the held keys and buttons carry over.
    keysDown_.clear();
    keysUp_.clear();
    buttonsDown_ = buttonsUp_ = 0;
    scrollDelta_ = glm::vec2{0.f};
    inputString_.clear();

    // The three lists trade storage instead of making new lists each frame.
    std::vector<Pending>& events = frameEvents_;
    std::vector<Pending>& deferred = deferred_;
    events.clear();
    events.swap(queue_);
    FrameChanges changes;
    deferred.clear();
    for (const Pending& e : events) {
        if (e.kind == Pending::Kind::FocusLost) {
            CancelEverything(deferred, changes, deferred);
        } else if (!Apply(e, changes)) {
            deferred.push_back(e);
        }
    }
    // What had to wait goes to the front of the next frame's queue, ahead of later arrivals, so
    // each finger, key and button keeps its order.
    queue_.swap(deferred);
}

// Returns false when the event has to wait for the next frame, and true when it was applied or has
// no effect and can be dropped. `id` is a finger, a button or a key code depending on the kind.
bool Input::Apply(const Pending& e, FrameChanges& changes) {
    switch (e.kind) {
        case Pending::Kind::Finger:
            return ApplyTouch(e, changes);
        case Pending::Kind::Button: {
            const unsigned bit = 1u << e.id;
            // Tested before the held state. With down, up, down in one frame, the up waits;
            // comparing first would drop the second down as no change, and the button would end up
            // released. This way the three show in three frames.
            if (changes.buttons & bit) return false;
            const bool held = (buttonsHeld_ & bit) != 0;
            if (e.down == held) return true;  // nothing changes
            changes.buttons |= bit;
            if (e.down) {
                buttonsHeld_ |= bit;
                buttonsDown_ |= bit;
            } else {
                buttonsHeld_ &= ~bit;
                buttonsUp_ |= bit;
            }
            return true;
        }
        case Pending::Kind::KeyPress: {
            const Key key = e.id;
            if (changes.keys.count(key)) return false;
            const bool held = keysHeld_.count(key) != 0;
            if (e.down == held) return true;  // a repeat, or the up of a key released by focus loss
            changes.keys.insert(key);
            if (e.down) {
                keysHeld_.insert(key);
                keysDown_.insert(key);
            } else {
                keysHeld_.erase(key);
                keysUp_.insert(key);
            }
            return true;
        }
        case Pending::Kind::Text:
            inputString_ += e.text;
            return true;
        case Pending::Kind::Scroll:
            scrollDelta_ += e.value;
            return true;
        case Pending::Kind::PointerMove:
            mousePosition_ = e.value;
            return true;
        case Pending::Kind::FocusLost:
            return true;  // handled by BeginFrame
    }
    return true;
}

// A finger changes phase once a frame at most, so a tap shorter than a frame still shows its
// Began before its Ended; whatever follows the change waits for the next frame.
bool Input::ApplyTouch(const Pending& e, FrameChanges& changes) {
    // Moves wait as well, so one that follows a Began in the same frame is shown in the next.
    if (changes.HasFinger(e.id) || changes.IsFull()) return false;
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == e.id; });
    if (it == touches_.end()) {
        if (e.phase != TouchPhase::Began) return true;  // a stray for a finger not down
        touches_.push_back(Touch{e.id, TouchPhase::Began, e.value, glm::vec2{0.f}});
        changes.AddFinger(e.id);
        return true;
    }
    // Here the finger is held and has not changed this frame (Stationary or Moved).
    it->deltaPosition += e.value - it->position;
    it->position = e.value;
    switch (e.phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Judged on the frame's total: x going 10, 14, 20 is one Moved with a delta of 10,
            // while 10, 14, 10 ends as Stationary.
            it->phase = it->deltaPosition != glm::vec2{0.f} ? TouchPhase::Moved : TouchPhase::Stationary;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            it->phase = e.phase;
            // Marks the finger as changed, so a new Began for this id waits until BeginFrame has
            // removed the ended touch.
            changes.AddFinger(e.id);
            return true;
    }
    return true;
}

// Focus loss: every finger is canceled and every key and button released, including those
// whose presses are still waiting in `carried`; what cannot change this frame changes next.
void Input::CancelEverything(const std::vector<Pending>& carried, FrameChanges& changes,
                             std::vector<Pending>& deferred) {
    std::map<int, glm::vec2> fingers;  // id -> where it was last
    std::set<Key> keys = keysHeld_;
    unsigned buttons = buttonsHeld_;
    for (const Touch& t : touches_)
        if (IsLive(t)) fingers[t.fingerId] = t.position;
    for (const Pending& p : carried) {
        // Runs after the live touches so that a waiting event's later position wins. A finger
        // whose waiting event is already its end gets a Canceled too, which ApplyTouch later drops
        // as a stray.
        if (p.kind == Pending::Kind::Finger) fingers[p.id] = p.value;
        if (p.kind == Pending::Kind::KeyPress) keys.insert(p.id);
        if (p.kind == Pending::Kind::Button) buttons |= 1u << p.id;
    }

    // Collected first because BeginFrame passes the same list as `carried` and `deferred`: it must
    // be read to the end before anything is added to it.
    std::vector<Pending> releases;
    for (const auto& [id, position] : fingers) {
        Pending p;
        p.kind = Pending::Kind::Finger;
        p.id = id;
        p.phase = TouchPhase::Canceled;
        p.value = position;
        releases.push_back(std::move(p));
    }
    for (Key key : keys) {
        Pending p;
        p.kind = Pending::Kind::KeyPress;
        // `down` keeps its default, which has to be false for this to count as a release.
        p.id = key;
        releases.push_back(std::move(p));
    }
    for (int b = 0; b < kButtonCount; ++b) {
        if (!(buttons & (1u << b))) continue;
        Pending p;
        p.kind = Pending::Kind::Button;
        p.id = b;
        releases.push_back(std::move(p));
    }
    // Releases that must wait go behind the presses they belong to. A finger that began this frame
    // shows its Began now and its Canceled in the next.
    for (Pending& p : releases)
        if (!Apply(p, changes)) deferred.push_back(std::move(p));
}

}  // namespace eng
