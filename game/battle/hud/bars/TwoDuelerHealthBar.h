#pragma once
// The health bar of the two-player duel: one shared bar whose share is the first player's part
// (0..1), with each side's share written under it. The single-player operations do nothing:
// the duel sets the share itself after every hit and miss.
#include "engine/core/Core.h"
#include "game/battle/hud/bars/HealthBar.h"

namespace eng {
class Text;
}

namespace bb {

class TwoDuelerHealthBar : public HealthBar {
public:
    eng::Ref<eng::Text> txtOpponentHealth, txtPlayerHealth;

    void Increase(int) override {}
    void UpdateBar() override {}
    void Decrease(float, int) override {}
    void Decrease(float) override {}

    // The bar, the icons and the texts for the first player's share.
    void UpdateBar(float share);
    // Both shares with two decimals: the first player's rounded (ties to even), the other 1 minus it.
    void UpdateHealthText(float share);

protected:
    void Start() override;
};

}  // namespace bb
