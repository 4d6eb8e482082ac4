/*
 * Shows the panels that end a song and turns key presses on them into battle calls. The result,
 * revival and game-over panels each ask the battle to start loading the next level as they appear,
 * so loading overlaps with the player's choice. UpdatePanels lets one visible panel at a time take
 * the keys, in a fixed order, which is why a panel must be hidden when another replaces it.
 */
#include "game/battle/GameUI.h"

#include "engine/input/Input.h"
#include "game/battle/GameController.h"
#include "game/battle/GameOverController.h"
#include "game/services/AdsManager.h"
#include "game/state/LevelController.h"

namespace bb {

namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void GameUI::HideAllPanels() {
    for (auto* panel : {&gGameResult, &gWeekClear, &gReplayScreen, &gReplayAutoScreen, &gGameOver})
        SetShown(*panel, false);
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
    // UpdatePanels tests the result panel first; left visible, it would keep taking Enter and week
    // clear would never react.
    SetShown(gGameResult, false);
    if (AdsManager* ads = AdsManager::ins.get()) ads->ShowAdsAndLoading(false);
}

void GameUI::ShowReplayScreen() {
    SetShown(gReplayScreen, true);
    if (GameController* battle = GameController::THIS.get()) battle->StartLoadNextLevel();
}

void GameUI::ShowGameOverScreen() {
    SetShown(gReplayScreen, false);
    SetShown(gReplayAutoScreen, false);
    SetShown(gGameOver, true);
    if (GameController* battle = GameController::THIS.get()) battle->StartLoadNextLevel();
}

void GameUI::ShowAdsRewardToRevival() {
    SetShown(gReplayScreen, false);
    GameController* battle = GameController::THIS.get();
    if (!battle) return;
    // Banks the score before Revival is called, so the total uses the value from before the
    // revival. Without a battle the offer is merely hidden.
    if (LevelController* level = LevelController::ins.get()) level->AddScore(battle->score);
    battle->Revival(false);
}

void GameUI::OnBtnReplayClick() {
    // Goes through the controller so that its press flag stops a second replay.
    if (gameOverController) gameOverController->OnBtnReplayClick();
}

void GameUI::OnBtnHomeClick() {
    if (GameController* battle = GameController::THIS.get()) battle->GoToHome();
}

void GameUI::UpdatePanels() {
    GameController* battle = GameController::THIS.get();
    if (!battle) return;
    const bool enter = eng::Input::GetKeyDown(SDLK_RETURN) || eng::Input::GetKeyDown(SDLK_SPACE);
    const bool back = eng::Input::backPressed();
    const bool replay = eng::Input::GetKeyDown(SDLK_r);
    auto shown = [](const eng::Ref<eng::GameObject>& p) { return p && p->activeSelf(); };
    if (shown(gGameResult)) {
        if (enter) battle->OnBtnNextClick();
        else if (replay) battle->ReplayLevel();
        else if (back) battle->GoToHome();
    } else if (shown(gWeekClear)) {
        if (enter) battle->OnBtnClearWeekClick();
    } else if (shown(gReplayScreen)) {
        if (enter) ShowAdsRewardToRevival();
        else if (back) {
            // Declining must hide the offer first, since its branch comes before game over and
            // would go on taking the keys.
            SetShown(gReplayScreen, false);
            battle->gameOver();
        }
    } else if (shown(gGameOver)) {
        if (enter || replay) OnBtnReplayClick();
        else if (back) OnBtnHomeClick();
    }
}

}  // namespace bb
