#pragma once
// The scenes the program can show.
#include "engine/core/World.h"

namespace app {

// A run opens on the home screen; --scene opens another directly.
inline constexpr const char* kFirstScene = "Home";

void RegisterScenes(eng::World& world);

}  // namespace app
