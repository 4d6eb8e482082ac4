#pragma once
// The hub every scene carries: it hands the scene's main parts to each other and owns the
// per-song progress kept in the key-value store (unlocks, watched ads, best scores and stars,
// favourites, the last unlocked songs) and the price rules of song unlocks. On waking it turns
// earlier progress into unlocked songs, once per version of the song list.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "game/state/catalogue/Song.h"
#include "game/state/catalogue/SongData.h"

namespace bb {

class ListSongController;
class GameController;

enum class GameScreen : int {
    MAIN_MENU_SCREEN = 0,
    GAME_SCREEN = 1,
};

class GameStatic : public eng::Component {
public:
    static constexpr const char* PREFIX_TWO_DUELER = "-2dueler";
    static constexpr const char* PREFIX_SKY_STEP = "skystep-";
    static constexpr const char* PREFIX_SHOTTING_GAME = "shotting-";

    // The hub of the current scene, set when it wakes.
    static inline eng::Ref<GameStatic> ins;
    static inline bool IsConnectedPlayService = false;

    explicit GameStatic(std::shared_ptr<SongData> catalogue = nullptr,
                        GameScreen screen = GameScreen::MAIN_MENU_SCREEN)
        : currentScreen(screen), songData(std::move(catalogue)) {}

    GameScreen currentScreen;
    eng::Ref<ListSongController> listSongController;
    eng::Ref<GameController> gameController;
    std::shared_ptr<SongData> songData;
    // How the developer commands reload the game scene through its battle controller; the
    // game scene sets it with `gameController`.
    std::function<void()> reloadGameScene;

    // --- seams to services that other parts of the game provide
    // Opens a web address in the system browser.
    static inline std::function<void(const std::string& url)> openUrl;
    // The fading overlay around data loading: start and end over the given seconds.
    static inline std::function<void(float seconds)> startFadeOverlay;
    static inline std::function<void(float seconds)> endFadeOverlay;
    // The platform sign-in: calls back once with whether it succeeded.
    static inline std::function<void(std::function<void(bool)> done)> signInToPlayService;

    // --- keys
    // Saved data is read under these exact texts: never change one.
    static constexpr const char* UNLOCK_SONG_PREFIX = "unlock_song_";
    static constexpr const char* ADS_SONG_PREFIX = "ads_song_";
    static constexpr const char* HIGH_SCORE_PREFIX = "high_score_";
    static constexpr const char* HIGH_SCORE_STAR_PREFIX = "high_score_star_";
    static constexpr const char* FAVORITE_SONG_PREFIX = "favorite_song_";
    static constexpr const char* SONG_INFO_PREFIX = "song_info_";
    static std::string UnlockSongKey(const std::string& id) { return UNLOCK_SONG_PREFIX + id; }
    static std::string AdsSongKey(const std::string& id) { return ADS_SONG_PREFIX + id; }
    static std::string HighScoreKey(const std::string& key) { return HIGH_SCORE_PREFIX + key; }
    static std::string HighScoreStarKey(const std::string& key) { return HIGH_SCORE_STAR_PREFIX + key; }
    static std::string FavoriteSongKey(const std::string& id) { return FAVORITE_SONG_PREFIX + id; }
    static std::string SongInfoKey(const std::string& id) { return SONG_INFO_PREFIX + id; }
    static constexpr const char* LAST_SONGS_UNLOCK_KEY = "last_songs_unlock";
    static constexpr const char* TOTAL_NUMBER_SONG_UNLOCK_KEY = "total_number_song_unlock";
    static constexpr const char* SETUP_SONG_DATA_VERSION_KEY = "setup_song_data_version";
    static constexpr const char* RECENT_ADD_NEW_SONGS_KEY = "recent_add_new_songs";

    // --- unlocks and prices
    static bool isSongUnlock(const std::string& id);
    static void setSongStatus(const std::string& id, int status);
    static int getNumberAdsOfSong(const std::string& id);
    static void setNumberAdsOfSong(const std::string& id, int count);
    static int getTotalNumberSongUnlock();
    static void countTotalNumberSongUnlock();
    // Ads price of the next ad unlock after n of them; stars needed after n unlocks.
    static int getNumberAdsNeedToUnLock(int n);
    static int getNumberStarNeedToUnLock(int n);
    static void setLastSongsUnlock(const std::string& id);
    static std::vector<std::string> getListLastSongsUnlock();
    static void UnlockSong(const std::string& id);
    static void unlockRandomSong();
    static int getFirstSongLock();
    static std::vector<SongPtr> getListSongLocked();
    static std::vector<SongPtr> getListSongUnLocked();
    // Locked song ids in list order, skipping excludedId; count <= 0: all of them.
    static std::vector<std::string> getListSongIDToUnlock(const std::string& excludedId, int count);
    static SongPtr getPreviousSong(const std::string& id);
    static SongPtr getNextSong(const std::string& id);
    static SongPtr getSongByID(const std::string& id);

