/*
 * Plays the states of an AnimatorController and shows the current frame on a SpriteRenderer or,
 * without one, an Image. SetController compiles names into indices, so the per-frame work needs no
 * lookups of states or parameters by name. Each LateUpdate advances the state's time, calls the
 * events passed, then takes at most one transition whose conditions hold, and shows a frame.
 * Parameters set by other code wait in values_ until a transition or a state's speed reads them.
 */
#include "engine/render/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/World.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/ui/widgets/Image.h"

namespace eng {
namespace {

// Frame deltas are summed in double; a state of n frames must end on frame n, not one later.
constexpr double kEpsilon = 1e-6;

// Outlives the calls, because CurrentStateName returns a reference to it when no state is active.
const std::string kNoState;

}  // namespace

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    Compile();
}

// Rebuilds what is derived from the controller and starts over: parameters return to their
// defaults, and values set under the previous controller are lost. Without a controller or states,
// state_ stays -1, which the other methods take as nothing playing.
void Animator::Compile() {
    any_.clear();
    own_.clear();
    speedParams_.clear();
    values_.clear();
    frames_.clear();
    state_ = -1;
    time_ = 0;
    if (!controller_) return;
    const AnimatorController& c = *controller_;

    values_.resize(c.parameters.size());
    for (size_t i = 0; i < c.parameters.size(); ++i) {
        values_[i].f = c.parameters[i].defaultFloat;
        values_[i].i = c.parameters[i].defaultInt;
        // A trigger starts unset, even if its default is true.
        values_[i].b = c.parameters[i].type != AnimatorParameterType::Trigger && c.parameters[i].defaultBool;
    }
    own_.resize(c.states.size());
    for (const auto& s : c.states) {
        int p = s.speedParameter.empty() ? -1 : c.FindParameter(s.speedParameter);
        // Only a Float parameter may scale the speed; with -1 the factor is 1.
        if (p >= 0 && c.parameters[static_cast<size_t>(p)].type != AnimatorParameterType::Float) p = -1;
        speedParams_.push_back(p);
    }
    for (const auto& t : c.transitions) {
        Transition out{t.from.empty() ? -1 : c.FindState(t.from), c.FindState(t.to), {}, t.hasExitTime, t.exitTime,
                       t.canTransitionToSelf};
        // The target must exist, and so must the source if one is named; an empty source means any
        // state. With neither exit time nor conditions a transition would hold on each step, so it
        // is skipped.
        bool ok = out.to >= 0 && (t.from.empty() || out.from >= 0) && (t.hasExitTime || !t.conditions.empty());
        for (const auto& cond : t.conditions) {
            int p = c.FindParameter(cond.parameter);
            // Holds indexes values_ without a check, so a transition with an unknown parameter
            // must not get through.
            if (p < 0) ok = false;
            out.conditions.push_back({p, cond.mode, cond.threshold});
        }
        if (!ok) {
            Log::Warning("Animator :: transition skipped: " + (t.from.empty() ? std::string("*") : t.from) + " -> " +
                         t.to + " :: " + c.name);
            continue;
        }
        if (out.from < 0)
            any_.push_back(std::move(out));
        else
            own_[static_cast<size_t>(out.from)].push_back(std::move(out));
    }
    if (c.states.empty()) return;
    // An unknown default state falls back to the first one.
    int first = c.defaultState.empty() ? 0 : std::max(0, c.FindState(c.defaultState));
    // Must come before Enter, which shows a frame at once and reads frames_.
    RefreshFrames();
    Enter(first, 0.0);
}

void Animator::RefreshFrames() {
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    framesVersion_ = c.spritesVersion();
    frames_.assign(c.states.size(), {});
    for (size_t s = 0; s < c.states.size(); ++s) {
        for (const auto& name : c.states[s].frames) {
            auto sprite = c.FindSprite(name);
            if (!sprite && c.spritesVersion() != 0)
                Log::Warning("Animator :: no sprite named " + name + " for state " + c.states[s].name + " :: " +
                             c.name);
            // A missing sprite keeps its place as null, so later frames keep their numbers;
            // ShowFrame leaves the previous picture up for it.
            frames_[s].push_back(std::move(sprite));
        }
    }
}

