/*
 * Plays a timeline of tweens and callbacks as one tween, and gives it a chainable handle. Builder
 * calls on the handle reach SequenceCore, which places entries by time and grows the total length;
 * this works only until the first move. From then on Render turns the sequence's own progress into
 * a timeline position, and Drive carries the nested tweens there and fires the callbacks it
 * passes. Nested tweens point back to their sequence by a plain pointer, which is cleared when the
 * sequence lets them go.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/tween/Tween.h"
#include "engine/core/tween/TweenManager.h"
#include "engine/core/tween/TweenPool.h"
#include "engine/core/scene/World.h"

namespace eng {
namespace detail {
namespace {

constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// A timeline of nested tweens and callbacks. Moving the timeline moves every nested tween to
// the matching time of its own; callbacks fire as their time is passed, either way.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(0, Ease::Linear) {}

    ~SequenceCore() override {
        // A handle may keep a nested tween alive longer than the sequence, so its plain pointer
        // back must not be left dangling.
        for (auto& e : entries_)
            if (e.tween) e.tween->parent_ = nullptr;
    }

    bool CanPlace(const char* what) const {
        if (killed_ || started_) {
            Log::Warning(std::string("Sequence refused ") + what + " because it has already " +
                         (killed_ ? "been killed" : "started"));
            return false;
        }
        return true;
    }

    void Place(double at, const std::shared_ptr<TweenCore>& tween) {
        if (!CanPlace("a tween")) return;
        if (!tween || tween->killed_ || tween->parent_ || tween->started_) {
            Log::Warning("Sequence refused a tween that is empty, killed, started or in another sequence");
            return;
        }
        // Climbs from this sequence to the outermost one. Placing any of them here would close a
        // ring of owners, and moving it would never end.
        for (const TweenCore* s = this; s; s = s->parent_) {
            if (s == tween.get()) {
                Log::Warning("Sequence refused to be placed inside itself");
                return;
            }
        }
        // An endless tween would make the sequence's length infinite, so it plays once.
        if (tween->loops_ < 0) tween->loops_ = 1;
        tween->parent_ = this;
        at = std::max(0.0, at);
        // The length counts the nested delay and loops: placed at 2 with delay 0.5 and two loops
        // of 1 second, the tween ends at 4.5.
        duration_ = std::max(duration_, at + tween->delay_ + tween->TotalDuration());
        lastPlaced_ = at;
        Insert(Entry{at, tween, nullptr});
    }

    void Append(const std::shared_ptr<TweenCore>& tween) { Place(duration_, tween); }
    // Runs beside the tween placed last. After appending A (1 s) and B (2 s), joining C starts it
    // at 1 with B, not at 3.
    void Join(const std::shared_ptr<TweenCore>& tween) { Place(lastPlaced_, tween); }

    void AppendInterval(double seconds) {
        if (CanPlace("an interval")) duration_ += std::max(0.0, seconds);
    }

    void PrependInterval(double seconds) {
        if (!CanPlace("an interval")) return;
        seconds = std::max(0.0, seconds);
        for (auto& e : entries_) e.at += seconds;
        lastPlaced_ += seconds;
        duration_ += seconds;
    }

    void InsertCallback(double at, TweenCallback fn) {
        if (!CanPlace("a callback") || !fn) return;
        at = std::max(0.0, at);
        duration_ = std::max(duration_, at);
        Insert(Entry{at, nullptr, std::move(fn)});
    }

    void AppendCallback(TweenCallback fn) { InsertCallback(duration_, std::move(fn)); }

    int KillTarget(const Object* target, bool complete) override {
        if (killed_) return 0;
        if (Targets(target)) {
            Kill(complete);
            return 1;
        }
        int killed = 0;
        // killed_ is checked at each step because a nested tween's kill callback may kill this
        // sequence.
        for (size_t i = 0; i < entries_.size() && !killed_; ++i)
            if (entries_[i].tween) killed += entries_[i].tween->KillTarget(target, complete);
        return killed;
    }

    void Release() override {
        TweenCore::Release();
        auto entries = std::move(entries_);
        entries_.clear();
        for (auto& e : entries) {
            if (!e.tween) continue;
            e.tween->parent_ = nullptr;
            e.tween->Release();
        }
    }

protected:
    bool Begin() override { return !TargetGone(); }

    void Render(int loop, double local, bool fire) override {
        float t = duration_ > 0 ? static_cast<float>(local / duration_) : (local < 0 ? 0.f : 1.f);
        if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1.f - t;
        // EaseAt may run backwards or leave the 0 to 1 range, so the timeline can reverse within a
        // loop or pass its ends. With length 4 and a linear ease, 1 second into an odd Yoyo loop
        // gives t = 0.75 and timeline position 3.
        Drive(duration_ * EaseAt(t), fire);
    }

    void FinishLoop(int loop, bool fire) override { Render(loop, duration_, fire); }

    void Rewind() override {
        // Latest first, so a value shared by several tweens ends on the earliest one's start.
        for (size_t i = entries_.size(); i-- > 0;) {
            TweenCore* tween = entries_[i].tween.get();
            if (tween && tween->started_) tween->ResetToStart();
            if (killed_) return;
        }
        timeline_ = kBeforeStart;
    }

    void KillNested() override {
        for (auto& e : entries_)
            if (e.tween) e.tween->Kill(false);
    }

private:
    struct Entry {
        double at;
        std::shared_ptr<TweenCore> tween;
        TweenCallback callback;
    };

    void Insert(Entry entry) {
        // Ordered by time; equal times keep the order they were placed in.
        auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.at,
                                   [](double t, const Entry& e) { return t < e.at; });
        entries_.insert(at, std::move(entry));
    }

    // Moves the inner timeline to `to`. Forward, entries run in time order; back, in reverse.
    void Drive(double to, bool fire) {
        const double from = timeline_;
        // Setters and callbacks can move or kill this sequence while the loop runs. Either one
        // makes this pass outdated, which a changed serial_ or a set killed_ shows, and it stops
        // at once.
        const unsigned serial = serial_;
        timeline_ = to;
        if (to >= from) {
            for (size_t i = 0; i < entries_.size(); ++i) {
                Entry& e = entries_[i];
                if (!e.tween) {
                    // The mark lies slightly early so that rounding can't delay a callback by a
                    // frame. Only one side is strict: a callback at 1 fires on the move from 0.9
                    // to 1, and not again on the move from 1 to 1.1.
                    double mark = e.at - kTimeEpsilon;
                    if (fire && from < mark && mark <= to && !Fire(e.callback, serial)) return;
                    continue;
                }
                TweenCore& tween = *e.tween;
                // A nested delay is counted here because MoveTo, unlike Advance, doesn't wait for
                // it.
                double begin = e.at + tween.delay_;
                // A completed tween isn't written again on the way forward, so it can't overwrite
                // a later one that drives the same value.
                if (tween.killed_ || tween.complete_ || to + kTimeEpsilon < begin) continue;
                tween.MoveTo(to - begin, fire);
                if (killed_ || serial_ != serial) return;
            }
        } else {
            for (size_t i = entries_.size(); i-- > 0;) {
                Entry& e = entries_[i];
                if (!e.tween) {
                    double mark = e.at + kTimeEpsilon;
                    if (fire && to <= mark && mark < from && !Fire(e.callback, serial)) return;
                    continue;
                }
                TweenCore& tween = *e.tween;
                if (tween.killed_ || !tween.started_) continue;
                double begin = e.at + tween.delay_;
                if (to + kTimeEpsilon < begin) {
                    // Back before it: at its start, to run again on the way forward.
                    if (tween.position_ > 0 || tween.complete_) tween.ResetToStart();
                } else {
                    double local = to - begin;
                    if (local >= tween.TotalDuration() && tween.complete_) continue;  // still wholly behind
                    tween.MoveTo(local, fire);
                }
                if (killed_ || serial_ != serial) return;
            }
        }
    }

    std::vector<Entry, TweenPoolAllocator<Entry>> entries_;
    double lastPlaced_ = 0;
    double timeline_ = kBeforeStart;  // before time 0, so callbacks at 0 fire on the first move
};

}  // namespace detail

// ---------------------------------------------------------------- Sequence handle

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : TweenControl(std::move(core)) {}

// The constructor takes a SequenceCore, which makes the cast valid. An empty handle gives null,
// and the builder calls then do nothing but return the handle.
detail::SequenceCore* Sequence::Editable() { return static_cast<detail::SequenceCore*>(core_.get()); }

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = Editable()) s->Append(tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = Editable()) s->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (auto* s = Editable()) s->Place(atTime, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Editable()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Editable()) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
    if (auto* s = Editable()) s->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, TweenCallback fn) {
    if (auto* s = Editable()) s->InsertCallback(atTime, std::move(fn));
    return *this;
}

namespace Tweens {

eng::Sequence Sequence() {
    auto core = std::allocate_shared<detail::SequenceCore>(detail::TweenPoolAllocator<detail::SequenceCore>());
    World::Current().GetSystem<TweenManager>().Add(core);
    return eng::Sequence(std::move(core));
}

void Reserve(int count) {
    // Made and killed at once: their blocks go back to the storage when the manager lets them go.
    std::vector<Tween> made;
    std::vector<eng::Sequence> sequences;
    made.reserve(static_cast<std::size_t>(std::max(0, count)) * 5);
    sequences.reserve(static_cast<std::size_t>(std::max(0, count)));
    auto move = [] { return To([] { return 0.f; }, [](float) {}, 1.f, 1.f); };
    // One loose tween for each value type, plus a sequence with two nested ones. All stay alive
    // until the loop ends, so none can take over another's block: a count of 10 needs 10
    // sequences, 50 loose tweens and 20 nested ones at once.
    for (int i = 0; i < count; ++i) {
        made.push_back(move());
        made.push_back(To([] { return 0; }, [](int) {}, 1, 1.f));
        made.push_back(To([] { return glm::vec2(0.f); }, [](glm::vec2) {}, glm::vec2(1.f), 1.f));
        made.push_back(To([] { return glm::vec3(0.f); }, [](glm::vec3) {}, glm::vec3(1.f), 1.f));
        made.push_back(To([] { return glm::vec4(0.f); }, [](glm::vec4) {}, glm::vec4(1.f), 1.f));
        sequences.push_back(Sequence());
        sequences.back().Append(move()).Append(move());
    }
    for (eng::Sequence& sequence : sequences) sequence.Kill();
    for (Tween& tween : made) tween.Kill();
}

}  // namespace Tweens

}  // namespace eng
