#pragma once
// Tween shortcuts for materials. They target the material, so they die with it and
// Tweens::Kill(&material) stops them. Every mesh drawn with the material follows.
#include <string_view>

#include "engine/core/tween/Tween.h"
#include "engine/render/image/Color.h"

namespace eng {

class Material;

// A colour slot ("_Color", "_TintColor", ...) to `to`, alpha included; an unset slot starts white.
Tween DOMaterialColor(Material& material, std::string_view slot, const Color& to, float duration);
// The slot's alpha alone.
Tween DOMaterialFade(Material& material, std::string_view slot, float alpha, float duration);

}  // namespace eng
