/*
 * Switches the panels that follow a finished or lost song and routes their buttons and the R key.
 * The Show methods turn whole panel objects on and off and raise events that ask the battle for
 * the next step. A paid revival passes through ad callbacks that share revivalAdPending_, so a
 * second request is ignored while one is open. Replay and home clicks go to the game-over panel's
 * controller when there is one, and otherwise to the HUD's own events.
 */
#include "game/battle/hud/GameUI.h"

#include "engine/input/Input.h"
#include "engine/render/animation/Animator.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/text/Text.h"
#include "game/battle/panels/GameOverController.h"
#include "game/battle/panels/ReplayGame.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/music/sound/AudioManager2.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/ui/AlphaLoading.h"
#include "game/state/common/AppConstants.h"
#include "game/state/ui/CommonPopup.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/storage/PlayerStats.h"

namespace bb {

namespace {

constexpr const char* kNoAdsTitle = "ERROR";
constexpr const char* kNoAdsMessage = "No ads found. Please check your network connection and try again!";

// An empty reference is skipped, so callers can list panels without testing each one.
void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Counts the parents too: a panel switched on inside a hidden one is not shown.
bool IsShown(const eng::Ref<eng::GameObject>& object) { return object && object->activeInHierarchy(); }

void StopMenuMusic() {
    if (AudioManager2* sound = eng::FindObjectOfType<AudioManager2>(true)) sound->StopBGM();
}

void EndOverlay() {
    for (AlphaLoading* overlay : eng::FindObjectsOfType<AlphaLoading>(true)) overlay->EndLoading(0.5f);
}

}  // namespace

void GameUI::HideAllPanels() {
    for (auto* panel : {&gGameResult, &gWeekClear, &gReplayScreen, &gReplayAutoScreen, &gGameOver})
        SetShown(*panel, false);
}

void GameUI::ShowResultScreen(const PlayResult& result) {
    // The panel writes its text as it opens: the play goes in first.
    if (VOXGameResult* panel = gGameResult ? gGameResult->GetComponent<VOXGameResult>() : nullptr)
        panel->playResult = result;
    SetShown(gGameResult, true);
    SetShown(gButtonSkip, false);
    for (auto& piece : listStartGame) SetShown(piece, false);
    if (battleView) {
        SetShown(battleView->TapArea(0), false);
        SetShown(battleView->TapArea(1), false);
    }
    onLoadNextLevel.Invoke();
}

void GameUI::ShowWeekClearScreen() {
    // The week's score shown must hold the song just finished.
    onAddPlayScore.Invoke();
    SetShown(gWeekClear, true);
    SetShown(gGameResult, false);
    if (AdsManager* ads = AdsManager::ins.get()) ads->ShowAdsAndLoading(false);
}

void GameUI::ShowGameOverScreen(eng::Animator* stageAnimator) {
    if (stageAnimator && gameOverController) gameOverController->UseStageAnimator(stageAnimator);
    SetShown(gReplayScreen, false);
    SetShown(gReplayAutoScreen, false);
    SetShown(gGameOver, true);
    // The text line may be one of the start pieces; it is left as it is while the others are
    // hidden. Without textInfo the pointer is null, and then each piece that exists is hidden.
    eng::GameObject* scoreLine = textInfo ? textInfo->gameObject() : nullptr;
    for (auto& piece : listStartGame)
        if (piece.get() != scoreLine) SetShown(piece, false);
    onLoadNextLevel.Invoke();
}

void GameUI::ShowReplayScreen() {
    // Raised before the offer is chosen, so the three ways out below have it in common.
    onLoadNextLevel.Invoke();
    // Shown first, flagged after: the offer reads the flag as it opens to know it is the free one.
    if (ReplayGame::IsLaunchFreeRevival()) {
        SetShown(gReplayScreen, true);
        PlayerStats::isFreeRevivalShown = true;
        return;
    }
    // A missing battle view counts as 0 seconds of play.
    if (ReplayGame::IsEarlyInSong(battleView ? battleView->SongTime() : 0.f)) {
        SetShown(gReplayScreen, true);
        PlayerStats::isFreeRevivalShown = true;
        return;
    }
    AdsManager* ads = AdsManager::ins.get();
    // The automatic offer needs its panel, dialog type 0, an ad service and an ad that is ready.
    // If one of these is missing, the offer with buttons opens instead: dialog type 1 with an ad
    // ready still gives gReplayScreen.
    const bool automatic =
        gReplayAutoScreen && AppConstants::REVIVAL_DIALOG_TYPE == 0 && ads && ads->IsRewardedInterstitialAdReady();
    SetShown(automatic ? gReplayAutoScreen : gReplayScreen, true);
}

void GameUI::ShowAdsRewardToRevival() {
    // A second tap during an open request does nothing, and without a battle there is nothing to
    // revive.
    if (revivalAdPending_ || !battleView || !battleView->HasBattle()) return;
    revivalAdPending_ = true;
    eng::Ref<GameUI> self(this);
    // Used when there is no ad service and when the service reports a failure. The flag is cleared
    // first so that another try gets past the guard above, and the overlay is ended even when the
    // HUD is gone.
    auto failed = [self] {
        GameUI* ui = self.get();
        if (ui) ui->revivalAdPending_ = false;
        EndOverlay();
        if (!ui) return;
        // The offer stays: the player may try again or give up.
        CommonPopup* popup = CommonPopup::ins.get();
        // An existing message box is reused; otherwise one is made under the panel canvas, or
        // under the HUD's own object when there is no canvas.
        if (!popup) popup = CommonPopup::Create(ui->panelCanvas ? ui->panelCanvas.get() : ui->gameObject());
        if (!popup) return;
        eng::Ref<CommonPopup> box(popup);
        popup->Show(kNoAdsTitle, kNoAdsMessage, "OK", [box] {
            if (box) box->Hide();
        }, false);
    };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        failed();
        return;
    }
    ads->ShowRewardedAd(
        [self] {
            GameUI* ui = self.get();
            if (!ui) return;
            // Both offers are hidden before the revival is raised, so the battle does not resume
            // under a panel. The false asks for full health.
            ui->revivalAdPending_ = false;
            SetShown(ui->gReplayScreen, false);
            SetShown(ui->gReplayAutoScreen, false);
            ui->onRevival.Invoke(false);
            EndOverlay();
            StopMenuMusic();
        },
        failed,
        [self] {
            // Unlike a failure, this ends in giving up: no message is shown and the offer is not
            // kept for another try.
            if (GameUI* ui = self.get()) {
                ui->revivalAdPending_ = false;
                ui->onGiveUp.Invoke();
            }
            EndOverlay();
        },
        true);
}

