#pragma once
// The first scene until the home screen exists: a calm backdrop that pulses on a beat.
#include "engine/core/World.h"

namespace app {

inline constexpr const char* kFirstScene = "Home";

struct ClearColor {
    unsigned char r, g, b;
};

void RegisterScenes(eng::World& world);
ClearColor CurrentClearColor();

}  // namespace app
