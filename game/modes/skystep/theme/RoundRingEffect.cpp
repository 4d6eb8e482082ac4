#include "game/modes/skystep/theme/RoundRingEffect.h"

#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#if __has_include("game/modes/skystep/track/Pool.h")
#include "game/modes/skystep/track/Pool.h"
#define BB_RING_HAS_POOL 1
#endif

namespace bb {

eng::SpriteRenderer* RoundRingEffect::sprite() { return GetComponent<eng::SpriteRenderer>(); }

void RoundRingEffect::Init(Pool* fromPool, const eng::Color& color) {
    pool = fromPool;
    if (eng::SpriteRenderer* s = sprite()) s->color = color;
}

void RoundRingEffect::OnEnable() {
    elapsed = 0.f;
    transform().setLocalScale(glm::vec3(0.f));
    scaleTween_ = eng::DOScale(transform(), kEndScale, time);
    if (eng::SpriteRenderer* s = sprite()) {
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
#ifdef BB_RING_HAS_POOL
    if (pool) {
        pool->ReturnItem(gameObject(), false);
        return;
    }
#endif
    gameObject()->SetActive(false);
}

}  // namespace bb