void GameUI::OnBtnReplayClick() {
    // The game-over panel keeps the one flag of the replay, whichever button was wired.
    if (GameOverController* panel = gameOverController.get()) {
        panel->OnBtnReplayClick();
        return;
    }
    // Reached only without a game-over controller. A replay then needs a battle, and one that is
    // not in PRE_GAME_OVER.
    if (!battleView || !battleView->HasBattle() || battleView->State() == GameState::PRE_GAME_OVER) return;
    onLoadNextLevel.Invoke();
    onReplay.Invoke();
}

void GameUI::OnBtnHomeClick() {
    if (GameOverController* panel = gameOverController.get()) {
        panel->OnBtnHomeClick();
        return;
    }
    onHomeClick.Invoke();
}

void GameUI::UpdatePanels() {
    // Enter, Escape and the arrows are the panels' own focus; R is the replay's shortcut.
    if (!eng::Input::GetKeyDown(SDLK_r)) return;
    // Applies the conditions of a real tap: a missing, hidden or disabled button returns false and
    // the search goes on to the next one.
    auto press = [](const eng::Ref<eng::Button>& button) {
        if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
        button->onClick.Invoke();
        return true;
    };
    // A message box over the panels takes the keys first.
    if (CommonPopup* popup = CommonPopup::ins.get(); popup && IsShown(popup->container)) return;
    // The first button that accepts the key ends the search, so one press of R gives at most one
    // replay even when several panels are listed.
    for (const PanelKey& key : panelKeys) {
        if (key.kind != PanelKeyKind::Replay || !IsShown(key.panel)) continue;
        for (const auto& button : key.buttons)
            if (press(button)) return;
    }
}

}  // namespace bb
