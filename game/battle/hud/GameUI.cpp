/*
 * Runs the battle's overlay: the count-down, the score line, the pieces the settings show or hide,
 * and the pause panel. It reads the battle through battleView and asks for changes by raising its
 * click events, so the listeners do the actual pausing, resuming and leaving. Buttons and keys end
 * in the same pause handlers. StartAnimation and EndAnimation work as a pair: the first hides the
 * play pieces, tap areas and stage video, the second brings them back through the settings.
 */
#include "game/battle/hud/GameUI.h"

#include "engine/core/tween/Tween.h"
#include "engine/input/Input.h"
#include "engine/sdk/platform/VideoPlayer.h"
#include "engine/ui/input/KeyFocus.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/text/Text.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/stage/content/MapData.h"
#include "game/music/sound/AudioManager2.h"
#include "game/battle/hud/bars/MusicTimeBar.h"
#include "game/screens/SettingController.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/net/FpsCounter.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/common/StringUtils.h"

namespace bb {

namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Where a tap area slides in from after the animations: below the screen for the first,
// above it for the second.
constexpr float kTapAreaSlideFrom = 10.f;
constexpr float kTapAreaSlideSeconds = 0.5f;

void HideTapArea(const eng::Ref<eng::GameObject>& area) {
    if (!area) return;
    // A slide still under way lands first, so the area is hidden at its own height.
    eng::Tweens::Kill(area.get(), true);
    // Being inactive is also what lets SlideInTapArea run later, since it skips an area that is
    // still active.
    area->SetActive(false);
}

// The height the area has on entry is taken as its resting place: one at -3 with from = -10 jumps
// to -10 and eases back to -3. An active area is left alone, because a second call in mid-slide
// would take a passing height for the resting one.
void SlideInTapArea(const eng::Ref<eng::GameObject>& area, float from) {
    if (!area || area->activeSelf()) return;
    eng::Transform& t = area->transform();
    glm::vec3 p = t.localPosition();
    const float own = p.y;
    p.y = from;
    t.setLocalPosition(p);
    area->SetActive(true);
    eng::DOLocalMoveY(t, own, kTapAreaSlideSeconds).SetEase(eng::Ease::InOutBounce);
}

void SetVideoShown(const IBattleView* battle, bool shown) {
    MapData* stage = battle ? battle->Stage() : nullptr;
    if (stage && stage->videoPlayer) stage->videoPlayer->gameObject()->SetActive(shown);
}

}  // namespace

void GameUI::Awake() { ApplySetting(); }

void GameUI::Start() {
    if (gButtonSkipTutorial) {
        LevelController* level = LevelController::ins.get();
        // Offered just for song 0 of story mode; without a level controller the button is hidden.
        gButtonSkipTutorial->SetActive(level && level->currentSongId == 0 && level->gameMode == GameMode::StoryMode);
    }
    BindButtons();
}

void GameUI::BindButtons() {
    // The old subscriptions go first, so that binding again does not make one click run its
    // handler twice.
    clicks_.clear();
    auto bind = [this](eng::Button* button, auto handler) {
        if (button) clicks_.push_back(button->onClick.SubscribeScoped(handler));
    };
    bind(buttonPause.get(), [this] { OnPauseButtonClick(); });
    bind(buttonPausePlay.get(), [this] { OnPauseScreenPlayButtonClick(); });
    bind(buttonPauseHome.get(), [this] { OnPauseScreenExitButtonClick(); });
    bind(gButtonSkip ? gButtonSkip->GetComponent<eng::Button>() : nullptr, [this] { onSkipClick.Invoke(); });
}

// ---------------------------------------------------------------- count-down

void GameUI::StartGameCount() {
    ++countDownShown;
    // Two routines running together would switch the same steps on and off against each other.
    if (countDown_.running()) StopRoutine(countDown_);
    countDown_ = StartRoutine(CountDownRoutine());
}

// Stopping the routine leaves the steps and their frame as they stood, so both are hidden here by
// hand.
void GameUI::EndStartGameCount() {
    if (countDown_.running()) StopRoutine(countDown_);
    for (const auto& step : listCountDown) SetShown(step, false);
    SetShown(gStartGameCountDown, false);
}

eng::Routine GameUI::CountDownRoutine() {
    for (const auto& step : listCountDown) SetShown(step, false);
    SetShown(gStartGameCountDown, true);
    // Each pass waits, then leaves just step i - 1 showing. With i = 4 that is index 3 with sound
    // "intro1"; with i = 1, index 0 with "intro4". The last pass, i = 0, looks for index -1, which
    // matches nothing, so all steps go dark while "intro5" plays.
    for (int i = 4; i >= 0; --i) {
        co_await eng::WaitSeconds{kCountDownStep};
        for (std::size_t k = 0; k < listCountDown.size(); ++k)
            SetShown(listCountDown[k], static_cast<int>(k) == i - 1);
        if (AudioManager2* sound = AudioManager2::Instance()) sound->PlaySFX("intro" + std::to_string(5 - i));
    }
    SetShown(gStartGameCountDown, false);
}

// ---------------------------------------------------------------- score line

