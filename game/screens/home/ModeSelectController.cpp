/*
 * Drives the mode-select screen: clicks and keys end in a scene load, in a panel over the screen
 * or in the start of a story week. Each frame Update gives the keys to one layer only, testing the
 * layers from the topmost down to the mode buttons. The story buttons set the note direction on
 * the shared LevelController and then show the week picker, whose Play and rewarded-ad paths meet
 * in StartWeek. Once a week or a free-play list is on its way, isStarting makes further Play and
 * free-play presses do nothing.
 */
#include "game/services/backend/FrcUpdt.h"
#include "game/screens/home/ModeSelectController.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/ui/input/KeyFocus.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/ui/UI.h"
#include "game/music/sound/AudioManager2.h"
#include "game/progression/events/EventScenes.h"
#include "game/screens/home/SelectMode.h"
#include "game/screens/select/SelectPanels.h"
#include "game/screens/week/WeekSelect.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/ui/SceneLoading.h"
#include "game/state/ui/ToastManager.h"
#include "game/progression/screens/AchievementCenterController.h"

namespace bb {
namespace {

void StopMusic() {
    if (AudioManager2* sound = eng::FindObjectOfType<AudioManager2>(true)) sound->StopBGM();
}

void Toast(const std::string& text) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text);
}

bool EnterPressed() {
    return eng::Input::GetKeyDown(SDLK_RETURN) || eng::Input::GetKeyDown(SDLK_KP_ENTER) ||
           eng::Input::GetKeyDown(SDLK_SPACE);
}

}  // namespace

void ModeSelectController::Start() {
    if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
    // The forced-update check, again on every visit.
    eng::GameObject::Create("FrcUpdt")->AddComponent<FrcUpdt>();
    if (gCharacterButton) gCharacterButton->SetActive(AppConstants::SHOW_CHARACTER_SELECT > 0);
    // The shared level state can still hold the mode of another list the player came back from. It
    // is set to story mode here and the song list updated to match; if it is story mode already,
    // the update is skipped.
    if (LevelController* level = LevelController::ins.get(); level && level->gameMode != GameMode::StoryMode) {
        level->gameMode = GameMode::StoryMode;
        level->UpdateListSong();
    }
    // A step of zero keeps the focus where it is but draws its mark. It has to follow the
    // character button's SetActive above, because MoveFocus counts only active buttons.
    MoveFocus(0);
}

void ModeSelectController::Update() {
    // A panel over the screen (a warning, the settings) answers the keys itself.
    if (eng::KeyFocus::KeysTaken()) return;
    // The achievement list over the screen: the keys belong to it, Escape closes it.
    if (achievementCenter && achievementCenter->gameObject()->activeInHierarchy()) {
        if (eng::Input::backPressed()) achievementCenter->Hide();
        // Returns even when no key was pressed, so arrows and Enter never reach the buttons
        // underneath.
        return;
    }
    if (selectPanels && selectPanels->IsOpen()) {
        // Left and Right go through the kinds' tabs, wrapping.
        const int step = eng::Input::GetKeyDown(SDLK_RIGHT) ? 1 : eng::Input::GetKeyDown(SDLK_LEFT) ? -1 : 0;
        // Escape wins over an arrow pressed in the same frame. Left on kind 0 gives -1, and the
        // remainder of -1 stays negative in C++; adding kKinds turns it into kKinds - 1, the last
        // tab.
        if (eng::Input::backPressed())
            selectPanels->CloseAll();
        else if (step != 0)
            selectPanels->Show(((selectPanels->openKind + step) % SelectPanels::kKinds + SelectPanels::kKinds) %
                               SelectPanels::kKinds);
        return;
    }
    if (IsWeekSelectShown()) {
        WeekKeys();
        return;
    }
    if (eng::Input::backPressed()) {
        OnClickHome();
    } else if (eng::Input::GetKeyDown(SDLK_UP)) {
        MoveFocus(-1);
    } else if (eng::Input::GetKeyDown(SDLK_DOWN)) {
        MoveFocus(1);
    } else if (eng::Input::GetKeyDown(SDLK_LEFT)) {
        if (selectMode) selectMode->PreviousMode();
    } else if (eng::Input::GetKeyDown(SDLK_RIGHT)) {
        if (selectMode) selectMode->NextMode();
    } else if (EnterPressed()) {
        // The bound test below covers a screen without buttons, where focusIndex is still 0.
        const auto index = static_cast<std::size_t>(focusIndex);
        // What the button does now: a locked mode's button shows its warning instead.
        if (index < menuButtons.size() && menuButtons[index]) menuButtons[index]->onClick.Invoke();
    }
}

