#pragma once
// One row of a song list, a cell of the recycling list view: the song's number, name, singer,
// stars and high score, the favourite star, and either the lock (with the ads still to watch)
// or the pickers and the play button. A row holds only what its last SetInfo gave it.
//
// Starting a song copies the pickers into the level state, starts the play there, puts the
// loading overlay up and runs PrepareSongRoutine: the week's asset pack for a song that is not
// built in, the interstitial gate, then the game scene with its percentage. The routine keeps
// the song it started with and runs on the scene's controller, so a row recycled meanwhile
// changes nothing.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/image/Color.h"
#include "game/state/catalogue/Song.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace bb {

class HighScore;
class ListSongController;
class SelectGameNoteDirection;
class SongDifficultyPicker;
class SwapCharacterSelect;
class TabHeader;

class SongUI : public eng::Component {
public:
    static constexpr const char* kNoAdsLog = "No ads avaiable now";
    static constexpr const char* kNoAdsText = "No ads! Please try again later!";
    static constexpr const char* kUnlockedText = "Unlock song success!";
    static constexpr const char* kNoNetworkText = "Network is not available, please try again later!";
    static constexpr const char* kFromServerLog = "This song is load from server";
    static constexpr const char* kLoadFailText = "Load asset fail, please try again!";
    static constexpr const char* kGuildText = "Difficult";

    eng::Ref<eng::Text> indexTxt, songNameTxt, singerTxt, numVoteTxt, rankText;
    eng::Ref<eng::GameObject> rankBg;
    std::vector<eng::Ref<eng::GameObject>> Stars;
    eng::Ref<TabHeader> favoriteStar;
    eng::Ref<eng::GameObject> starContainer;
    eng::Ref<eng::Text> guildText;
    eng::Ref<eng::GameObject> unlockGroup, unlockButton, iconLock, gSelectMode;
    eng::Ref<eng::Text> numAdsRemainText;
    eng::Ref<eng::Image> mainBackground;
    // The frame shown round the row the arrow keys are on; optional.
    eng::Ref<eng::GameObject> focusFrame;
    eng::Ref<eng::Image> tabHeader;  // optional
    std::array<eng::Color, 2> backgroundColor{eng::Color{0.3f, 0.3f, 0.34f, 1.f}, eng::Color{0.2f, 0.16f, 0.34f, 1.f}};
    std::string songID;
    int totalNumAdsToUnlock = 0;
    SongPtr song;
    eng::Ref<eng::Image> avatar;  // optional
    eng::Ref<SongDifficultyPicker> selectMode;
    eng::Ref<SwapCharacterSelect> swapCharacterSelect;
    eng::Ref<SelectGameNoteDirection> selectGameNoteDirection;
    // The label on "UnlockGroup/Highscore".
    eng::Ref<HighScore> highScore;
    // The list the row belongs to (reloaded after a test-mode unlock).
    eng::Ref<ListSongController> listSongController;

    // --- the row's virtual operations
    virtual void viewAdsToUnlock();
    virtual void SetInfo(const std::string& indexText, SongPtr song, int stars, int remainingAds, bool isFavorite,
                         bool isUnlocked, int totalAds);
    virtual void StartSong();
    virtual void toggleLikeSong();
    virtual void LoadGameScene();

    // Texts instead of a song: no song, no high score, the pickers untouched.
    void SetInfo(const std::string& indexText, const std::string& songName, const std::string& singer, int stars,
                 const std::string& songId, int remainingAds, bool isFavorite, bool isUnlocked, int totalAds);
    void SetUnlockState(bool isUnlocked, int remaining);
    void Play() { PlaySong(); }
    void PlaySong();
    void OnNetworkChecked(bool connected);
    void OnUnlockAdWatched();
    // What viewAdsToUnlock does under the test build switch: one ad counted at once.
    void CountAdWithoutShowing();
    void updateInfo(SongPtr song);
    void SetVoteNumber(int n);

    // The key its song's unlock and watched ads are stored under.
    std::string ProgressKey() const { return ProgressKeyFor(songID); }
    virtual std::string ProgressKeyFor(const std::string& id) const { return id; }
    virtual std::string WatchAdsEvent() const;
    virtual std::string PlaySongEvent() const;

    // Where the start routines run: the scene's controller, else the row.
    eng::Component& Host();
    // Loads the scene, showing its progress as "NN%"; a scene the game does not have yet is
    // logged and the player stays on the list.
    void StartLoadScene(const std::string& sceneName);

protected:
    void OnEnable() override;
    // Puts the pickers into the level state and starts the play there (StartSong's first steps).
    void CopyPickersAndStartGame();
    // Sound, the overlay and PrepareSongRoutine on the host (StartSong's last steps).
    void BeginPrepare();
    void ShowStars(int stars);
    // The lock state of a mode row, from its own progress key.
    void SetModeInfo(const std::string& indexText, SongPtr song, int stars, bool isFavorite);
};

}  // namespace bb
