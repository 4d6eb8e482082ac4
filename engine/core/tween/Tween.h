#pragma once
// Tweens: a value driven from where it is to an end value over time by an ease, alone or placed
// in a Sequence, advanced every frame by the world's TweenManager.
//
//   Tween t = DOMoveX(transform, 4.f, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.f, 0.5f).SetTarget(owner);
//
// Handles share their tween: keep one in a field and ask IsActive(). A default handle is empty
// and every call on it does nothing. A tween with a target dies with it: once the target is
// destroyed the tween is killed on its next update, without reading or writing the value again.
// Set options before the tween starts (and before placing it in a sequence).
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/tween/Ease.h"
#include "engine/core/scene/Object.h"

namespace eng {

class Sequence;
class Transform;

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // odd loops run backwards
    Incremental,  // every loop goes on from where the previous one ended (sequences restart)
};

using TweenCallback = std::function<void()>;

namespace detail {

class SequenceCore;

// The shared state behind Tween and Sequence handles; game code goes through the handles.
class TweenCore {
public:
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore();

    struct Callbacks {
        TweenCallback start, update, stepComplete, complete, kill;
    };
    Callbacks callbacks;

    // --- settings
    void SetEase(Ease ease);
    void SetEase(EaseFunction curve);
    void SetDelay(double seconds);
    void SetLoops(int count, LoopType type);
    void SetAutoKill(bool on) { autoKill_ = on; }
    void SetUnscaled(bool on) { unscaled_ = on; }
    void SetTarget(Object* target);
    virtual void SetFrom() {}
    virtual void SetRelative(bool) {}

    // --- control
    // One frame: the delay first, then the timeline. Top-level tweens only.
    void Advance(double dt);
    void Pause();
    void Play();
    void Restart();
    void Complete();
    void Kill(bool complete);
    void Goto(double position, bool andPlay);

    // --- state
    bool killed() const { return killed_; }
    bool playing() const { return !killed_ && playing_ && !complete_; }
    bool complete() const { return complete_; }
    bool nested() const { return parent_ != nullptr; }
    bool unscaled() const { return unscaled_; }
    double elapsed(bool includeLoops) const;
    double duration(bool includeLoops) const;
    bool Targets(const Object* target) const;

    // Kills this tween if it is on `target`, else the nested ones that are; returns how many.
    virtual int KillTarget(const Object* target, bool complete);
    // Drops the callbacks and accessors of a dead tween, so handles they capture are freed.
    virtual void Release();
    // Ends the tween without any callback: its world is going away.
    void Abandon();

protected:
    TweenCore(double duration, Ease ease);

    // Takes the start values; false when the target is gone.
    virtual bool Begin() = 0;
    // Shows time `local` (0 to one loop's duration) of loop `loop`; kBeforeStart shows the
    // start of a zero-length tween.
    virtual void Render(int loop, double local, bool fire) = 0;
    static constexpr double kBeforeStart = -1;
    // Runs the rest of a loop that is being left (sequences fire what it still holds).
    virtual void FinishLoop(int /*loop*/, bool /*fire*/) {}
    // Puts nested tweens back to their start before a loop runs again.
    virtual void Rewind() {}
    virtual void KillNested() {}

    // Moves to `position` on the whole timeline (loops included, delay excluded).
    void MoveTo(double position, bool fire);
    // Back to time 0 without callbacks, as if not yet reached: nested tweens run again.
    void ResetToStart();
    bool TargetGone() const { return targetLife_ && !targetLife_->alive; }
    float EaseAt(float t) const;
    double TotalDuration() const;
    // Runs a callback; false once the tween was killed or moved elsewhere during it.
    bool Fire(TweenCallback& slot, unsigned serial);

    double duration_ = 0;  // one loop
    double delay_ = 0;
    int loops_ = 1;        // -1: forever
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    EaseFunction curve_;
    bool autoKill_ = true;
    bool unscaled_ = false;
    Object* target_ = nullptr;  // compared, never followed
    std::shared_ptr<ObjectLife> targetLife_;

