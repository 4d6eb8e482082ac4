/*
 * Restarts a ring each time it is enabled, as pooled rings are reused, and retires it by its own
 * elapsed time, not by the tweens' end.
 */
#include "game/modes/skystep/theme/RoundRingEffect.h"

#include "engine/render/sprites/RenderTweens.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/modes/skystep/track/Pool.h"

namespace bb {

eng::SpriteRenderer* RoundRingEffect::sprite() { return GetComponent<eng::SpriteRenderer>(); }

void RoundRingEffect::Init(Pool* fromPool, const eng::Color& color) {
    pool = fromPool;
    // Replaces the alpha too, so Init belongs right after the ring is enabled, before the fade has
    // advanced.
    if (eng::SpriteRenderer* s = sprite()) s->color = color;
}

void RoundRingEffect::OnEnable() {
    elapsed = 0.f;
    transform().setLocalScale(glm::vec3(0.f));
    scaleTween_ = eng::DOScale(transform(), kEndScale, time);
    if (eng::SpriteRenderer* s = sprite()) {
        // The previous use faded it to 0.
        s->color.a = 1.f;
        fadeTween_ = eng::DOFade(*s, 0.f, time);
    }
}

void RoundRingEffect::OnDisable() {
    // Back in the pool: the next use starts its own tweens.
    scaleTween_.Kill();
    fadeTween_.Kill();
}

void RoundRingEffect::Update() {
    elapsed += eng::Time::deltaTime();
    if (elapsed <= time) return;
    // A ring with no pool, or whose pool is gone, just switches itself off.
    if (Pool* home = pool.get())
        home->ReturnItem(gameObject(), false);
    else
        gameObject()->SetActive(false);
}

}  // namespace bb
