#pragma once
// The scenes the program can show. Until the home screen exists, the first scene is a demo of
// the engine kit: sprites, an animated singer, particles, text, a button and a song list.
#include "engine/core/World.h"

namespace app {

inline constexpr const char* kFirstScene = "Home";

void RegisterScenes(eng::World& world);

}  // namespace app
