#pragma once
// Running an action, or a routine, later.
#include <functional>

#include "engine/core/Core.h"
#include "game/state/scene/SingletonComponent.h"

namespace bb {

class DelayedAction {
public:
    // Waits the seconds in game time, then runs the action when there is one.
    // The caller starts the routine on one of its components.
    static eng::Routine InvokeAfter(double seconds, std::function<void()> action);
};

// The one kept runner that plays delayed actions for code with no component of its own.
class DelayedActionRunner : public SingletonComponent<DelayedActionRunner> {
public:
    eng::RoutineHandle PlayAfterTime(double delay, std::function<void()> action);
};

// A throw-away host: runs one routine, then destroys its own object.
class RoutineHost : public eng::Component {
public:
    eng::RoutineHandle ProcessWork(eng::Routine routine);

private:
    eng::Routine DestroyWhenComplete(eng::Routine routine);
};

}  // namespace bb
