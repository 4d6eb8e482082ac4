/*
 * Runs a tween's clock and applies its value. Advance waits out the delay and hands the new
 * position to MoveTo, which starts the tween on its first move, walks through the loop boundaries
 * passed, renders and fires callbacks; seeking and completing use the same MoveTo. Tweener is the
 * kind that drives one value through a getter and a setter. MakeTweener builds it and registers it
 * with the world's manager, and the transform functions add a target to it. A callback may kill or
 * move its own tween, so a move checks killed_ and serial_ before it goes on.
 */
#include "engine/core/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Transform.h"
#include "engine/core/tween/TweenManager.h"
#include "engine/core/tween/TweenPool.h"
#include "engine/core/scene/World.h"

namespace eng {
namespace detail {
namespace {

// Frame deltas are summed in double; a tween of exactly n frames must end on frame n.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// ---------------------------------------------------------------- TweenCore

TweenCore::TweenCore(double duration, Ease ease) : duration_(std::max(0.0, duration)), ease_(ease) {}

TweenCore::~TweenCore() = default;

void TweenCore::SetEase(Ease ease) {
    ease_ = ease;
    curve_ = nullptr;
}

void TweenCore::SetEase(EaseFunction curve) { curve_ = std::move(curve); }

void TweenCore::SetDelay(double seconds) {
    if (!started_) delay_ = std::max(0.0, seconds);
}

void TweenCore::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopType_ = type;
}

void TweenCore::SetTarget(Object* target) {
    target_ = target;
    targetLife_ = target ? target->life() : nullptr;
}

// The address alone isn't enough: a new object may be given the address of a destroyed one. The
// life record tells them apart.
bool TweenCore::Targets(const Object* target) const {
    return target && target_ == target && targetLife_ && targetLife_->alive;
}

float TweenCore::EaseAt(float t) const { return curve_ ? curve_(t) : Evaluate(ease_, t); }

double TweenCore::TotalDuration() const {
    if (duration_ <= 0) return 0;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return duration_ * loops_;
}

double TweenCore::elapsed(bool includeLoops) const {
    if (includeLoops || duration_ <= 0) return position_;
    // At position 2.5 with loops of 1 second, loop_ is 2 and the result 0.5. At the very end loop_
    // stays on the last loop, so the result is the full duration, not 0.
    return std::clamp(position_ - loop_ * duration_, 0.0, duration_);
}

double TweenCore::duration(bool includeLoops) const { return includeLoops ? TotalDuration() : duration_; }

// Runs the callback, if there is one, and tells the caller whether its move is still the current
// one. False means that the tween was killed or moved again, and the caller must return without
// touching its state.
bool TweenCore::Fire(TweenCallback& slot, unsigned serial) {
    if (slot) {
        // Moved out while it runs: the callback may set a new one in its place.
        TweenCallback fn = std::move(slot);
        slot = nullptr;
        fn();
        if (!slot) slot = std::move(fn);
    }
    return !killed_ && serial_ == serial;
}

void TweenCore::Advance(double dt) {
    if (killed_ || !playing_ || complete_) return;
    if (TargetGone()) {
        Kill(false);
        return;
    }
    if (!delayDone_) {
        delayElapsed_ += dt;
        if (delayElapsed_ + kTimeEpsilon < delay_) return;
        // The part of the step beyond the delay isn't lost: with delay 0.5, two steps of 0.3 leave
        // 0.1 to play.
        dt = std::max(0.0, delayElapsed_ - delay_);
        delayDone_ = true;
    }
    MoveTo(position_ + dt, true);
}

void TweenCore::MoveTo(double to, bool fire) {
    if (killed_) return;
    if (TargetGone()) {
        Kill(false);
        return;
    }
    // Each move takes a new number. A callback that moves the tween raises it again, which ends
    // the older move at its next check.
    const unsigned serial = ++serial_;
    if (!started_) {
        started_ = true;
        delayDone_ = true;
        if (!Begin()) {
            Kill(false);
            return;
        }
        if (fire && !Fire(callbacks.start, serial)) return;
    }

    const double total = TotalDuration();
    to = std::max(0.0, to);
    // Snaps a position within rounding error of the end onto it. An endless tween has an infinite
    // total, so it plays on.
    if (to + kTimeEpsilon >= total) to = total;
    const bool atEnd = to >= total;

    // Exact loop boundaries belong to the next loop; the very end belongs to the last one.
    int toLoop = 0;
    double toLocal = duration_;
    if (duration_ > 0) {
        if (atEnd) {
            toLoop = loops_ - 1;
        } else {
            // With loops of 1 second, 2.0 is the start of loop 2. 0.9999995 already counts as loop
            // 1, and the clamp turns its slightly negative local time into 0.
            toLoop = static_cast<int>(std::floor((to + kTimeEpsilon) / duration_));
            toLocal = std::clamp(to - toLoop * duration_, 0.0, duration_);
        }
    }

    const bool forward = to >= position_;
    const bool wasComplete = complete_;
    position_ = to;
    if (forward) {
        // A long step finishes each loop it passes in turn. From 0.5 to 2.2 with loops of 1
        // second, loops 0 and 1 are finished and reported before loop 2 is rendered at 0.2. Moving
        // back skips this and renders the new place directly.
        while (loop_ < toLoop) {
            FinishLoop(loop_, fire);
            if (killed_ || serial_ != serial) return;
            ++loop_;
            if (fire && !Fire(callbacks.stepComplete, serial)) return;
            // A Yoyo loop begins where the last one ended, so there is nothing to rewind.
            if (loopType_ != LoopType::Yoyo) {
                Rewind();
                if (killed_ || serial_ != serial) return;
            }
        }
    }
    loop_ = toLoop;
    Render(toLoop, toLocal, fire);
    if (killed_ || serial_ != serial) return;
    // Follows the position both ways, so seeking back from the end lets the tween play again.
    // wasComplete keeps the end callbacks from firing twice when a completed tween is moved to its
    // end again.
    complete_ = atEnd;
    if (fire && !Fire(callbacks.update, serial)) return;
    if (!complete_ || wasComplete) return;

    if (fire) {
        if (!Fire(callbacks.stepComplete, serial)) return;
        if (!Fire(callbacks.complete, serial)) return;
    }
    // A nested tween lives as long as its sequence.
    if (autoKill_ && !parent_) Kill(false);
}

void TweenCore::ResetToStart() {
    if (!started_ || killed_) return;
    if (TotalDuration() > 0) {
        MoveTo(0, false);
    } else {
        // A zero-length tween is at its end at time 0; going back means showing its start and
        // letting it run again.
        ++serial_;
        position_ = 0;
        loop_ = 0;
        complete_ = false;
        Render(0, kBeforeStart, false);
    }
    if (killed_) return;
    Rewind();
}

void TweenCore::Pause() {
    if (!parent_) playing_ = false;
}

void TweenCore::Play() {
    if (!parent_ && !killed_) playing_ = true;
}

void TweenCore::Restart() {
    if (killed_ || parent_) return;
    ResetToStart();
    if (killed_) return;
    complete_ = false;
    playing_ = true;
    // The delay is waited out again, but started_ stays set: the start callback doesn't fire a
    // second time, and a Tweener keeps the start value it first read.
    delayElapsed_ = 0;
    delayDone_ = false;
}

void TweenCore::Complete() {
    if (killed_ || parent_ || complete_ || std::isinf(TotalDuration())) return;
    MoveTo(TotalDuration(), true);
}

void TweenCore::Goto(double position, bool andPlay) {
    if (killed_ || parent_) return;
    // Seeking back is silent; seeking on runs the callbacks it passes, as playing would.
    bool forward = !started_ || position >= position_;
    playing_ = andPlay;
    MoveTo(position, forward);
}

void TweenCore::Kill(bool complete) {
    if (killed_) return;
    if (complete) {
        Complete();
        if (killed_) return;
    }
    // Set before anything else runs, so a second Kill from a nested tween or the kill callback
    // returns at once. The callback is moved out to run once, after the nested tweens are killed.
    killed_ = true;
    playing_ = false;
    KillNested();
    TweenCallback fn = std::move(callbacks.kill);
    callbacks.kill = nullptr;
    if (fn) fn();
}

int TweenCore::KillTarget(const Object* target, bool complete) {
    if (killed_ || !Targets(target)) return 0;
    Kill(complete);
    return 1;
}

void TweenCore::Release() {
    callbacks = Callbacks{};
    curve_ = nullptr;
}

void TweenCore::Abandon() {
    killed_ = true;
    playing_ = false;
    Release();
}

// ---------------------------------------------------------------- Tweener

namespace {

template <class T>
T Offset(const T& from, const T& change, float amount) {
    return from + change * amount;
}

// Integers round to the nearest instead of truncating, so 2.6 shows as 3. The sum is made in
// double because float can't hold every int above 2^24 exactly.
template <>
int Offset<int>(const int& from, const int& change, float amount) {
    return static_cast<int>(std::lround(static_cast<double>(from) + static_cast<double>(change) * amount));
}

// One value from a getter to an end value through a setter.
template <class T>
class Tweener final : public TweenCore {
public:
    Tweener(std::function<T()> getter, std::function<void(T)> setter, T endValue, double duration)
        : TweenCore(duration, Ease::OutQuad), getter_(std::move(getter)), setter_(std::move(setter)), given_(endValue) {}

