#pragma once
// Small helpers for actions that may be empty or must wait.
#include <functional>

#include "engine/core/time/Routine.h"

namespace bb {

class CommonUtil {
public:
    CommonUtil() = delete;
    using Action = std::function<void()>;

    // Runs the action when there is one.
    static void InvokeSafe(const Action& action);
    // Routines for a component to start (StartRoutine): the action after the next frame, or
    // after the given seconds of game time.
    static eng::Routine DelayOneFrame(Action action);
    static eng::Routine DelaySeconds(float seconds, Action action);
};

}  // namespace bb
