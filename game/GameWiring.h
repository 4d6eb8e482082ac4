#pragma once
// The program's links between subsystems that none of them can make on its own: every hook a
// subsystem leaves open for the rest of the game is filled here, before the first scene (the
// app through InitGame; tests that run the game's scenes call it too). Links that belong to
// one battle are made with its scene, in game/battle/flow/BattleWiring.
//
// Left open on purpose, for parts of the game that do not exist yet:
// GameStatic::signInToPlayService (no sign-in service).
namespace bb {

void WireGame();

}  // namespace bb
