#pragma once
// Runs a timed routine for code that has no component of its own: on a fresh scene object that
// removes itself when the routine ends.
#include "engine/core/Core.h"

namespace bb {

class BackgroundRunner {
public:
    static eng::RoutineHandle Run(eng::Routine routine);
};

}  // namespace bb