void GameUI::UpdateScoreInfo(const ScoreLine& info) {
    if (!textInfo) return;
    // Written into the same buffer each time: the line changes with every hit.
    std::string& line = scoreLineText_;
    line.clear();
    line.append(info.singer).append(" | ").append(info.songName);
    line.append(" | Speed:x").append(StringUtils::ShortDecimal(info.speedRate, 1));
    line.append("\n Score:").append(StringUtils::getNumberDot(info.runningScore));
    line.append(" | Misses:").append(std::to_string(info.misses));
    line.append(" | Accuracy:").append(StringUtils::ShortDecimal(info.accuracy, 2)).append("%");
    textInfo->setText(line);
}

// ---------------------------------------------------------------- which pieces show

void GameUI::ApplySetting() {
    for (const auto& piece : listStartGame) {
        if (!piece) continue;
        bool shown = true;
        // The time bar is tested first, so a piece holding both bars follows the song length
        // setting; a piece with neither is always shown.
        if (piece->GetComponentInChildren<MusicTimeBar>(true))
            shown = SettingController::IsShowSongLengthStatus();
        else if (piece->GetComponentInChildren<HealthBar>(true))
            shown = SettingController::IsShowHUD();
        piece->SetActive(shown);
    }
    if (textInfo) {
        const bool twoDuelers = battleView && battleView->IsTwoDuelerMode();
        textInfo->gameObject()->SetActive(SettingController::IsShowHUD() && !twoDuelers);
    }
    if (FpsCounter* fps = FpsCounter::ins.get()) fps->ShowFPS(SettingController::IsShowFPSStatus());
}

void GameUI::StartAnimation() {
    SetShown(gButtonSkip, true);
    for (const auto& piece : listStartGame) SetShown(piece, false);
    if (battleView) {
        HideTapArea(battleView->TapArea(0));
        HideTapArea(battleView->TapArea(1));
    }
    SetVideoShown(battleView.get(), false);
}

void GameUI::EndAnimation() {
    SetShown(gButtonSkip, false);
    // Goes through the settings instead of showing the whole list, so pieces the player has
    // switched off stay hidden.
    ApplySetting();
    if (battleView) {
        SlideInTapArea(battleView->TapArea(0), -kTapAreaSlideFrom);
        SlideInTapArea(battleView->TapArea(1), kTapAreaSlideFrom);
    }
    SetVideoShown(battleView.get(), true);
    if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView(false);
}

// ---------------------------------------------------------------- pause

void GameUI::OnPauseButtonClick() {
    // A listener has to change the state before Invoke returns, because the state read next
    // decides whether the panel opens. Without a view it counts as PREPARING and the panel stays
    // shut.
    onPauseClick.Invoke();
    // A song that cannot be paused (over, lost, loading a scene) gets no pause panel.
    const GameState state = battleView ? battleView->State() : GameState::PREPARING;
    if (state != GameState::PAUSE && state != GameState::PAUSE_TUTORIAL) return;
    SetShown(gPausePanel, true);
    if (AdsManager* ads = AdsManager::ins.get()) ads->showBannerView(true);
}

void GameUI::OnPauseScreenPlayButtonClick() {
    SetShown(gPausePanel, false);
    // The ad callbacks can run after this UI is gone, so they hold a Ref and check it instead of
    // capturing this.
    eng::Ref<GameUI> self(this);
    auto resume = [self] {
        if (GameUI* ui = self.get()) ui->onResumeClick.Invoke();
    };
    if (AdsManager* ads = AdsManager::ins.get()) {
        ads->ShowAdsAndLoading(
            true, [resume](bool shown) {
                // Resumes here just when no ad was shown; otherwise resuming is left to the last
                // callback.
                if (!shown) resume();
            },
            resume);
        ads->hideBannerView(false);
    } else {
        resume();
    }
}

void GameUI::OnPauseScreenExitButtonClick() {
    onHomeClick.Invoke();
    if (LevelController* level = LevelController::ins.get()) level->ResetBoostEffect();
}

void GameUI::Update() {
    HandlePauseKeys();
    UpdatePanels();
}

void GameUI::HandlePauseKeys() {
    const IBattleView* battle = battleView.get();
    if (!battle || !battle->HasBattle()) return;
    // A shown panel (the pause panel, the settings over it) answers its own keys.
    if (eng::KeyFocus::KeysTaken()) return;
    for (auto* panel : {&gGameResult, &gWeekClear, &gReplayScreen, &gReplayAutoScreen, &gGameOver})
        if (*panel && (*panel)->activeSelf()) return;
    // A panel with keys of its own (the settings over the pause panel) takes them.
    for (const PanelKey& key : panelKeys)
        if (key.panel && key.panel->activeInHierarchy()) return;
    const bool enter = eng::Input::GetKeyDown(SDLK_RETURN) || eng::Input::GetKeyDown(SDLK_SPACE);
    const bool back = eng::Input::backPressed();
    // While paused, Enter or Space resumes and wins over a back press in the same frame; back
    // leaves for home instead of closing the panel. PAUSE_TUTORIAL matches neither branch, so
    // these keys do nothing in it.
    if (battle->State() == GameState::PAUSE) {
        if (enter) OnPauseScreenPlayButtonClick();
        else if (back) OnPauseScreenExitButtonClick();
    } else if (back && (battle->IsPlaying() || battle->IsPreparing())) {
        OnPauseButtonClick();
    }
}

}  // namespace bb