    // Turns the tween round: with a value of 5 and 0 given, the value jumps to 0 now and later
    // runs to 5. Only the first call counts, as a second would read back the start value that the
    // first one applied.
    void SetFrom() override {
        if (from_ || started_ || TargetGone()) return;
        from_ = true;
        end_ = getter_();
        ApplyFrom();
    }

    void SetRelative(bool on) override {
        if (started_) return;
        relative_ = on;
        if (from_ && !TargetGone()) ApplyFrom();
    }

    void Release() override {
        TweenCore::Release();
        getter_ = nullptr;
        setter_ = nullptr;
    }

protected:
    // The start is read at the first move, not at creation, so the tween sets out from whatever
    // value is there by then. A relative one from 5 with 2 given ends at 7.
    bool Begin() override {
        if (TargetGone()) return false;
        if (!from_) {
            start_ = getter_();
            end_ = relative_ ? start_ + given_ : given_;
        }
        return true;
    }

    void Render(int loop, double local, bool) override {
        // A callback earlier in this move may have destroyed the target.
        if (TargetGone()) {
            Kill(false);
            return;
        }
        float t = duration_ > 0 ? static_cast<float>(local / duration_) : (local < 0 ? 0.f : 1.f);
        if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1.f - t;
        T change = end_ - start_;
        // Incremental shifts the start by one whole change per loop: from 0 to 10, halfway by
        // eased progress in loop 2, gives 20 + 5 = 25. Offset doesn't clamp, so eases that
        // overshoot go past the end value.
        T from = loopType_ == LoopType::Incremental ? Offset(start_, change, static_cast<float>(loop)) : start_;
        setter_(Offset(from, change, EaseAt(t)));
    }

private:
    void ApplyFrom() {
        start_ = relative_ ? end_ + given_ : given_;
        setter_(start_);
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T given_;
    T start_{};
    T end_{};
    bool from_ = false;
    bool relative_ = false;
};

}  // namespace

template <class T>
Tween MakeTweener(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    if (!getter || !setter) {
        Log::Warning("Tween couldn't be made because its getter or setter is empty");
        return {};
    }
    auto core = std::allocate_shared<Tweener<T>>(TweenPoolAllocator<Tweener<T>>(), std::move(getter), std::move(setter),
                                                 endValue, duration);
    World::Current().GetSystem<TweenManager>().Add(core);
    return Tween(std::move(core));
}

// The template's body is in this file, so only the types instantiated here link from others.
template Tween MakeTweener<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween MakeTweener<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween MakeTweener<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float);
template Tween MakeTweener<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float);
template Tween MakeTweener<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4, float);

}  // namespace detail

