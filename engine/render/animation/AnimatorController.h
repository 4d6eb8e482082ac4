#pragma once
// The data behind animators: parameters, states of sprite frames and the transitions between
// them. One controller is shared by every animator that plays it; each animator keeps its own
// parameter values and current state. Edit a controller before handing it to animators (they
// read it when it is set).
//
// JSON form (FromJson / LoadFile / Load):
//
//   {
//     "parameters": [
//       {"name": "hit",      "type": "trigger"},
//       {"name": "speed",    "type": "float", "default": 1.0},
//       {"name": "grounded", "type": "bool",  "default": true},
//       {"name": "combo",    "type": "int",   "default": 0}
//     ],
//     "defaultState": "idle",                      // optional: the first state otherwise
//     "states": [
//       {"name": "idle", "frames": ["idle_0", "idle_1"], "frameRate": 12, "loop": true,
//        "speed": 1.0, "speedParameter": "speed",  // frameRate 12, loop true, speed 1 by default
//        "events": [{"time": 0.5, "function": "Cheer", "int": 1, "float": 0.5, "string": "a"}]}
//     ],
//     "transitions": [
//       {"from": "idle", "to": "hit", "conditions": [{"parameter": "hit"}]},
//       {"from": "*",    "to": "ko",  "conditions": [{"parameter": "combo", "greater": 9}]},
//       {"from": "hit",  "to": "idle"}             // no conditions: leaves at the end of "hit"
//     ]
//   }
//
// Frames name sprites, looked up through the controller's sprite provider. A condition is
//   {"parameter": p}                 trigger p is set, or bool p is true
//   {"parameter": p, "equals": v}    bool p == v (true/false) or int p == v
//   {"parameter": p, "greater": v}   float or int p > v
//   {"parameter": p, "less": v}      float or int p < v
// and a transition fires when all its conditions hold. "from": "*" (or no "from") is a
// transition from any state; those are checked before the current state's own, each list in
// order, and at most one transition fires per step. A transition may also wait for the source
// state's normalized time: "exitTime": 0.75 (with "hasExitTime", true when "exitTime" is given
// or when there are no conditions; the exit time is 1 unless given). In a looping state the
// exit time comes round again every loop; a transition with conditions that hold too late for
// this loop waits for the next. Any-state transitions re-enter the current state unless
// "canTransitionToSelf": false. Triggers used by the transition that fires are consumed.
//
// An event calls its function on the animator's object when the state's time (seconds at speed
// 1) passes its "time": every IAnimationEventReceiver component there gets it, each loop again.
// The arguments are optional; a missing one reads 0 or "", and has* tells which were given.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprites/Sprite.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,       // trigger set / bool true
    IfNot,    // bool false
    Greater,  // float or int
    Less,     // float or int
    Equals,   // int
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;  // normalized time of the source state
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimationEvent {
    float time = 0.f;  // seconds into the state at speed 1
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.f;
    std::string stringParameter;
    bool hasInt = false, hasFloat = false, hasString = false;
};

// A component that answers the animation events of its object's animator.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

struct AnimatorState {
    std::string name;
    std::vector<std::string> frames;  // sprite names
    float frameRate = 12.f;           // frames per second
    bool loop = true;
    float speed = 1.f;
    std::string speedParameter;  // a float parameter multiplying the speed; empty for none
    std::vector<AnimationEvent> events;  // in time order

    // Seconds for one pass of the frames.
    float length() const { return frameRate > 0.f ? static_cast<float>(frames.size()) / frameRate : 0.f; }
};

class AnimatorController {
public:
    using SpriteProvider = std::function<std::shared_ptr<Sprite>(const std::string& name)>;

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    // Parses the JSON form above. Malformed JSON or a missing "states" gives null and a log
    // line; a bad transition, condition or parameter is dropped with a warning and the rest kept.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view json, std::string name = "");
    static std::shared_ptr<AnimatorController> LoadFile(const std::filesystem::path& file);
    // A content path through Resources ("anims/player" finds anims/player.json).
    static std::shared_ptr<AnimatorController> Load(std::string_view resourcePath);

    // Where frame names become sprites. A map serves until atlases arrive.
    void SetSprites(std::map<std::string, std::shared_ptr<Sprite>> sprites);
    void SetSpriteProvider(SpriteProvider provider);
    std::shared_ptr<Sprite> FindSprite(const std::string& frameName) const;
    // Bumped whenever the provider changes, so animators know to look their frames up again.
    unsigned spritesVersion() const { return spritesVersion_; }

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;

private:
    SpriteProvider provider_;
    unsigned spritesVersion_ = 0;
};

}  // namespace eng