    // --- scores, stars, favourites, song info
    static bool saveHighScore(const std::string& key, int score);
    static int getHighScore(const std::string& key);
    static bool saveHighScoreStar(const std::string& key, int stars);
    static int getHighScoreStar(const std::string& key);
    static void setFavoriteSong(const std::string& id, bool value);
    static bool isFavoriteSong(const std::string& id);
    static void setSongInfo(const std::string& id, const std::string& json);
    // The stored description parsed, or nullopt when none is stored or it does not parse.
    static std::optional<nlohmann::json> getSongInfo(const std::string& id);

    // --- mode keys
    static std::string MakeKeyForTwoDuelerMode(const std::string& key) { return key + PREFIX_TWO_DUELER; }
    // The ball mode's keys really do take the two-player suffix in front: stored progress
    // depends on it, so it must not become PREFIX_SKY_STEP.
    static std::string MakeKeyForSkyStepMode(const std::string& key) { return PREFIX_TWO_DUELER + key; }
    static std::string MakeKeyForShottingGameMode(const std::string& key) { return PREFIX_SHOTTING_GAME + key; }

    // --- files
    static bool HasSongAudioFile(const Song& song);
    static bool hasSongData(const std::string& id);
    // Waits until the song's chart and audio are there, behind the fading overlay, then calls
    // back. Runs on the current hub; nothing happens without one.
    static void PlaySong(SongPtr song, std::function<void()> callback);
    static void openStore();
    // Signs in to the platform's game service once; nothing when already connected.
    static void ConnectToPlayService();

    // --- the one-time unlock set-up
    void SetupSongUnlockStatus();

    // --- other stored values (each setter saves at once)
    static std::vector<std::string> getListNewSongId();
    static void setListNewSongId(const std::vector<std::string>& ids);
    static std::vector<std::string> getListSongExtraId();
    static void addSongExtra(const std::string& id);
    static std::string getSongName(const std::string& id);
    static void setSongName(const std::string& id, const std::string& name);
    static std::string getSingerName(const std::string& id);
    static void setSingerName(const std::string& id, const std::string& name);
    static bool isClickAds(int number);
    static void setClickAds(int number, bool clicked);
    static bool isBanned();
    static void setBanned(bool banned);
    static bool isTutorialSeen();
    static void setTutorialSeen(bool seen);
    static int getPlayerCoin();
    static void setPlayerCoin(int coins);
    static void addPlayerCoin(int coins);
    static int getNumDiamond();
    static void setNumDiamond(int diamonds);
    static void addNumDiamond(int diamonds);
    static bool isInitPlayerCoin();
    static void setInitPlayerCoin(bool done);
    static bool isSoundOn();
    static void setSound(bool on);
    static bool isMusicOn();
    static void setMusic(bool on);
    static std::string getGameData();
    static void setGameData(const std::string& data);
    static std::string getGameConfig();
    static void setGameConfig(const std::string& config);
    static bool canContinue();
    static int getSongDataVersion();
    static void setSongDataVersion(int version);
    static int getListSongVersion();
    static void setListSongVersion(int version);
    static std::string getLastSongId();
    static void setLastSongId(const std::string& id);
    static int getNumberSongClient();
    static void setNumberSongClient(int count);
    static int getBallId();
    static void setBallId(int id);
    static bool isBallUnlock(int number);
    static void setBallUnlock(int number);
    static int getHighNumber();
    static bool saveHighNumber(int number);
    static std::string getOneSignalPlayerId();
    static void setOneSignalPlayerId(const std::string& id);
    // The server's song lists, kept as save files; a missing or unreadable file gives an
    // empty list.
    static constexpr const char* LIST_ALL_SONGS_FROM_SERVER_FILE = "list_all_songs_from_server";
    static constexpr const char* LIST_NEW_SONGS_FROM_SERVER_FILE = "list_new_songs_from_server";
    static bool saveListAllSongsFromServer(const std::vector<Song>& songs);
    static std::vector<Song> getListAllSongsFromServer();
    static bool saveListNewSongsFromServer(const std::vector<Song>& songs);
    static std::vector<Song> getListNewSongsFromServer();

protected:
    void Awake() override;

private:
    eng::Routine PlaySongRoutine(SongPtr song, std::function<void()> callback);
};

}  // namespace bb
