/*
 * Listens to the trigger collider on the star's object and, when the tagged ball enters it, spawns
 * the effect and destroys the star.
 */
#include "game/modes/skystep/theme/Star.h"

#include "engine/core/tween/Tween.h"
#include "engine/physics/Collider.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {

void Star::Awake() { ListenToTrigger(); }

// Second attempt, for a collider that was not there yet in Awake; listening_ makes it do nothing
// when the first one worked.
void Star::Start() { ListenToTrigger(); }

void Star::ListenToTrigger() {
    if (listening_) return;
    eng::Collider* trigger = GetComponent<eng::Collider>();
    if (!trigger) return;
    listening_ = true;
    trigger_ = trigger->onTriggerEnter.SubscribeScoped([this](eng::Collider& other) {
        if (other.gameObject()) OnTriggerEnter(*other.gameObject());
    });
}

void Star::OnTriggerEnter(eng::GameObject& other) {
    if (IsDestroyed() || other.tag != kPlayerTag) return;
    if (collectedEffect) {
        if (eng::GameObject* effect = collectedEffect->Instantiate()) {
            effect->transform().setPosition(transform().position());
            effect->transform().setEulerAngles({-90.f, 0.f, 0.f});
            eng::Ref<eng::GameObject> held = effect;
            // The callback holds its own reference to the effect instead of using the star, which
            // is destroyed just below, well before the 3 seconds pass.
            eng::Tweens::Sequence()
                .AppendInterval(kEffectLife)
                .AppendCallback([held] {
                    if (held) eng::Object::Destroy(held.get());
                })
                .SetTarget(effect);
        }
    }
    eng::Object::Destroy(gameObject());
}

}  // namespace bb
