#include "game/battle/hud/GameUI.h"

#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/sdk/VideoPlayer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/HealthBar.h"
#include "game/battle/stage/MapData.h"
#include "game/music/AudioManager2.h"
#include "game/battle/hud/MusicTimeBar.h"
#include "game/screens/SettingController.h"
#include "game/services/AdsManager.h"
#include "game/state/LevelController.h"
#include "game/state/StringUtils.h"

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
    area->SetActive(false);
}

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

void SetVideoShown(GameController* battle, bool shown) {
    MapData* stage = battle ? battle->mapData.get() : nullptr;
    if (stage && stage->videoPlayer) stage->videoPlayer->gameObject()->SetActive(shown);
}

}  // namespace

void GameUI::Awake() { ApplySetting(); }

void GameUI::Start() {
    if (gButtonSkipTutorial) {
        LevelController* level = LevelController::ins.get();
        gButtonSkipTutorial->SetActive(level && level->currentSongId == 0 && level->gameMode == GameMode::StoryMode);
    }
    BindButtons();
}

void GameUI::BindButtons() {
    clicks_.clear();
    auto bind = [this](eng::Button* button, auto handler) {
        if (button) clicks_.push_back(button->onClick.SubscribeScoped(handler));
    };
    bind(buttonPause.get(), [this] { OnPauseButtonClick(); });
    bind(buttonPausePlay.get(), [this] { OnPauseScreenPlayButtonClick(); });
    bind(buttonPauseHome.get(), [this] { OnPauseScreenExitButtonClick(); });
    bind(gButtonSkip ? gButtonSkip->GetComponent<eng::Button>() : nullptr, [] {
        if (GameController* battle = GameController::THIS.get()) battle->SkipAnimation();
    });
}

// ---------------------------------------------------------------- count-down

void GameUI::StartGameCount() {
    ++countDownShown;
    if (countDown_.running()) StopRoutine(countDown_);
    countDown_ = StartRoutine(CountDownRoutine());
}

void GameUI::EndStartGameCount() {
    if (countDown_.running()) StopRoutine(countDown_);
    for (const auto& step : listCountDown) SetShown(step, false);
    SetShown(gStartGameCountDown, false);
}

eng::Routine GameUI::CountDownRoutine() {
    for (const auto& step : listCountDown) SetShown(step, false);
    SetShown(gStartGameCountDown, true);
    for (int i = 4; i >= 0; --i) {
        co_await eng::WaitSeconds{kCountDownStep};
        for (std::size_t k = 0; k < listCountDown.size(); ++k)
            SetShown(listCountDown[k], static_cast<int>(k) == i - 1);
        if (AudioManager2* sound = AudioManager2::Instance()) sound->PlaySFX("intro" + std::to_string(5 - i));
    }
    SetShown(gStartGameCountDown, false);
}

// ---------------------------------------------------------------- score line

void GameUI::UpdateScoreInfo() {
    GameController* battle = GameController::THIS.get();
    if (!battle || !textInfo) return;
    const Song* song = battle->currentSong.get();
    std::string line;
    line += song ? song->singer : "";
    line += " | ";
    line += song ? song->songName : "";
    line += " | Speed:x" + StringUtils::ShortDecimal(battle->GetSpeedRate(), 1);
    line += "\n Score:" + StringUtils::getNumberDot(battle->GetRunningScore());
    line += " | Misses:" + std::to_string(battle->missCount);
    line += " | Accuracy:" + StringUtils::ShortDecimal(battle->GetAccuracy(), 2) + "%";
    textInfo->setText(std::move(line));
}

// ---------------------------------------------------------------- which pieces show

void GameUI::ApplySetting() {
    for (const auto& piece : listStartGame) {
        if (!piece) continue;
        bool shown = true;
        if (piece->GetComponentInChildren<MusicTimeBar>(true))
            shown = SettingController::IsShowSongLengthStatus();
        else if (piece->GetComponentInChildren<HealthBar>(true))
            shown = SettingController::IsShowHUD();
        piece->SetActive(shown);
    }
    if (textInfo) {
        GameController* battle = GameController::THIS.get();
        textInfo->gameObject()->SetActive(SettingController::IsShowHUD() && !(battle && battle->isTwoDuelerMode));
    }
}

void GameUI::StartAnimation() {
    SetShown(gButtonSkip, true);
    for (const auto& piece : listStartGame) SetShown(piece, false);
    GameController* battle = GameController::THIS.get();
    if (battle) {
        HideTapArea(battle->tTapArea);
        HideTapArea(battle->tTapArea2);
    }
    SetVideoShown(battle, false);
}

void GameUI::EndAnimation() {
    SetShown(gButtonSkip, false);
    ApplySetting();
    GameController* battle = GameController::THIS.get();
    if (battle) {
        SlideInTapArea(battle->tTapArea, -kTapAreaSlideFrom);
        SlideInTapArea(battle->tTapArea2, kTapAreaSlideFrom);
    }
    SetVideoShown(battle, true);
    if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView(false);
}

// ---------------------------------------------------------------- pause

void GameUI::OnPauseButtonClick() {
    GameController* battle = GameController::THIS.get();
    if (!battle) return;
    battle->PauseGame();
    // A song that cannot be paused (over, lost, loading a scene) gets no pause panel.
    if (battle->gameState != GameState::PAUSE && battle->gameState != GameState::PAUSE_TUTORIAL) return;
    SetShown(gPausePanel, true);
    if (AdsManager* ads = AdsManager::ins.get()) ads->showBannerView(true);
}

void GameUI::OnPauseScreenPlayButtonClick() {
    SetShown(gPausePanel, false);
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

void GameUI::Update() {
    HandlePauseKeys();
    UpdatePanels();
}

void GameUI::HandlePauseKeys() {
    GameController* battle = GameController::THIS.get();
    if (!battle) return;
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
