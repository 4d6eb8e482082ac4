#pragma once
// The ring that spreads from a landing: from nothing to 7 times its size while it fades out,
// then back to the pool it came from.
#include "engine/core/Core.h"
#include "engine/core/tween/Tween.h"
#include "engine/render/image/Color.h"

namespace eng {
class SpriteRenderer;
}

namespace bb {

class Pool;

class RoundRingEffect : public eng::Component {
public:
    float time = 3.f;  // life of a ring, seconds
    eng::Ref<Pool> pool;
    float elapsed = 0.f;

    static constexpr float kEndScale = 7.f;

    // Keeps the pool the ring goes back to and colours its sprite.
    void Init(Pool* fromPool, const eng::Color& color);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    eng::SpriteRenderer* sprite();

    eng::Tween scaleTween_;
    eng::Tween fadeTween_;
};

}  // namespace bb