void Animator::Enter(int state, double normalizedTime) {
    state_ = state;
    const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
    // Turns a share of the state into seconds: 0.5 in a state of 2 seconds starts at 1.
    time_ = normalizedTime * s.length();
    // An event at the entered time is still to come.
    eventsDone_ = time_ - 1e-9;
    ShowFrame();
}

void Animator::FireEvents() {
    // A handler may change the controller or the state; the old ones stay alive for the loop.
    const std::shared_ptr<AnimatorController> controller = controller_;
    const int state = state_;
    const AnimatorState& s = controller->states[static_cast<size_t>(state)];
    const double from = eventsDone_, to = time_;
    // Moved before the handlers run, so that a handler calling Play keeps the mark set by Enter.
    // Time that stands still or runs backwards calls nothing, but the mark still follows it.
    eventsDone_ = time_;
    if (s.events.empty() || !(to > from)) return;
    const double length = s.length();
    // Passes of a looping state this step covers; a huge step calls each event at most a few times.
    constexpr int kMaxPasses = 4;
    const bool looping = s.loop && length > 0.0;
    // Event times count from the start of a pass. With length 1, a step from 0.9 to 2.3 covers
    // passes 0 to 2; an event at 0.5 is tried at 0.5, 1.5 and 2.5, and only 1.5 lies inside the
    // step.
    const double firstPass = looping ? std::floor(std::max(from, 0.0) / length) : 0.0;
    const double lastPass = looping ? std::min(std::floor(to / length), firstPass + kMaxPasses) : 0.0;
    for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
        for (const AnimationEvent& e : s.events) {
            const double at = pass * length + e.time;
            if (at <= from || at > to) continue;
            for (IAnimationEventReceiver* receiver : gameObject()->GetComponents<IAnimationEventReceiver>()) {
                receiver->OnAnimationEvent(e);
                // The handler may have switched state or destroyed this component, so the
                // remaining events no longer apply.
                if (controller_ != controller || state_ != state || IsDestroyed()) return;
            }
        }
    }
}

// Keeps counting past 1 as a state loops: 3 seconds into a state of 2 gives 1.5. A state without
// length counts as finished, at 1.
double Animator::Normalized() const {
    if (!controller_ || state_ < 0) return 0;
    float len = controller_->states[static_cast<size_t>(state_)].length();
    return len > 0.f ? time_ / len : 1.0;
}

// The conditions must hold together, and the exit time as well if there is one. The two normalized
// times are those before and after this step.
bool Animator::Holds(const Transition& t, double prevNormalized, double normalized) const {
    for (const Condition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        bool isInt = controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!v.b) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (v.b) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(isInt ? static_cast<float>(v.i) > c.threshold : v.f > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(isInt ? static_cast<float>(v.i) < c.threshold : v.f < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is rounded to the nearest whole number, so 1.9999 matches 2.
                if (v.i != static_cast<int>(std::lround(c.threshold))) return false;
                break;
        }
    }
    if (!t.hasExitTime) return true;
    const AnimatorState& s = controller_->states[static_cast<size_t>(state_)];
    double exit = t.exitTime;
    // Once reached, the exit time of a state that does not loop stays reached, so a trigger set
    // later can still take the transition.
    if (!s.loop || s.length() <= 0.f) return normalized + kEpsilon >= exit;
    // Looping: the exit time comes round at exit + k; it must be passed during this step.
    if (normalized + kEpsilon < exit) return false;
    // With exit 0.75, a step from 1.6 to 1.8 gives 0.75 + floor(1.05) = 1.75, which is past 1.6
    // and holds. The next step, 1.8 to 1.9, gives 1.75 again and does not.
    double lastPassing = exit + std::floor(normalized + kEpsilon - exit);
    return lastPassing > prevNormalized + kEpsilon;
}

