/*
 * Runs work later on engine routines, either a callback after a wait or a whole routine on a host
 * object that is destroyed afterwards.
 */
#include "game/state/scene/DelayedAction.h"

namespace bb {

eng::Routine DelayedAction::InvokeAfter(double seconds, std::function<void()> action) {
    co_await eng::WaitSeconds{seconds};
    if (action) action();
}

eng::RoutineHandle DelayedActionRunner::PlayAfterTime(double delay, std::function<void()> action) {
    return StartRoutine(DelayedAction::InvokeAfter(delay, std::move(action)));
}

eng::RoutineHandle RoutineHost::ProcessWork(eng::Routine routine) {
    return StartRoutine(DestroyWhenComplete(std::move(routine)));
}

eng::Routine RoutineHost::DestroyWhenComplete(eng::Routine routine) {
    try {
        co_await routine;
    } catch (const std::exception& e) {
        // The error is logged and goes no further, so the host object is still destroyed after
        // failed work.
        eng::Log::Error(std::string("RoutineHost :: work failed :: ") + e.what());
    }
    eng::Object::Destroy(gameObject());
}

}  // namespace bb