// ---------------------------------------------------------------- Tweens

namespace Tweens {

int Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return World::Current().GetSystem<TweenManager>().Kill(target, complete);
}

int KillAll(bool complete) { return World::Current().GetSystem<TweenManager>().KillAll(complete); }

}  // namespace Tweens

// ---------------------------------------------------------------- transform shortcuts

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The accessors run only while the target lives, so they may hold the transform's address.
template <class T, class Get, class Set>
Tween OnTransform(Transform& transform, Get get, Set set, const T& to, float duration) {
    Transform* t = &transform;
    // SetTarget ties the accessors to the game object: MoveTo checks it before they are called and
    // kills the tween once it is gone.
    return Tweens::To([t, get] { return get(*t); }, [t, set](T v) { set(*t, v); }, to, duration)
        .SetTarget(transform.gameObject());
}

}  // namespace

Tween DOMove(Transform& transform, const glm::vec3& to, float duration) {
    return OnTransform(
        transform, [](Transform& t) { return t.position(); }, [](Transform& t, glm::vec3 v) { t.setPosition(v); },
        to, duration);
}

// Reads the whole position at each step and replaces one axis, so tweens on other axes of the same
// transform can run at the same time. The other single-axis functions work alike.
Tween DOMoveX(Transform& transform, float to, float duration) {
    return OnTransform(
        transform, [](Transform& t) { return t.position().x; },
        [](Transform& t, float v) {
            glm::vec3 p = t.position();
            p.x = v;
            t.setPosition(p);
        },
        to, duration);
}