void Animator::Advance(double seconds) {
    if (!controller_ || state_ < 0) return;
    if (framesVersion_ != controller_->spritesVersion()) RefreshFrames();
    const AnimatorState& s = controller_->states[static_cast<size_t>(state_)];
    int sp = speedParams_[static_cast<size_t>(state_)];
    // The factors multiply: 2 on the component, 0.5 on the state and 3 in the parameter play at 3
    // times the speed.
    double rate = static_cast<double>(speed) * s.speed * (sp >= 0 ? values_[static_cast<size_t>(sp)].f : 1.f);
    double before = Normalized();
    time_ += seconds * rate;
    double now = Normalized();
    if (!s.events.empty()) {
        const std::shared_ptr<AnimatorController> keep = controller_;
        const int stateBefore = state_;
        FireEvents();
        if (controller_ != keep || state_ != stateBefore || IsDestroyed()) return;
    } else {
        // Kept in step with the time even without events, as FireEvents would do.
        eventsDone_ = time_;
    }

    const Transition* chosen = nullptr;
    // Transitions from any state go before the state's own, and within a list the first that holds
    // wins.
    for (const auto& t : any_) {
        // Without this a transition whose conditions stay true would restart its own target on
        // each step.
        if (!t.toSelf && t.to == state_) continue;
        if (Holds(t, before, now)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen)
        for (const auto& t : own_[static_cast<size_t>(state_)])
            if (Holds(t, before, now)) {
                chosen = &t;
                break;
            }
    if (chosen) {
        // Taking a transition uses up the triggers it asked for; other triggers stay set until
        // they are used or reset.
        for (const Condition& c : chosen->conditions)
            if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                values_[static_cast<size_t>(c.parameter)].b = false;
        // The new state starts at 0, without the time left over from this step. Enter also shows
        // its frame, hence the return.
        Enter(chosen->to, 0.0);
        return;
    }
    ShowFrame();
}

void Animator::ShowFrame() {
    if (!controller_ || state_ < 0 || static_cast<size_t>(state_) >= frames_.size()) return;
    const auto& frames = frames_[static_cast<size_t>(state_)];
    if (frames.empty()) return;
    const AnimatorState& s = controller_->states[static_cast<size_t>(state_)];
    const auto n = static_cast<long long>(frames.size());
    // A frame rate from a file can be anything; past the range of a count the frame number stops.
    constexpr double kMaxFrame = 1e18;
    const double raw = std::floor(time_ * s.frameRate + kEpsilon);
    // NaN passes through clamp unchanged and has no integer value, so it is caught first.
    auto f = std::isnan(raw) ? 0LL : static_cast<long long>(std::clamp(raw, -kMaxFrame, kMaxFrame));
    // The second modulo brings negative frames into range: with 4 frames, -1 becomes 3. Without
    // looping, frame 7 of 4 stays on the last, 3.
    long long index = s.loop ? ((f % n) + n) % n : std::clamp(f, 0LL, n - 1);
    const auto& sprite = frames[static_cast<size_t>(index)];
    if (!sprite) return;
    if (!renderer_ && gameObject()) renderer_ = GetComponent<SpriteRenderer>();
    if (SpriteRenderer* r = renderer_.get()) {
        if (r->sprite != sprite) r->sprite = sprite;
        return;
    }
    // An interface image takes the frame when it changes, so that between frames another
    // component (a talking loop) may show its own sprite on it.
    if (sprite == shownOnImage_) return;
    if (Image* image = GetComponent<Image>()) {
        image->setSprite(sprite);
        // Noted only once an Image took it, so an Image added later still gets the current frame.
        shownOnImage_ = sprite;
    }
}

void Animator::Awake() { ShowFrame(); }

void Animator::LateUpdate() { Advance(world().time().deltaTime); }

// The key is the parameter's name alone, so a missing parameter and one of the wrong type share a
// single warning, which a new controller does not renew.
void Animator::WarnOnce(std::string_view key, const std::string& text) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.emplace_back(key);
    Log::Warning(text);
}