    bool killed_ = false;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool delayDone_ = false;
    double delayElapsed_ = 0;
    double position_ = 0;
    int loop_ = 0;
    unsigned serial_ = 0;  // bumped by every move, so a move can tell a callback moved the tween
    TweenCore* parent_ = nullptr;

    friend class SequenceCore;
};

template <class T>
inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, int> ||
                                   std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                                   std::is_same_v<T, glm::vec4>;

}  // namespace detail

// Options and control shared by Tween and Sequence; the options return the handle for chaining.
template <class Self>
class TweenControl {
public:
    Self& SetEase(Ease ease) { return Edit([&](detail::TweenCore& c) { c.SetEase(ease); }); }
    Self& SetEase(EaseFunction curve) {
        return Edit([&](detail::TweenCore& c) { c.SetEase(std::move(curve)); });
    }
    Self& SetDelay(float seconds) { return Edit([&](detail::TweenCore& c) { c.SetDelay(seconds); }); }
    // `count` -1 loops forever (a tween in a sequence plays once instead).
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Edit([&](detail::TweenCore& c) { c.SetLoops(count, type); });
    }
    // On by default: a finished tween is killed. Off, it stays complete and can be restarted.
    Self& SetAutoKill(bool autoKill = true) { return Edit([&](detail::TweenCore& c) { c.SetAutoKill(autoKill); }); }
    // Unscaled tweens run on real frame time, so they move while the time scale is 0.
    Self& SetUpdate(bool unscaled) { return Edit([&](detail::TweenCore& c) { c.SetUnscaled(unscaled); }); }
    Self& SetUnscaled() { return SetUpdate(true); }
    Self& SetTarget(Object* target) { return Edit([&](detail::TweenCore& c) { c.SetTarget(target); }); }

    Self& OnStart(TweenCallback fn) { return SetCallback(&detail::TweenCore::Callbacks::start, std::move(fn)); }
    Self& OnUpdate(TweenCallback fn) { return SetCallback(&detail::TweenCore::Callbacks::update, std::move(fn)); }
    Self& OnStepComplete(TweenCallback fn) {
        return SetCallback(&detail::TweenCore::Callbacks::stepComplete, std::move(fn));
    }
    Self& OnComplete(TweenCallback fn) { return SetCallback(&detail::TweenCore::Callbacks::complete, std::move(fn)); }
    Self& OnKill(TweenCallback fn) { return SetCallback(&detail::TweenCore::Callbacks::kill, std::move(fn)); }

    // Control of a top-level tween; a nested one follows its sequence and only takes Kill.
    void Pause() {
        if (auto c = core_) c->Pause();
    }
    void Play() {
        if (auto c = core_) c->Play();
    }
    // Back to the start (start values kept), through the delay again, playing.
    void Restart() {
        if (auto c = core_) c->Restart();
    }
    // Jumps to the end and fires OnComplete. Does nothing on infinite loops.
    void Complete() {
        if (auto c = core_) c->Complete();
    }
    void Kill(bool complete = false) {
        if (auto c = core_) c->Kill(complete);
    }
    // Seeks to `time` on the timeline (loops included, delay skipped); pauses unless `andPlay`.
    void Goto(float time, bool andPlay = false) {
        if (auto c = core_) c->Goto(time, andPlay);
    }

    float Elapsed(bool includeLoops = true) const {
        return core_ ? static_cast<float>(core_->elapsed(includeLoops)) : 0.f;
    }
    // Infinite loops give infinity.
    float Duration(bool includeLoops = true) const {
        return core_ ? static_cast<float>(core_->duration(includeLoops)) : 0.f;
    }
    // Not yet killed (complete tweens with auto-kill off are still active).
    bool IsActive() const { return core_ && !core_->killed(); }
    bool IsPlaying() const { return core_ && core_->playing(); }
    bool IsComplete() const { return core_ && core_->complete(); }

    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    TweenControl() = default;
    explicit TweenControl(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Self& self() { return static_cast<Self&>(*this); }
    // A dead tween takes no more options: a callback capturing its own handle would never be freed.
    template <class F>
    Self& Edit(F&& edit) {
        if (core_ && !core_->killed()) edit(*core_);
        return self();
    }
    Self& SetCallback(TweenCallback detail::TweenCore::Callbacks::*slot, TweenCallback fn) {
        if (core_ && !core_->killed()) core_->callbacks.*slot = std::move(fn);
        return self();
    }

    std::shared_ptr<detail::TweenCore> core_;
};

