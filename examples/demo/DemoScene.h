#pragma once
// The engine kit on show: sprites, an animated singer, particles, text, a button, a song list.
#include "engine/core/scene/World.h"

namespace demo {

inline constexpr const char* kDemoScene = "Demo";

void RegisterDemoScene(eng::World& world);

}  // namespace demo
