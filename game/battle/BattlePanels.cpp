/*
 * Does nothing when called: the HUD and its canvas stay unchanged.
 */
#include "game/battle/BattlePanels.h"

#include "game/battle/GameUI.h"

namespace bb {

void BuildBattlePanels(GameUI&, eng::GameObject*) {}

}  // namespace bb
