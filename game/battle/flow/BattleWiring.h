#pragma once
// The battle scene's links, all made here: what the pieces around the controller may read of
// it (one view per battle), which of their events it answers, and the hooks the stage and the
// chart-event dispatcher leave for the battle in play. BattleScene::Build wires the scene it
// builds; the pieces of a stage are wired when the stage is ready. The links go when the battle
// goes; a piece that goes first takes its own events with it.
#include "game/battle/hud/BattleView.h"

namespace eng {
class GameObject;
}

namespace bb {

class GameController;
class GameUI;

// The view the pieces of `battle` read.
BattleViewPtr BattleViewOf(GameController& battle);

// The whole scene: the battle's own links, then the pieces of the HUD (with its panels) and
// of `others` (the lucky items; null: none).
void WireBattleScene(GameController& battle, GameUI& hud, eng::GameObject* others);

// The battle's own links: the hooks the stage and the chart events leave for the battle in
// play (taken over by the next battle's wiring), the app going to the background, and the
// pieces of every stage it loads.
void WireBattle(GameController& battle);

// Every piece on `root` and below it, shown or not: the HUD and its panels, health and time
// bars, health poses, scripted health, pressable props and lucky-item spawners. A piece is
// wired once however often it is met.
void WireBattlePieces(GameController& battle, eng::GameObject& root);

}  // namespace bb