// Update calls this only after IsWeekSelectShown, which is why weekSelect is used without a null
// test.
void ModeSelectController::WeekKeys() {
    eng::Button* tryButton = btnTryWeek.get();
    // The try button is a child of the lock notice, so its own active flag is not enough: it
    // counts as shown only while its parents are active too.
    const bool tryShown = tryButton && tryButton->gameObject()->activeInHierarchy();
    if (eng::Input::backPressed()) {
        CloseWeekSelect();
    } else if (eng::Input::GetKeyDown(SDLK_LEFT) || eng::Input::GetKeyDown(SDLK_UP)) {
        weekSelect->PrevWeek();
        // The next week may not be locked, so the mark is dropped and Tab must be pressed again.
        isTryWeekFocused = false;
    } else if (eng::Input::GetKeyDown(SDLK_RIGHT) || eng::Input::GetKeyDown(SDLK_DOWN)) {
        weekSelect->NextWeek();
        isTryWeekFocused = false;
    } else if (eng::Input::GetKeyDown(SDLK_TAB)) {
        isTryWeekFocused = tryShown && !isTryWeekFocused;
    } else if (EnterPressed()) {
        // Enter is Play's; on a locked week it tries the week only once Tab marked the button.
        if (isTryWeekFocused && tryShown)
            tryButton->onClick.Invoke();
        else
            OnClickStartStoryMode();
    }
    // The flag can stay true while the try button is hidden, so the rim needs both. Comparing with
    // activeSelf limits SetActive to real changes.
    const bool marked = isTryWeekFocused && tryShown;
    if (eng::GameObject* mark = tryWeekMark.get(); mark && mark->activeSelf() != marked) mark->SetActive(marked);
}

// Steps through the visible buttons only and wraps at both ends. With buttons 0, 1 and 3 visible
// and the focus on 3, a step of 1 gives position (2 + 1) % 3 = 0, button 0; from there a step of
// -1 gives (-1 % 3 + 3) % 3 = 2, button 3 again.
void ModeSelectController::MoveFocus(int by) {
    std::vector<int> shown;
    for (std::size_t i = 0; i < menuButtons.size(); ++i)
        if (menuButtons[i] && menuButtons[i]->gameObject()->activeInHierarchy()) shown.push_back(static_cast<int>(i));
    if (shown.empty()) return;
    // If the focused button is no longer visible the search finds nothing, and the first visible
    // one stands in for it.
    std::size_t at = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == focusIndex) at = i;
    const auto count = static_cast<int>(shown.size());
    focusIndex = shown[static_cast<std::size_t>(((static_cast<int>(at) + by) % count + count) % count)];
    for (std::size_t i = 0; i < focusMarks.size(); ++i)
        if (focusMarks[i]) focusMarks[i]->SetActive(static_cast<int>(i) == focusIndex);
}

bool ModeSelectController::IsWeekSelectShown() const {
    return weekSelect && weekSelect->gameObject()->activeInHierarchy();
}

void ModeSelectController::ShowWeekSelect() {
    if (weekSelect) weekSelect->gameObject()->SetActive(true);
}

void ModeSelectController::CloseWeekSelect() {
    if (weekSelect) weekSelect->gameObject()->SetActive(false);
}

void ModeSelectController::OnClickStoryMode() {
    PlayConfirmSound();
    // Week unlocks are looked up per note direction, so the direction is set before the picker
    // lets the player press Play.
    if (LevelController* level = LevelController::ins.get()) level->SelectGameNoteDirection(NoteDirection::UP_TO_DOWN);
    ShowWeekSelect();
}

void ModeSelectController::OnClickStoryModeNoteUp() {
    PlayConfirmSound();
    if (LevelController* level = LevelController::ins.get()) level->SelectGameNoteDirection(NoteDirection::DOWN_TO_UP);
    ShowWeekSelect();
}

