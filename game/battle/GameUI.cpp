#include "game/battle/GameUI.h"

#include <charconv>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/battle/GameController.h"
#include "game/services/AdsManager.h"
#include "game/state/LevelController.h"

namespace bb {

namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Appends a value with at most two decimals in its shortest form: 100, 97.5, 68.75.
void AppendAccuracy(std::string& out, float accuracy) {
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%.2f", static_cast<double>(accuracy));
    int end = n;
    while (end > 0 && text[end - 1] == '0') --end;
    if (end > 0 && text[end - 1] == '.') --end;
    out.append(text, static_cast<std::size_t>(end));
}

void AppendInt(std::string& out, int value) {
    char text[16];
    auto [ptr, ec] = std::to_chars(text, text + sizeof text, value);
    (void)ec;
    out.append(text, ptr);
}

}  // namespace

// ---------------------------------------------------------------- game-over panel

void GameOverController::OnBtnReplayClick() {
    if (isReplayPress) return;
    isReplayPress = true;
    if (GameController* battle = GameController::THIS.get()) {
        battle->StartLoadNextLevel();
        battle->ReplayLevel();
    }
}

void GameOverController::ShowBoostItemAutoUse(int kind) {
    autoUseBoostKind = kind;
    // The boost offer is not built yet: go straight on to the replay.
    if (GameController* battle = GameController::THIS.get())
        if (battle->sceneLoadOperation) battle->sceneLoadOperation->allowSceneActivation = true;
}

// ---------------------------------------------------------------- HUD

void GameUI::StartGameCount() {
    ++countDownShown;
    if (countDown_.running()) StopRoutine(countDown_);
    countDown_ = StartRoutine(CountDownRoutine());
}

void GameUI::EndStartGameCount() {
    if (countDown_.running()) StopRoutine(countDown_);
    SetShown(gStartGameCountDown, false);
}

eng::Routine GameUI::CountDownRoutine() {
    SetShown(gStartGameCountDown, true);
    co_await eng::WaitSeconds{2.5};
    SetShown(gStartGameCountDown, false);
}

void GameUI::UpdateScoreInfo() {
    GameController* battle = GameController::THIS.get();
    if (!battle) return;
    LevelController* level = LevelController::ins.get();
    // Rewritten in place after every hit and miss: the line keeps its buffer.
    textInfo.clear();
    textInfo += "Score:";
    AppendInt(textInfo, (level ? level->currentScore : 0) + battle->score);
    textInfo += " | Misses:";
    AppendInt(textInfo, battle->missCount);
    textInfo += " | Accuracy:";
    AppendAccuracy(textInfo, battle->GetAccuracy());
    textInfo += '%';
}

void GameUI::StartAnimation() {
    isAnimating = true;
    SetShown(gButtonSkip, true);
    if (GameController* battle = GameController::THIS.get()) {
        SetShown(battle->tTapArea, false);
        SetShown(battle->tTapArea2, false);
    }
}

void GameUI::EndAnimation() {
    isAnimating = false;
    SetShown(gButtonSkip, false);
    if (GameController* battle = GameController::THIS.get()) {
        SetShown(battle->tTapArea, true);
        SetShown(battle->tTapArea2, true);
    }
    if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView(false);
}

void GameUI::HideAllPanels() {
    for (auto* panel : {&gGameResult, &gWeekClear, &gReplay, &gGameOver}) SetShown(*panel, false);
}

void GameUI::ShowResultScreen() {
    SetShown(gGameResult, true);
    SetShown(gButtonSkip, false);
    if (GameController* battle = GameController::THIS.get()) {
        SetShown(battle->tTapArea, false);
        SetShown(battle->tTapArea2, false);
        battle->StartLoadNextLevel();
    }
}

void GameUI::ShowWeekClearScreen() {
    SetShown(gWeekClear, true);
    SetShown(gGameResult, false);
    if (AdsManager* ads = AdsManager::ins.get()) ads->ShowAdsAndLoading(false);
}

void GameUI::ShowReplayScreen() {
    SetShown(gReplay, true);
    if (GameController* battle = GameController::THIS.get()) battle->StartLoadNextLevel();
}

void GameUI::ShowGameOverScreen() {
    SetShown(gReplay, false);
    SetShown(gGameOver, true);
    if (GameController* battle = GameController::THIS.get()) battle->StartLoadNextLevel();
}

