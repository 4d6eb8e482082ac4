/*
 * Links co_await inside a routine to the RoutineState the scheduler works from. Timed, fixed,
 * predicate and handle waits build a RoutineWait, which SuspendOn stores with the coroutine to
 * resume. An awaited child Routine instead shares its parent's state, so current points at the
 * innermost frame. Errors are kept and rethrown in the awaiting coroutine by await_resume.
 */
#include "engine/core/time/Routine.h"

#include "engine/core/base/Log.h"
#include "engine/core/scene/World.h"

namespace eng {

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A child that finished inside its parent's await_suspend returns there; one that finished
    // later hands control back through the scheduler's loop, so the stack never grows.
    if (p.runningInline || !p.parent || !p.state) return;
    p.state->current = p.parent;
    p.state->resumeNow = true;
}

// Runs the child at once, up to its first suspension. False means it already finished, so the
// parent carries on without suspending; true leaves the parent suspended until FinalAwaiter makes
// it current again.
bool Routine::await_suspend(Handle parent) {
    promise_type& child = handle_.promise();
    RoutineState* state = parent.promise().state;
    child.state = state;
    child.parent = parent;
    // Set before the resume: otherwise a child finishing at once would also raise resumeNow for a
    // parent still on the stack.
    child.runningInline = true;
    if (state) state->current = handle_;
    handle_.resume();
    child.runningInline = false;
    if (handle_.done()) {
        if (state) state->current = parent;
        return false;
    }
    return true;
}

// A finished child rests at its final suspend point, so its stored error is still readable here.
void Routine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Routine;
    w.other = state_;
    detail::SuspendOn(h, std::move(w));
}

void RoutineHandle::await_resume() const {
    if (state_ && state_->error) std::rethrow_exception(state_->error);
}

namespace detail {

void SuspendOn(Routine::Handle h, RoutineWait wait) {
    RoutineState* state = h.promise().state;
    if (!state) {
        Log::Error("Routine :: a wait was used outside a started routine");
        return;
    }
    state->wait = std::move(wait);
    state->current = h;
}

// Every wait records the frame it began in: none resumes in that same frame.
RoutineWait Timed(RoutineWait::Kind kind, double until) {
    RoutineWait w;
    w.kind = kind;
    w.until = until;
    w.frame = World::Current().time().frameCount;
    return w;
}

}  // namespace detail

void WaitFrame::await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, detail::Timed(RoutineWait::Kind::Frame, 0));
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    // The deadline is absolute: at time 12, a 0.5 second wait stores 12.5.
    detail::SuspendOn(h, detail::Timed(RoutineWait::Kind::ScaledTime, World::Current().time().time + seconds));
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h,
                      detail::Timed(RoutineWait::Kind::RealTime, World::Current().time().unscaledTime + seconds));
}

void WaitFixed::await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, detail::Timed(RoutineWait::Kind::Fixed, 0));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.ready = predicate;
    detail::SuspendOn(h, std::move(w));
}

void WaitFor::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    std::shared_ptr<AsyncOperation> op = operation;
    // The captured copy keeps the operation alive as long as the stored wait.
    w.ready = [op] { return op->isDone(); };
    detail::SuspendOn(h, std::move(w));
}

}  // namespace eng
