#pragma once
// The player's health in a battle. Hits raise it, misses, wrong taps and opponent hits lower it;
// `onDie` is raised by every decrease that leaves it at 0 or less. The bar itself is a plain
// fill until the HUD issue draws its art.
#include "engine/core/Core.h"
#include "engine/core/Event.h"

namespace bb {

class HealthBar : public eng::Component {
public:
    float currentHealth = 30.f;
    float MAX_HEALTH = 30.f;
    eng::Event<> onDie;

    // Virtual operations in slot order.
    virtual void Increase(int n);
    virtual void UpdateBar();
    // As Decrease, clamped to [minimum, MAX_HEALTH]: a minimum above 0 cannot reach onDie.
    virtual void Decrease(float amount, int minimum);
    virtual void Decrease(float amount);

    // max = the stage's max health, DEFAULT_MAX_HEALTH when below 1, times the health boost;
    // the song starts at half of it.
    void Reset(int stageMaxHealth);
    void SetPlayerHealth(float value);
    // Share of the bar that is full, 0..1 (what the fill shows).
    float Fill() const { return MAX_HEALTH > 0.f ? currentHealth / MAX_HEALTH : 0.f; }
};

}  // namespace bb