Tween DOMoveY(Transform& transform, float to, float duration) {
    return OnTransform(
        transform, [](Transform& t) { return t.position().y; },
        [](Transform& t, float v) {
            glm::vec3 p = t.position();
            p.y = v;
            t.setPosition(p);
        },
        to, duration);
}

Tween DOMoveZ(Transform& transform, float to, float duration) {
    return OnTransform(
        transform, [](Transform& t) { return t.position().z; },
        [](Transform& t, float v) {
            glm::vec3 p = t.position();
            p.z = v;
            t.setPosition(p);
        },
        to, duration);
}

Tween DOLocalMove(Transform& transform, const glm::vec3& to, float duration) {
    return OnTransform(
        transform, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, glm::vec3 v) { t.setLocalPosition(v); }, to, duration);
}

Tween DOLocalMoveX(Transform& transform, float to, float duration) {
    return OnTransform(
        transform, [](Transform& t) { return t.localPosition().x; },
        [](Transform& t, float v) {
            glm::vec3 p = t.localPosition();
            p.x = v;
            t.setLocalPosition(p);
        },
        to, duration);
}

Tween DOLocalMoveY(Transform& transform, float to, float duration) {
    return OnTransform(
        transform, [](Transform& t) { return t.localPosition().y; },
        [](Transform& t, float v) {
            glm::vec3 p = t.localPosition();
            p.y = v;
            t.setLocalPosition(p);
        },
        to, duration);
}

Tween DOScale(Transform& transform, const glm::vec3& to, float duration) {
    return OnTransform(
        transform, [](Transform& t) { return t.localScale(); }, [](Transform& t, glm::vec3 v) { t.setLocalScale(v); },
        to, duration);
}

Tween DOScale(Transform& transform, float to, float duration) { return DOScale(transform, glm::vec3(to), duration); }

// Each angle is blended as a plain number, without seeking the shorter way round: from 350 to 10
// turns back through 340 degrees.
Tween DOLocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    return OnTransform(
        transform, [](Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, glm::vec3 v) { t.setLocalEulerAngles(v); }, eulerDegrees, duration);
}

Tween DORotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    return OnTransform(
        transform, [](Transform& t) { return t.eulerAngles(); }, [](Transform& t, glm::vec3 v) { t.setEulerAngles(v); },
        eulerDegrees, duration);
}

Tween DOPunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    struct Punch {
        Transform* transform;
        glm::vec3 start{1.f};
        glm::vec3 punch;
        float halfSwings;
        float elasticity;
    };
    auto p = std::make_shared<Punch>(Punch{&transform, transform.localScale(), punch,
                                           static_cast<float>(std::max(1, vibrato)), std::clamp(elasticity, 0.f, 1.f)});
    // A 0-to-1 progress tween; its getter runs once, when the tween starts, which is exactly
    // when the scale to come back to must be read.
    return Tweens::To(
               [p] {
                   p->start = p->transform->localScale();
                   return 0.f;
               },
               [p](float progress) {
                   // vibrato counts half swings, so the sine is 0 again at the end. With 4 of
                   // them, progress 0.125 is the first peak and gives punch * 0.875.
                   float swing = std::sin(progress * kPi * p->halfSwings);
                   // Elasticity scales only the swings opposite to the punch; 0 leaves them out.
                   if (swing < 0) swing *= p->elasticity;
                   p->transform->setLocalScale(p->start + p->punch * (swing * (1.f - progress)));
               },
               1.f, duration)
        .SetEase(Ease::Linear)
        .SetTarget(transform.gameObject());
}

}  // namespace eng