void GameUI::OnPauseButtonClick() {
    if (GameController* battle = GameController::THIS.get()) battle->PauseGame();
    if (AdsManager* ads = AdsManager::ins.get()) ads->showBannerView(true);
}

void GameUI::OnPauseScreenPlayButtonClick() {
    auto resume = [] {
        if (GameController* battle = GameController::THIS.get()) battle->ResumeGame();
    };
    if (AdsManager* ads = AdsManager::ins.get()) {
        ads->ShowAdsAndLoading(
            true, [resume](bool shown) {
                if (!shown) resume();
            },
            resume);
        ads->hideBannerView(false);
    } else {
        resume();
    }
}

void GameUI::OnPauseScreenExitButtonClick() {
    if (GameController* battle = GameController::THIS.get()) battle->GoToHome();
    if (LevelController* level = LevelController::ins.get()) level->ResetBoostEffect();
}

void GameUI::OnRevivalTaken() {
    SetShown(gReplay, false);
    GameController* battle = GameController::THIS.get();
    if (!battle) return;
    if (LevelController* level = LevelController::ins.get()) level->AddScore(battle->score);
    battle->Revival(false);
}

void GameUI::OnRevivalSkipped() {
    SetShown(gReplay, false);
    if (GameController* battle = GameController::THIS.get()) battle->gameOver();
}

// ---------------------------------------------------------------- placeholder keys and labels

eng::GameObject* GameUI::ShownPanel() const {
    for (auto* panel : {&gGameResult, &gWeekClear, &gReplay, &gGameOver})
        if (*panel && (*panel)->activeSelf()) return panel->get();
    return nullptr;
}

void GameUI::Update() {
    HandlePanelKeys();
    RefreshLabels();
}

void GameUI::HandlePanelKeys() {
    GameController* battle = GameController::THIS.get();
    if (!battle) return;
    const bool enter = eng::Input::GetKeyDown(SDLK_RETURN) || eng::Input::GetKeyDown(SDLK_SPACE);
    const bool back = eng::Input::backPressed();
    const bool replay = eng::Input::GetKeyDown(SDLK_r);
    eng::GameObject* panel = ShownPanel();
    if (!panel) {
        if (battle->gameState == GameState::PAUSE) {
            if (enter) OnPauseScreenPlayButtonClick();
            else if (back) OnPauseScreenExitButtonClick();
        } else if (back && (battle->isPlaying() || battle->isPreparing())) {
            OnPauseButtonClick();
        }
        return;
    }
    if (panel == gGameResult.get()) {
        if (enter) battle->OnBtnNextClick();
        else if (replay) battle->ReplayLevel();
        else if (back) battle->GoToHome();
    } else if (panel == gWeekClear.get()) {
        if (enter) battle->OnBtnClearWeekClick();
    } else if (panel == gReplay.get()) {
        if (enter) OnRevivalTaken();
        else if (back) OnRevivalSkipped();
    } else if (panel == gGameOver.get()) {
        if ((enter || replay) && gameOverController) gameOverController->OnBtnReplayClick();
        else if (back) battle->GoToHome();
    }
}

void GameUI::RefreshLabels() {
    // Labels change their texture when their text does: a few times a second is plenty.
    if (eng::Time::unscaledTime() < nextLabelTime_) return;
    nextLabelTime_ = eng::Time::unscaledTime() + 0.25f;
    if (scoreLabel && scoreLabel->text() != textInfo) scoreLabel->setText(textInfo);
    if (!panelLabel) return;
    GameController* battle = GameController::THIS.get();
    const char* line = "";
    if (eng::GameObject* panel = ShownPanel()) {
        if (panel == gGameResult.get()) line = "Song clear!\nEnter: next song   R: replay   Esc: home";
        else if (panel == gWeekClear.get()) line = "Week clear!\nEnter: go on";
        else if (panel == gReplay.get()) line = "Out of health\nEnter: revive   Esc: give up";
        else if (panel == gGameOver.get()) line = "Game over\nEnter: replay   Esc: home";
    } else if (battle && battle->gameState == GameState::PAUSE) {
        line = "Paused\nEnter: play   Esc: home";
    } else if (gStartGameCountDown && gStartGameCountDown->activeSelf()) {
        line = "Ready?";
    }
    if (shownLine_ != line) {
        shownLine_ = line;
        panelLabel->setText(shownLine_);
    }
}

}  // namespace bb