class Tween : public TweenControl<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenControl(std::move(core)) {}

    // Runs from the given value to the current one instead. The value jumps to the given one
    // at once, so a tween with a delay does not show its end value first.
    Tween& From() { return Edit([](detail::TweenCore& c) { c.SetFrom(); }); }
    // The given value is an offset from the start value.
    Tween& SetRelative(bool relative = true) {
        return Edit([&](detail::TweenCore& c) { c.SetRelative(relative); });
    }
};

// A timeline of tweens and callbacks. Tweens placed in it are driven by it alone. Its ease
// (Linear unless set) shapes its own timeline. Placing is refused once it has started.
class Sequence : public TweenControl<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // With the tween placed last (by Append, Join or Insert).
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Pushes everything placed so far later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback fn);
    Sequence& InsertCallback(float atTime, TweenCallback fn);

    // A sequence can be placed in another one.
    operator Tween() const { return Tween(core_); }  // NOLINT(google-explicit-constructor)

private:
    detail::SequenceCore* Editable();
};

namespace detail {
template <class T>
Tween MakeTweener(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
}

namespace Tweens {

// A tween from the getter's value (read when the tween starts) to `endValue`. The getter's
// type picks the value: float, int (rounded), glm::vec2, glm::vec3 or glm::vec4. Set a target
// with SetTarget whenever the accessors reach into an object.
template <class Getter, class Setter, class V>
Tween To(Getter getter, Setter setter, const V& endValue, float duration) {
    using T = std::remove_cvref_t<std::invoke_result_t<Getter&>>;
    static_assert(detail::kTweenable<T>, "tweens drive float, int, glm::vec2, glm::vec3 or glm::vec4 values");
    return detail::MakeTweener<T>(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)),
                                  static_cast<T>(endValue), duration);
}

// An empty sequence, playing from the next frame.
eng::Sequence Sequence();

// Kills every tween and sequence on `target`, nested ones included (a sequence on the target
// counts once, with everything in it). `complete` first sends top-level ones to their end.
int Kill(const Object* target, bool complete = false);
// Kills every top-level tween and sequence; returns how many.
int KillAll(bool complete = false);
// Room in the tweens' storage for `count` more moves of each value kind and as many sequences
// of two, made now (while a scene loads) so the ones made in play find their blocks waiting.
void Reserve(int count);

}  // namespace Tweens

// --- transform shortcuts; the target is the transform's game object. Rotations are in degrees.
Tween DOMove(Transform& transform, const glm::vec3& to, float duration);
Tween DOMoveX(Transform& transform, float to, float duration);
Tween DOMoveY(Transform& transform, float to, float duration);
Tween DOMoveZ(Transform& transform, float to, float duration);
Tween DOLocalMove(Transform& transform, const glm::vec3& to, float duration);
Tween DOLocalMoveX(Transform& transform, float to, float duration);
Tween DOLocalMoveY(Transform& transform, float to, float duration);
Tween DOScale(Transform& transform, const glm::vec3& to, float duration);
Tween DOScale(Transform& transform, float to, float duration);
Tween DOLocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
Tween DORotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
// Kicks the local scale by `punch` and shakes back to where it was, `vibrato` half-swings
// dying away; `elasticity` (0 to 1) is how far the swings go below the start. Linear by default.
Tween DOPunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.f);

}  // namespace eng
