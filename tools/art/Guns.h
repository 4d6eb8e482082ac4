#pragma once
// A shooting-mode gun's atlas frames:
//   model   the gun seen from behind, barrel up; the grip sits at the bottom (the game's pivot
//           is 15% up the frame), the muzzle at the top centre, kGunMuzzleY pixels from the top
//   sight   the ring that rides on the tap line
//   spark   one particle of the shot
#include <vector>

#include "Atlas.h"
#include "Style.h"

namespace art {

constexpr int kGunWidth = 150;
constexpr int kGunHeight = 260;
constexpr int kGunMuzzleY = 14;

std::vector<Frame> DrawGunFrames(const GunStyle& style);

}  // namespace art
