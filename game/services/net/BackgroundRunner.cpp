/*
 * Creates a new scene object for each call, so routines started here do not share a host.
 */
#include "game/services/net/BackgroundRunner.h"

#include <utility>

#include "game/state/scene/DelayedAction.h"

namespace bb {

eng::RoutineHandle BackgroundRunner::Run(eng::Routine routine) {
    auto* host = eng::GameObject::Create("BackgroundRunner")->AddComponent<RoutineHost>();
    return host->ProcessWork(std::move(routine));
}

}  // namespace bb
