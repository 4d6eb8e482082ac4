/*
 * Runs the in-play half of the HUD: the count-down, the score line, the intro's skip button and
 * the pause panel. It keeps little state of its own, looking up the battle, level and ads
 * singletons on each call and skipping whichever is absent. Each frame Update handles the pause
 * keys first and then the end panels' keys, and both lead into the same handlers as the buttons.
 */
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
    // Strips trailing zeros, then a bare point: 97.50 becomes 97.5, and 100.00 becomes "100." and
    // then 100. The point stops the loop, so zeros of the whole part survive.
    int end = n;
    while (end > 0 && text[end - 1] == '0') --end;
    if (end > 0 && text[end - 1] == '.') --end;
    out.append(text, static_cast<std::size_t>(end));
}

void AppendInt(std::string& out, int value) {
    // An int needs at most 11 characters, as in -2147483648, so the conversion cannot run out of
    // room and its error code can be ignored.
    char text[16];
    auto [ptr, ec] = std::to_chars(text, text + sizeof text, value);
    (void)ec;
    out.append(text, ptr);
}

}  // namespace

void GameUI::Awake() {}
void GameUI::Start() {}

void GameUI::StartGameCount() {
    ++countDownShown;
    // An older count-down left running would hide the panel too early: restarted after 2 seconds,
    // it would vanish 0.5 seconds into the new one.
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
    if (!battle || !textInfo) return;
    LevelController* level = LevelController::ins.get();
    std::string line = "Score:";
    // Shows the level's stored score plus this battle's own, so a running total continues across
    // songs.
    AppendInt(line, (level ? level->currentScore : 0) + battle->score);
    line += " | Misses:";
    AppendInt(line, battle->missCount);
    line += " | Accuracy:";
    AppendAccuracy(line, battle->GetAccuracy());
    line += '%';
    if (textInfo->text() != line) textInfo->setText(line);
}

void GameUI::ApplySetting() {}

void GameUI::StartAnimation() {
    SetShown(gButtonSkip, true);
    if (GameController* battle = GameController::THIS.get()) {
        SetShown(battle->tTapArea, false);
        SetShown(battle->tTapArea2, false);
    }
}

void GameUI::EndAnimation() {
    SetShown(gButtonSkip, false);
    if (GameController* battle = GameController::THIS.get()) {
        SetShown(battle->tTapArea, true);
        SetShown(battle->tTapArea2, true);
    }
    if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView(false);
}

void GameUI::OnPauseButtonClick() {
    SetShown(gPausePanel, true);
    if (GameController* battle = GameController::THIS.get()) battle->PauseGame();
    if (AdsManager* ads = AdsManager::ins.get()) ads->showBannerView(true);
}

void GameUI::OnPauseScreenPlayButtonClick() {
    SetShown(gPausePanel, false);
    // Captures no battle and looks it up when called, because an ad may finish after the battle
    // has gone. The first callback resumes on false; on true, resuming is left to the last
    // callback.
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
    // Runs even when there is no battle to leave.
    if (LevelController* level = LevelController::ins.get()) level->ResetBoostEffect();
}

void GameUI::Update() {
    HandlePauseKeys();
    UpdatePanels();
}

void GameUI::HandlePauseKeys() {
    GameController* battle = GameController::THIS.get();
    if (!battle) return;
    // While an end panel is up, pausing is off, so one press of Enter or back cannot act on both
    // the pause panel and that panel.
    for (auto* panel : {&gGameResult, &gWeekClear, &gReplayScreen, &gReplayAutoScreen, &gGameOver})
        if (*panel && (*panel)->activeSelf()) return;
    const bool enter = eng::Input::GetKeyDown(SDLK_RETURN) || eng::Input::GetKeyDown(SDLK_SPACE);
    const bool back = eng::Input::backPressed();
    if (battle->gameState == GameState::PAUSE) {
        if (enter) OnPauseScreenPlayButtonClick();
        else if (back) OnPauseScreenExitButtonClick();
    } else if (back && (battle->isPlaying() || battle->isPreparing())) {
        OnPauseButtonClick();
    }
}

}  // namespace bb
