#pragma once
// The controller of a song-list scene: puts the level state in free play, shows the first
// list, ends the loading overlay, goes back to mode select, and shows unlocked songs one at a
// time on a card.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/state/scene/SceneController.h"

namespace bb {

class FreePlayTabHeaderController;
class ListSongController;
class SongListView;
class SongUI;
class TabHeader;

class FreePlayController : public SceneController {
public:
    eng::Ref<eng::GameObject> unlockSongScreen;
    eng::Ref<SongUI> unlockSongUI;
    eng::Ref<TabHeader> tabAllSongs, tabNewsSongs, tabFavoriteSongs, tabStreamSongs;
    eng::Ref<ListSongController> listSongController;
    std::string unlockSongID;
    std::vector<std::string> unlockSongList;
    int headerTabDefault = 1;
    int currentList = -1;
    // Closes what is open over the list on Escape before leaving (the two-player panel).
    std::function<bool()> closeOverlay;
    // Whether something is open over the list (the two-player panel): the list keys wait.
    std::function<bool()> overlayShown;
    // The rows the arrow keys move between; Enter or Space presses the focused one.
    std::shared_ptr<SongListView> songList;
    // The tabs Left and Right go through; past the last one, the search box takes the keys.
    eng::Ref<FreePlayTabHeaderController> tabStrip;

    void selectListSong(int list);
    void OnBackButtonClick();
    void hideUnlockSongScreen();
    void checkAndShowUnlockSong();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowCard();
    void ListKeys();
    void StepTab(int step);
};

}  // namespace bb
