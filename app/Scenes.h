#pragma once
// The scenes the program can show.
#include "engine/core/scene/World.h"

namespace app {

// A run opens on the home screen; --scene opens another directly.
inline constexpr const char* kFirstScene = "Home";

void RegisterScenes(eng::World& world);

// True once a battle's stage is in place: the frame that ends now shows the battle.
bool IsBattleShown();

}  // namespace app
