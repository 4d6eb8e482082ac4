#pragma once
// The scenes the program can show.
#include "engine/core/World.h"

namespace app {

// The battle starts directly until the home screen exists.
inline constexpr const char* kFirstScene = "Game";

void RegisterScenes(eng::World& world);

// True once a battle's stage is in place: the frame that ends now shows the battle.
bool IsBattleShown();

}  // namespace app
