/*
 * Builds tweens that read and write one field of a sprite or camera through a getter and setter
 * pair, each tied by SetTarget to the component whose address its lambdas hold.
 */
#include "engine/render/sprites/RenderTweens.h"

#include "engine/core/scene/Transform.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace eng {

// The accessors run only while their target lives, so holding the component's address is safe.

Tween DOColor(SpriteRenderer& renderer, const Color& to, float duration) {
    SpriteRenderer* r = &renderer;
    return Tweens::To([r] { return r->color; }, [r](glm::vec4 c) { r->color = c; }, to, duration).SetTarget(r);
}

Tween DOFade(SpriteRenderer& renderer, float alpha, float duration) {
    SpriteRenderer* r = &renderer;
    return Tweens::To([r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha, duration).SetTarget(r);
}

Tween DOOrthoSize(Camera& camera, float to, float duration) {
    Camera* c = &camera;
    return Tweens::To([c] { return c->orthographicSize; }, [c](float s) { c->orthographicSize = s; }, to, duration)
        .SetTarget(c);
}

// Picks the Transform overload, because the first argument is no longer a Camera; this function
// does not call itself.
Tween DOMove(Camera& camera, const glm::vec3& to, float duration) { return DOMove(camera.transform(), to, duration); }

}  // namespace eng
