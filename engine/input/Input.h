#pragma once
// Touches, the pointer and keys, read per frame. Screen points have their origin at the
// bottom-left corner. On a desktop the mouse's primary button is also finger 100 and the lane
// keys are fingers on the points the game registers for them, so touch code serves every device
// unchanged.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene/World.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.f};
    glm::vec2 deltaPosition{0.f};
};

using Key = SDL_Keycode;

class Input : public WorldSystem {
public:
    // Finger ids of the desktop stand-ins; real touches count up from 0.
    static constexpr int kMouseFingerId = 100;
    static constexpr int kLaneKeyFingerId = 200;    // + lane, for D F J K
    static constexpr int kLaneArrowFingerId = 210;  // + lane, for the arrow keys
    static constexpr int kLaneCount = 4;

    // The current world's input.
    static Input& Get() { return World::Current().GetSystem<Input>(); }
    // Room for every finger a frame can change: the first touch in play grows nothing.
    Input() { touches_.reserve(FrameChanges::kMaxFingers); }

    // --- reading (the current world's input)
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetMouseButtonDown(int button = 0);  // went down this frame
    static bool GetMouseButton(int button = 0);      // held
    static bool GetMouseButtonUp(int button = 0);    // went up this frame
    static glm::vec2 mousePosition();
    static glm::vec2 mouseScrollDelta();

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    static const std::string& inputString();  // text typed this frame (UTF-8)
    static bool backPressed();                // Escape or the device back key, this frame
    // D F J K or an arrow key: the keys that press the lanes.
    static bool IsLaneKey(Key key);
    // A lane key went down this frame.
    static bool AnyLaneKeyDown();

    // Lane keys D F J K and the arrow keys (left, down, up, right) press fingers at these
    // screen points. Lanes without a point do nothing.
    static void SetLaneKeyPoint(int lane, glm::vec2 screenPoint);
    // The arrow keys' own points, for two players on one keyboard; until one is set (and after
    // ClearArrowKeyPoints) an arrow key presses its lane's shared point.
    static void SetArrowKeyPoint(int lane, glm::vec2 screenPoint);
    static void ClearArrowKeyPoints();
    // Both the shared and the arrow keys' own points.
    static void ClearLaneKeyPoints();

    // --- feeding: the app hands SDL events over; tests inject.
    static void HandleSdlEvent(const SDL_Event& event);
    static void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    static void InjectPointer(bool down, glm::vec2 position);  // primary button
    static void InjectPointerMove(glm::vec2 position);
    static void InjectScroll(glm::vec2 delta);
    static void InjectKey(Key key, bool down);
    static void InjectText(const std::string& utf8);

    // WorldSystem: turns the events gathered since the last frame into this frame's state.
    void BeginFrame() override;

private:
    // One event waiting for the next frame.
    struct Pending {
        enum class Kind { Finger, Button, KeyPress, Text, Scroll, PointerMove, FocusLost };
        Kind kind = Kind::Finger;
        int id = 0;                              // finger, button or key
        TouchPhase phase = TouchPhase::Began;    // touches: Began, Moved, Ended or Canceled
        bool down = false;                       // buttons and keys
        glm::vec2 value{0.f};                    // position or scroll amount
        std::string text;
    };
    // What already changed in the frame being built: a second change waits a frame.
    struct FrameChanges {
        // A fixed list, so a frame's touches allocate nothing; past its size a finger's change
        // waits a frame, as a second change does.
        static constexpr std::size_t kMaxFingers = 32;
        std::array<int, kMaxFingers> fingers{};
        std::size_t fingerCount = 0;
        std::set<Key> keys;
        unsigned buttons = 0;

        bool HasFinger(int id) const {
            return std::find(fingers.begin(), fingers.begin() + static_cast<std::ptrdiff_t>(fingerCount), id) !=
                   fingers.begin() + static_cast<std::ptrdiff_t>(fingerCount);
        }
        bool IsFull() const { return fingerCount == kMaxFingers; }
        void AddFinger(int id) {
            if (!IsFull() && !HasFinger(id)) fingers[fingerCount++] = id;
        }
    };

    static constexpr int kButtonCount = 3;

    void Push(Pending event) { queue_.push_back(std::move(event)); }
    void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void QueueMouseButton(int button, bool down, glm::vec2 position);
    void QueueMouseMove(glm::vec2 position);
    void QueueKey(Key key, bool down);
    void QueueFocusLost();
    void HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    int LowestFreeFingerId() const;

    // False when the event must wait for the next frame.
    bool Apply(const Pending& event, FrameChanges& changes);
    bool ApplyTouch(const Pending& event, FrameChanges& changes);
    void CancelEverything(const std::vector<Pending>& carried, FrameChanges& changes,
                          std::vector<Pending>& deferred);

    // Between frames: events in arrival order, and what the arrivals hold down so far.
    std::vector<Pending> queue_;
    std::vector<Pending> frameEvents_, deferred_;  // the frame's events and those that wait, kept for their storage
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> realFingers_;
    bool mouseLeftHeld_ = false;
    std::array<std::optional<glm::vec2>, kLaneCount> lanePoints_{};
    std::array<std::optional<glm::vec2>, kLaneCount> arrowPoints_{};
    std::array<std::optional<glm::vec2>, 2 * kLaneCount> laneFingersHeld_{};  // where each went down

    // This frame.
    std::vector<Touch> touches_;
    std::set<Key> keysHeld_, keysDown_, keysUp_;
    unsigned buttonsHeld_ = 0, buttonsDown_ = 0, buttonsUp_ = 0;
    glm::vec2 mousePosition_{0.f};
    glm::vec2 scrollDelta_{0.f};
    std::string inputString_;
};

}  // namespace eng
