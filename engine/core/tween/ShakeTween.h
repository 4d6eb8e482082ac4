#pragma once
// A shake of a transform's local rotation: swings of decreasing (or constant) size about the
// rotation it had when the tween started, ending back on it.
#include <glm/glm.hpp>

#include "engine/core/tween/Tween.h"

namespace eng {

class Random;

// `strength` is the largest swing in degrees per axis; `vibrato` the swings per second;
// `randomness` (0 to 180 degrees) how far each swing's direction strays from straight back
// across; `fadeOut` shrinks the swings to nothing by the end. Directions come from `random`
// (the default source when null), so a seeded source repeats the same shake.
Tween DOShakeRotation(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                      float randomness = 45.f, bool fadeOut = true, Random* random = nullptr);
Tween DOShakeRotation(Transform& transform, float duration, float strength = 90.f, int vibrato = 10,
                      float randomness = 45.f, bool fadeOut = true, Random* random = nullptr);

}  // namespace eng