void ModeSelectController::OnClickStartStoryMode() {
    if (isStarting) return;
    LevelController* level = LevelController::ins.get();
    if (!level) return;
    // Enter gets here without the Play button, so the lock is tested here as well. With week 3
    // unlocked, week 3 starts and week 4 is refused.
    if (LevelController::GetCurrentWeekUnlock(level->eventId, level->gameNoteDirection) < level->currentWeek) return;
    if (level->GetWeekSong(level->currentWeek).empty()) return;
    StopMusic();
    PlayConfirmSound();
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
    StartWeek(false);
}

// The caller must have checked that LevelController exists and that the current week has songs:
// ins is dereferenced and songs.front() is taken without a test.
void ModeSelectController::StartWeek(bool isTryWeek) {
    LevelController& level = *LevelController::ins;
    const std::vector<SongPtr> songs = level.GetWeekSong(level.currentWeek);
    isStarting = true;
    const DifficultMode difficulty = selectMode ? selectMode->currentDifficultMode : level.gameDifficultMode;
    StartRoutine(StartSongRoutine(songs.front(), GameMode::StoryMode, difficulty, isTryWeek));
}

void ModeSelectController::RestartWeekMusic() {
    if (LevelController* level = LevelController::ins.get(); level && IsWeekSelectShown())
        level->LoadMapData(true, nullptr);
}

void ModeSelectController::OnClickTryWeekWithAds() {
    StopMusic();
    // The ad answers through callbacks that may run after the screen is gone, so they hold a Ref
    // and test it before use.
    eng::Ref<ModeSelectController> self(this);
    auto failed = [self](const char* text) {
        Toast(text);
        // The week's music again after an ad that did not end the menu.
        if (ModeSelectController* screen = self.get()) screen->RestartWeekMusic();
    };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        failed(kNoAdsText);
        return;
    }
    ads->ShowRewardedAd(
        [self] {
            if (ModeSelectController* screen = self.get()) screen->OnTryWeekAdWatched();
        },
        [failed] { failed(kNoAdsText); }, [failed] { failed(kSkipTryWeekText); }, true);
}

// The level state is read afresh, as it may have changed during the ad. The unlock is not compared
// here: the watched ad is what admits a locked week.
void ModeSelectController::OnTryWeekAdWatched() {
    LevelController* level = LevelController::ins.get();
    if (!level || level->GetWeekSong(level->currentWeek).empty()) return;
    const std::string week = std::to_string(level->currentWeek);
    StartWeek(true);
    eng::Analytics::Instance().DesignEvent(level->gameNoteDirection == NoteDirection::DOWN_TO_UP
                                               ? "WeekSelect:NoteUpTryWeek:" + week
                                               : "WeekSelect:TryWeek:" + week);
}

void ModeSelectController::OpenFreePlay(const char* scene) {
    if (isStarting) return;
    if (!eng::World::Current().HasScene(scene)) {
        // Nothing is started, so the other buttons keep working.
        eng::Log::Warning(std::string("ModeSelectController :: scene ") + scene + " is not registered");
        return;
    }
    isStarting = true;
    // The list is a separate scene, so the chosen difficulty travels in the shared level state; a
    // story week passes it as an argument instead.
    if (LevelController* level = LevelController::ins.get(); level && selectMode)
        level->gameDifficultMode = selectMode->currentDifficultMode;
    LoadScene(scene);
}

void ModeSelectController::OnClickFreePlay() { OpenFreePlay(SCENE_LEVEL_SELECT); }
void ModeSelectController::OnClickFreePlayTwoDueler() { OpenFreePlay(SCENE_LEVEL_SELECT_TWO_DUELER); }
void ModeSelectController::OnClickFreePlaySkyStep() { OpenFreePlay(SCENE_LEVEL_SELECT_SKY_STEP); }
void ModeSelectController::OnClickFreePlayShottingGame() { OpenFreePlay(SCENE_LEVEL_SELECT_SHOTTING_GAME); }
void ModeSelectController::OnChallengeMenuClicked() { LoadScene(SCENE_CHALLENGE); }
void ModeSelectController::OnClickEvent(const std::string& sceneName) { LoadScene(sceneName); }
void ModeSelectController::OnClickEvents() { OnClickEvent(EventScenes::kBuiltInEvent); }
void ModeSelectController::OnClickHome() { LoadScene(SCENE_HOME); }

void ModeSelectController::OnClickCharacter() {
    if (selectPanels) selectPanels->Show(SelectPanels::kSinger);
}

}  // namespace bb
