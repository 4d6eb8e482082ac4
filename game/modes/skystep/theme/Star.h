#pragma once
// A star on the track: the ball ("Player" tag) running into it collects it, leaving an effect
// that clears itself after a few seconds.
#include <memory>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace bb {

class ObjectTemplate;

class Star : public eng::Component {
public:
    static constexpr const char* kPlayerTag = "Player";
    static constexpr float kEffectLife = 3.f;  // seconds

    std::shared_ptr<const ObjectTemplate> collectedEffect;

    // An object came into the star's trigger.
    void OnTriggerEnter(eng::GameObject& other);

protected:
    void Awake() override;
    void Start() override;

private:
    // Listens to the trigger on its object; the collider may be added after the star.
    void ListenToTrigger();

    eng::ScopedSubscription trigger_;
    bool listening_ = false;
};

}  // namespace bb
