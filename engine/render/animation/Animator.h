#pragma once
// Plays an AnimatorController on the SpriteRenderer of the same object (or, without one, its
// interface Image): the current state's frame becomes the renderer's sprite. Time moves on in LateUpdate, after every Update, so
// parameters set in an Update take effect in the same frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene/Component.h"
#include "engine/core/scene/Object.h"
#include "engine/render/animation/AnimatorController.h"
#include "engine/render/sprites/Sprite.h"

namespace eng {

class SpriteRenderer;

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.f;  // passes of the frames since the state began: 1.5 is halfway through the second
    float length = 0.f;          // seconds for one pass at speed 1
    bool loop = false;
    float speed = 1.f;           // the state's speed with its speed parameter
    bool IsName(std::string_view n) const { return name == n; }
};

struct AnimatorClipInfo {
    std::string name;
    float length = 0.f;  // seconds: frames / frameRate
};

struct AnimatorParameterInfo {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
};

class Animator : public Component {
public:
    // Starts the controller's default state with every parameter at its default.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }

    float speed = 1.f;  // multiplies every state's speed

    // Unknown names and wrong types log a warning (once per name) and change nothing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // reads triggers too
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    std::vector<AnimatorParameterInfo> parameters() const;

    // Jumps to a state at a normalized time; an unknown state logs a warning and changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0.f);
    // "" without a controller.
    const std::string& CurrentStateName() const;
    AnimatorStateInfo GetCurrentStateInfo() const;
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
    // One clip per state; kept until the controller's states change, so asking allocates nothing.
    const std::vector<AnimatorClipInfo>& clips() const;

    // Moves the current state on by `seconds` (times the speeds), takes at most one transition
    // and shows the frame. LateUpdate calls it with the frame's scaled delta.
    void Advance(double seconds);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        bool toSelf;
    };
    struct Value {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };

    void Compile();
    // Calls the events of the current state whose time lies in (eventsDone_, time_].
    void FireEvents();
    void Enter(int state, double normalizedTime);
    double Normalized() const;
    bool Holds(const Transition& t, double prevNormalized, double normalized) const;
    void ShowFrame();
    void RefreshFrames();
    // The parameter's index when it exists and has one of the types; warns once otherwise.
    int Param(std::string_view name, std::initializer_list<AnimatorParameterType> types) const;
    void WarnOnce(std::string_view key, const std::string& text) const;

    std::shared_ptr<AnimatorController> controller_;
    mutable std::vector<AnimatorClipInfo> clips_;
    std::vector<Transition> any_;
    std::vector<std::vector<Transition>> own_;  // per state
    std::vector<int> speedParams_;              // per state, -1 for none
    std::vector<Value> values_;
    std::vector<std::vector<std::shared_ptr<Sprite>>> frames_;  // per state
    unsigned framesVersion_ = 0;
    int state_ = -1;
    double time_ = 0;  // seconds into the current state, speeds applied
    double eventsDone_ = 0;  // events up to this time of the state have been called
    Ref<SpriteRenderer> renderer_;
    std::shared_ptr<Sprite> shownOnImage_;  // without a renderer: the frame last put on the Image
    mutable std::vector<std::string> warned_;
};

}  // namespace eng
