#pragma once
// Small pictures drawn in code for the demo scene, so it needs no built content.
#include <memory>

#include "engine/render/image/Color.h"
#include "engine/render/sprites/Sprite.h"

namespace demo {

// An arrow pointing along lane 0 left, 1 down, 2 up, 3 right.
std::shared_ptr<eng::Sprite> MakeArrowSprite(int lane, int size, const eng::Color& fill);
// A round face with eyes; `mouth` 0 closed .. 1 wide open, for a singing loop.
std::shared_ptr<eng::Sprite> MakeSingerSprite(int size, const eng::Color& skin, float mouth);
std::shared_ptr<eng::Sprite> MakeDotSprite(int size);

}  // namespace demo
