#pragma once
// The ways out of a battle: home (after the main interstitial), the next song of the list (or
// the week-clear panel first), a replay, the previous song, and the game scene preloaded for
// them with its activation held until the interstitial or a boost offer lets it go.
#include <string>

#include "engine/core/Core.h"
#include "game/battle/flow/GameController.h"

namespace bb {

class BattleExits {
public:
    explicit BattleExits(GameController& battle) : battle_(battle) {}

    void GoToHome();
    eng::Routine GoToHomeCor();
    void OnBtnNextClick();
    void OnBtnClearWeekClick();
    void NextLevel();
    // Starts the next song; a story or event play keeps its running totals through it.
    eng::Routine NextSongCor(SongPtr next, GameMode mode, DifficultMode difficulty, bool isTryWeek);
    void ReplayLevel();
    void PreviousLevel();
    void StartLoadNextLevel();
    void NextLevelCorFinish();
    void ReloadScene();
    void replay();

private:
    eng::Routine ReloadSongCor();

    GameController& battle_;
    bool isLoadingNextScene_ = false;
};

}  // namespace bb
