#pragma once
// The battle's heads-up display as far as the controller reaches it: the count-down, the score
// line, the switching of the HUD around intro and end animations, and the result, week-clear,
// revival and game-over panels. These are plain placeholders until the HUD and panel issues
// build the real ones behind the same calls: each panel is an object with a line of text, and
// its buttons are keys (Enter goes on, R replays, Escape pauses, resumes or leaves).
#include <string>

#include "engine/core/Core.h"

namespace eng {
class Text;
}

namespace bb {

class GameController;

// The game-over panel's own controller; the battle reads whether replay was its way out.
class GameOverController : public eng::Component {
public:
    bool isReplayPress = false;
    int autoUseBoostKind = -1;  // what ShowBoostItemAutoUse offered, -1 none

    void OnBtnReplayClick();
    void ShowBoostItemAutoUse(int kind);
};

class GameUI : public eng::Component {
public:
    // The panels, each an object under the HUD, hidden until shown.
    eng::Ref<eng::GameObject> gStartGameCountDown, gGameResult, gWeekClear, gReplay, gGameOver, gButtonSkip;
    eng::Ref<GameOverController> gameOverController;
    std::string textInfo;  // the score line
    // Where the score line and the shown panel's text are drawn (optional).
    eng::Ref<eng::Text> scoreLabel, panelLabel;
    bool isAnimating = false;
    int countDownShown = 0;  // count-downs started (tests read it)

    void StartGameCount();
    void EndStartGameCount();
    void UpdateScoreInfo();
    void StartAnimation();
    void EndAnimation();
    void ShowResultScreen();
    void ShowWeekClearScreen();
    void ShowReplayScreen();
    void ShowGameOverScreen();
    void HideAllPanels();

    // The panel buttons as the scene wires them.
    void OnPauseButtonClick();
    void OnPauseScreenPlayButtonClick();
    void OnPauseScreenExitButtonClick();
    void OnRevivalTaken();  // the revival offer's accept: full health
    void OnRevivalSkipped();

protected:
    void Update() override;

private:
    // The panel on show, for the keys and the label; null when none is.
    eng::GameObject* ShownPanel() const;
    void HandlePanelKeys();
    void RefreshLabels();
    eng::Routine CountDownRoutine();
    std::string shownLine_;
    float nextLabelTime_ = 0.f;
    eng::RoutineHandle countDown_;
};

}  // namespace bb
