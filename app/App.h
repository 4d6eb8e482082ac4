#pragma once
// One run of the game: the back ends chosen for a window or headless, the scenes, the loop.
#include "app/AppOptions.h"

namespace app {

// Returns the process exit status.
int Run(const AppOptions& options);

}  // namespace app
