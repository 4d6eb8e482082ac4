/*
 * Runs the free-play song screen: which tab's songs are loaded, the keyboard control of the list,
 * and the cards announcing unlocked songs. Awake puts the game in free-play mode, then Start loads
 * the default tab, ends the loading screen and looks for a card to show. From then on Update sends
 * each frame's keys either to the back handling or to ListKeys. Cards come one at a time: closing
 * one clears its id and asks for the next, until the queue is empty.
 */
#include "game/screens/freeplay/FreePlayController.h"

#include "engine/core/tween/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/input/KeyFocus.h"
#include "game/screens/freeplay/FreePlayTabHeader.h"
#include "game/screens/freeplay/FreePlayTabHeaderController.h"
#include "game/screens/freeplay/SongListView.h"
#include "game/screens/freeplay/TabHeader.h"
#include "game/screens/songs/SongUI.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/ListSongController.h"
#include "game/state/ui/SceneLoading.h"

namespace bb {
namespace {

void SetTab(const eng::Ref<TabHeader>& tab, bool on) {
    if (tab) tab->setActive(on);
}

bool EnterPressed() {
    return eng::Input::GetKeyDown(SDLK_RETURN) || eng::Input::GetKeyDown(SDLK_KP_ENTER) ||
           eng::Input::GetKeyDown(SDLK_SPACE);
}

}  // namespace

void FreePlayController::Awake() {
    SceneController::Awake();
    // Before the list starts, so it lists the free-play songs.
    LevelController* level = LevelController::ins.get();
    if (level && level->gameMode != GameMode::FreePlay) {
        // The mode changes first, so that UpdateListSong already runs under free play.
        level->gameMode = GameMode::FreePlay;
        level->UpdateListSong();
    }
}

void FreePlayController::Start() {
    selectListSong(headerTabDefault);
    if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
    checkAndShowUnlockSong();
}

void FreePlayController::ListKeys() {
    // While a card is up it takes the keys: Enter or Space closes it and the rest do nothing.
    if (unlockSongScreen && unlockSongScreen->activeSelf()) {
        if (EnterPressed()) hideUnlockSongScreen();
        return;
    }
    SongListView* rows = songList.get();
    if (!rows || (overlayShown && overlayShown())) return;
    // Keys typed into the search box are the box's.
    if (const eng::InputField* field = rows->searchField.get(); field && field->isFocused()) return;
    // One action a frame at most: with several keys down at once, the first in this order wins.
    if (eng::Input::GetKeyDown(SDLK_UP))
        rows->MoveFocus(-1);
    else if (eng::Input::GetKeyDown(SDLK_DOWN))
        rows->MoveFocus(1);
    else if (eng::Input::GetKeyDown(SDLK_LEFT))
        StepTab(-1);
    else if (eng::Input::GetKeyDown(SDLK_RIGHT))
        StepTab(1);
    else if (EnterPressed())
        rows->PressFocused();
}

void FreePlayController::StepTab(int step) {
    FreePlayTabHeaderController* strip = tabStrip.get();
    if (!strip) return;
    std::vector<FreePlayTabHeader*> shown;
    int on = -1;
    for (const auto& ref : strip->tabs) {
        auto* tab = static_cast<FreePlayTabHeader*>(ref.get());
        if (!tab || !tab->gameObject()->activeInHierarchy()) continue;
        // An index among the visible tabs, not into strip->tabs, so hidden tabs are stepped over.
        // It stays -1 when no visible tab is active.
        if (tab->active) on = static_cast<int>(shown.size());
        shown.push_back(tab);
    }
    const int count = static_cast<int>(shown.size());
    if (count == 0) return;
    // With no active tab, a step right starts at the first and a step left at the last.
    const int next = on < 0 ? (step > 0 ? 0 : count - 1) : on + step;
    if (next >= count) {
        // The search box sits after the last tab: typing goes there until Enter.
        if (songList && songList->searchField) songList->searchField->ActivateInputField();
        return;
    }
    // Only a step left from the first tab needs the wrap: with 4 tabs, -1 becomes (-1 + 4) % 4 =
    // 3, the last. The tab's own click event is raised, so a key takes the same path as a tap.
    shown[static_cast<std::size_t>((next % count + count) % count)]->onClick.Invoke();
}

void FreePlayController::Update() {
    // A panel over the list (a message box, the settings) answers the keys itself.
    if (isChangingScene || eng::KeyFocus::KeysTaken()) return;
    // Back is settled in order, one thing per press: an open card, then an overlay that
    // closeOverlay reports closed, and only then the screen itself.
    if (!eng::Input::backPressed()) {
        ListKeys();
        return;
    }
    if (unlockSongScreen && unlockSongScreen->activeSelf()) {
        hideUnlockSongScreen();
        return;
    }
    if (closeOverlay && closeOverlay()) return;
    OnBackButtonClick();
}

void FreePlayController::selectListSong(int list) {
    // Choosing the current tab again does not reload its songs.
    if (list == currentList) return;
    currentList = list;
    ListSongController* songs = listSongController.get();
    auto load = [songs](int tab) {
        // Without a song controller the tab markers still switch, but nothing is loaded.
        if (songs) songs->loadListSong(tab, true);
    };
    switch (list) {
        case 1:
            load(1);
            break;
        case 2:
            SetTab(tabAllSongs, false);
            SetTab(tabFavoriteSongs, true);
            SetTab(tabStreamSongs, false);
            load(2);
            SetTab(tabNewsSongs, false);
            break;
        case 4:
            SetTab(tabAllSongs, false);
            SetTab(tabFavoriteSongs, false);
            SetTab(tabStreamSongs, true);
            SetTab(tabNewsSongs, false);
            load(4);
            break;
        case 5:
            SetTab(tabAllSongs, false);
            SetTab(tabFavoriteSongs, false);
            SetTab(tabStreamSongs, false);
            SetTab(tabNewsSongs, true);
            load(5);
            break;
        default:
            break;
    }
}

void FreePlayController::OnBackButtonClick() { LoadScene(SCENE_MODE_SELECT); }

void FreePlayController::hideUnlockSongScreen() {
    if (unlockSongScreen) unlockSongScreen->SetActive(false);
    // The id must be cleared before the check, which would otherwise find it still set and bring
    // the same card back.
    unlockSongID.clear();
    checkAndShowUnlockSong();
}

void FreePlayController::ShowCard() {
    eng::GameObject* card = unlockSongScreen.get();
    if (!card) return;
    card->SetActive(true);
    // The card was left at full size by its last showing, so without this reset the half-second
    // growth to 1 would not be seen again.
    card->transform().setLocalScale(glm::vec3(0.f));
    eng::DOScale(card->transform(), 1.f, 0.5f);
}

void FreePlayController::checkAndShowUnlockSong() {
    eng::Log::Info("unlockSongID :: " + unlockSongID);
    // A song already waiting in unlockSongID goes ahead of the queue, which is left alone.
    if (!unlockSongID.empty()) {
        SongPtr song = listSongController ? listSongController->getSongByID(unlockSongID) : nullptr;
        if (song) {
            if (unlockSongUI) unlockSongUI->updateInfo(song);
            ShowCard();
        }
        return;
    }
    // Ids no longer in the catalogue are dropped until one is found.
    while (!unlockSongList.empty()) {
        // A copy, because the erase below destroys the string at the front. Each pass removes one
        // id, so the loop ends: with "a", "b" queued and "a" unknown, "a" is dropped and "b" is
        // shown.
        const std::string id = unlockSongList.front();
        unlockSongList.erase(unlockSongList.begin());
        if (SongPtr song = GameStatic::getSongByID(id)) {
            unlockSongID = id;
            if (unlockSongUI) unlockSongUI->updateInfo(song);
            ShowCard();
            return;
        }
    }
}

}  // namespace bb
