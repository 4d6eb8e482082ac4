#pragma once
// The battle's heads-up display: the count-down before play, the score line, the pause button
// and panel, which HUD pieces are shown and the switching of the HUD around the intro and end
// animations (GameUI.cpp); and the panels that end a song: result, week clear, the revival
// offers and game over (GameUIPanels.cpp). The battle controller calls both halves and hands
// them what they show; what the player asks of the battle here is raised as an event.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "game/battle/hud/BattleView.h"

namespace eng {
class Animator;
class Button;
class Text;
}

namespace bb {

class GameOverController;

class GameUI : public eng::Component {
public:
    // ------------------------------------------------------------------ what it asks of the battle
    eng::Event<> onPauseClick;     // pause the song
    eng::Event<> onResumeClick;    // play on after the pause
    eng::Event<> onHomeClick;      // leave for the menus
    eng::Event<> onSkipClick;      // skip the stage's animations
    eng::Event<> onLoadNextLevel;  // start preparing the next scene
    eng::Event<> onAddPlayScore;   // the play's score joins the level's totals
    eng::Event<bool> onRevival;    // revive, with half health when true; the score so far is kept
    eng::Event<> onGiveUp;         // no revival: the song is lost
    eng::Event<> onReplay;         // the song again
    // What it reads of the battle: the state, the tap areas, the stage's video.
    BattleViewPtr battleView;

    // ------------------------------------------------------------------ HUD (GameUI.cpp)
    eng::Ref<eng::GameObject> gStartGameCountDown;
    std::vector<eng::Ref<eng::GameObject>> listCountDown;  // one per count-down step
    eng::Ref<eng::Text> textInfo;                          // the score line
    eng::Ref<eng::GameObject> gButtonSkip, gButtonSkipTutorial;
    std::vector<eng::Ref<eng::GameObject>> listStartGame;  // the in-play HUD pieces
    eng::Ref<eng::GameObject> gPausePanel;
    // Buttons bound to the handlers when the HUD starts (each optional): the pause button, the
    // pause panel's play and home buttons. gButtonSkip's own button skips the animations.
    eng::Ref<eng::Button> buttonPause, buttonPausePlay, buttonPauseHome;
    int countDownShown = 0;  // count-downs started
    // Seconds between the count-down's steps.
    static constexpr double kCountDownStep = 0.5;

    void StartGameCount();
    void EndStartGameCount();
    void UpdateScoreInfo(const ScoreLine& line);
    void ApplySetting();
    void StartAnimation();
    void EndAnimation();
    void OnPauseButtonClick();
    void OnPauseScreenPlayButtonClick();
    void OnPauseScreenExitButtonClick();

    // ------------------------------------------------------------------ panels (GameUIPanels.cpp)
    eng::Ref<eng::GameObject> gGameResult, gWeekClear, gGameOver, gReplayScreen, gReplayAutoScreen;
    eng::Ref<GameOverController> gameOverController;
    // The canvas the panels are on; the message box of a failed revival appears there.
    eng::Ref<eng::GameObject> panelCanvas;

    // Keys for a desktop player, made into each panel's eng::KeyFocus when the panels are built:
    // Enter presses the focused button (the first shown Main one until the arrows or Tab move
    // it), Escape the first shown Back one; R the first shown Replay one. A key does exactly
    // what a click on the screen would.
    enum class PanelKeyKind { Main, Replay, Back };  // Enter or Space, R, Escape or back
    struct PanelKey {
        eng::Ref<eng::GameObject> panel;
        PanelKeyKind kind = PanelKeyKind::Main;
        std::vector<eng::Ref<eng::Button>> buttons;
    };
    std::vector<PanelKey> panelKeys;

    void ShowResultScreen(const PlayResult& result);
    void ShowWeekClearScreen();
    // `stageAnimator`: the stage's own game-over animation; null keeps the panel's own art.
    void ShowGameOverScreen(eng::Animator* stageAnimator = nullptr);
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
    void BindButtons();
    eng::RoutineHandle countDown_;
    std::vector<eng::ScopedSubscription> clicks_;
    std::string scoreLineText_;  // the score line's text, rebuilt in place

    // ------------------------------------------------------------------ panels (GameUIPanels.cpp)
    // The panels' per-frame step (keys of the shown panel); called from Update.
    void UpdatePanels();
    bool revivalAdPending_ = false;  // the paid revival's advertisement is under way
};

}  // namespace bb
