#pragma once
// Tween shortcuts for sprites and cameras. Colour and size tweens target the component, so they
// die with it and Tweens::Kill(&component) stops them; DOMove on a camera is the transform
// shortcut (its target is the camera's game object).
#include <glm/glm.hpp>

#include "engine/core/tween/Tween.h"
#include "engine/render/image/Color.h"

namespace eng {

class Camera;
class SpriteRenderer;

Tween DOColor(SpriteRenderer& renderer, const Color& to, float duration);
// The alpha alone.
Tween DOFade(SpriteRenderer& renderer, float alpha, float duration);
Tween DOOrthoSize(Camera& camera, float to, float duration);
Tween DOMove(Camera& camera, const glm::vec3& to, float duration);

}  // namespace eng
