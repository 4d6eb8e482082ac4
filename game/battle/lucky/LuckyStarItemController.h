#pragma once
// The lucky-star spawner: the lower the player's health, the likelier a star.
#include "game/battle/lucky/LuckyItemController.h"

namespace bb {

class LuckyStarItemController : public LuckyItemController {
public:
    int percentHp1 = 60;  // health percentages between the three chances
    int percentHp2 = 30;
    int probability_hp1 = 2;   // percent, health above percentHp1
    int probability_hp2 = 5;   // above percentHp2
    int probability_hp3 = 10;  // the rest

    // By the battle's health bar; 0 without a battle or a bar.
    int probabilityActive() override;
};

}  // namespace bb
