#pragma once
// The scenes the program can show.
#include "engine/core/World.h"

namespace app {

// The battle starts directly until the home screen exists.
inline constexpr const char* kFirstScene = "Game";
// The engine kit on show: sprites, an animated singer, particles, text, a button, a song list.
inline constexpr const char* kDemoScene = "Demo";

void RegisterScenes(eng::World& world);

}  // namespace app
