#pragma once
// The battle's heads-up display: the count-down before play, the score line, the pause button
// and panel, which HUD pieces are shown and the switching of the HUD around the intro and end
// animations (GameUI.cpp); and the panels that end a song: result, week clear, the revival
// offers and game over (GameUIPanels.cpp). The battle controller calls both halves.
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace eng {
class Text;
}

namespace bb {

class GameController;
class GameOverController;

class GameUI : public eng::Component {
public:
    // ------------------------------------------------------------------ HUD (GameUI.cpp)
    eng::Ref<eng::GameObject> gStartGameCountDown;
    std::vector<eng::Ref<eng::GameObject>> listCountDown;  // one per count-down step
    eng::Ref<eng::Text> textInfo;                          // the score line
    eng::Ref<eng::GameObject> gButtonSkip, gButtonSkipTutorial;
    std::vector<eng::Ref<eng::GameObject>> listStartGame;  // the in-play HUD pieces
    eng::Ref<eng::GameObject> gPausePanel;
    int countDownShown = 0;  // count-downs started

    void StartGameCount();
    void EndStartGameCount();
    void UpdateScoreInfo();
    void ApplySetting();
    void StartAnimation();
    void EndAnimation();
    void OnPauseButtonClick();
    void OnPauseScreenPlayButtonClick();
    void OnPauseScreenExitButtonClick();

    // ------------------------------------------------------------------ panels (GameUIPanels.cpp)
    eng::Ref<eng::GameObject> gGameResult, gWeekClear, gGameOver, gReplayScreen, gReplayAutoScreen;
    eng::Ref<GameOverController> gameOverController;

    void ShowResultScreen();
    void ShowWeekClearScreen();
    void ShowGameOverScreen();
    void ShowReplayScreen();
    void ShowAdsRewardToRevival();
    void OnBtnReplayClick();
    void OnBtnHomeClick();
    void HideAllPanels();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // ------------------------------------------------------------------ HUD (GameUI.cpp)
    eng::Routine CountDownRoutine();
    void HandlePauseKeys();
    eng::RoutineHandle countDown_;

    // ------------------------------------------------------------------ panels (GameUIPanels.cpp)
    // The panels' per-frame step (keys of the shown panel); called from Update.
    void UpdatePanels();
};

}  // namespace bb