// Gives the index into values_, or -1 after a warning; setters then do nothing and getters return
// zero or false.
int Animator::Param(std::string_view name, std::initializer_list<AnimatorParameterType> types) const {
    int p = controller_ ? controller_->FindParameter(name) : -1;
    std::string who = gameObject() ? gameObject()->name() : std::string();
    if (p < 0) {
        WarnOnce(name, "Animator :: no parameter named " + std::string(name) + " :: " + who);
        return -1;
    }
    auto type = controller_->parameters[static_cast<size_t>(p)].type;
    if (std::find(types.begin(), types.end(), type) == types.end()) {
        WarnOnce(name, "Animator :: parameter of another type: " + std::string(name) + " :: " + who);
        return -1;
    }
    return p;
}

void Animator::SetTrigger(std::string_view name) {
    if (int p = Param(name, {AnimatorParameterType::Trigger}); p >= 0) values_[static_cast<size_t>(p)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int p = Param(name, {AnimatorParameterType::Trigger}); p >= 0) values_[static_cast<size_t>(p)].b = false;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int p = Param(name, {AnimatorParameterType::Float}); p >= 0) values_[static_cast<size_t>(p)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    int p = Param(name, {AnimatorParameterType::Float});
    return p >= 0 ? values_[static_cast<size_t>(p)].f : 0.f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int p = Param(name, {AnimatorParameterType::Bool}); p >= 0) values_[static_cast<size_t>(p)].b = value;
}

// For a trigger this tells whether it is still waiting to be used.
bool Animator::GetBool(std::string_view name) const {
    int p = Param(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger});
    return p >= 0 && values_[static_cast<size_t>(p)].b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int p = Param(name, {AnimatorParameterType::Int}); p >= 0) values_[static_cast<size_t>(p)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    int p = Param(name, {AnimatorParameterType::Int});
    return p >= 0 ? values_[static_cast<size_t>(p)].i : 0;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

std::vector<AnimatorParameterInfo> Animator::parameters() const {
    std::vector<AnimatorParameterInfo> out;
    if (controller_)
        for (const auto& p : controller_->parameters) out.push_back({p.name, p.type});
    return out;
}

// Switches at once, whatever the transitions say, and restarts the state if it is already playing.
// Events at the entered time are left to the next Advance.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        Log::Warning("Animator :: no state named " + std::string(stateName) + " :: " +
                     (gameObject() ? gameObject()->name() : std::string()));
        return;
    }
    if (framesVersion_ != controller_->spritesVersion()) RefreshFrames();
    Enter(s, normalizedTime);
}

const std::string& Animator::CurrentStateName() const {
    if (!controller_ || state_ < 0) return kNoState;
    return controller_->states[static_cast<size_t>(state_)].name;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (!controller_ || state_ < 0) return info;
    const AnimatorState& s = controller_->states[static_cast<size_t>(state_)];
    int sp = speedParams_[static_cast<size_t>(state_)];
    info.name = s.name;
    info.normalizedTime = static_cast<float>(Normalized());
    info.length = s.length();
    info.loop = s.loop;
    // Leaves out the component's own speed, which Advance multiplies in as well.
    info.speed = s.speed * (sp >= 0 ? values_[static_cast<size_t>(sp)].f : 1.f);
    return info;
}

// Rebuilt only when a name or length differs from the controller's states, so the returned
// reference keeps its contents until such a change is met by a later call.
const std::vector<AnimatorClipInfo>& Animator::clips() const {
    static const std::vector<AnimatorState> kNoStates;
    const std::vector<AnimatorState>& states = controller_ ? controller_->states : kNoStates;
    bool same = clips_.size() == states.size();
    for (size_t i = 0; same && i < states.size(); ++i)
        same = clips_[i].name == states[i].name && clips_[i].length == states[i].length();
    if (!same) {
        clips_.clear();
        for (const auto& s : states) clips_.push_back({s.name, s.length()});
    }
    return clips_;
}

}  // namespace eng
