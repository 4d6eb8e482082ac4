/*
 * Passes the game-over panel's replay and boost choices on to the running battle.
 */
#include "game/battle/GameOverController.h"

#include "game/battle/GameController.h"

namespace bb {

void GameOverController::OnBtnReplayClick() {
    // Nothing here clears the flag, so repeated presses start one replay.
    if (isReplayPress) return;
    isReplayPress = true;
    if (GameController* battle = GameController::THIS.get()) {
        battle->StartLoadNextLevel();
        battle->ReplayLevel();
    }
}

void GameOverController::ShowBoostItemAutoUse(int kind) {
    autoUseBoostKind = kind;
    // Lets a pending scene load, if there is one, go ahead and activate.
    if (GameController* battle = GameController::THIS.get())
        if (battle->sceneLoadOperation) battle->sceneLoadOperation->allowSceneActivation = true;
}

}  // namespace bb
