/*
 * Stores the player's progress and settings, answers questions about song order and locks, and
 * starts songs. Most values live in Prefs as integers or comma-joined lists, while the song lists
 * from the server go through BinarySaveStore. Song queries walk LevelController's list and combine
 * it with the unlock status in Prefs. Awake publishes the instance as ins and runs the unlock
 * set-up, which needs a loaded catalogue and a LevelController with songs. Most functions work
 * without an instance, but PlaySong needs one to run its routine on.
 */
#include "game/state/scene/GameStatic.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/base/Random.h"
#include "engine/core/scene/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "game/state/common/AppConstants.h"
#include "game/state/storage/BinarySaveStore.h"
#include "game/state/common/CommonHelpers.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/ListSongController.h"
#include "game/state/storage/StoredKey.h"

namespace bb {

using eng::Prefs;

namespace {

// OrderedSongs returns this by reference when there is no LevelController, so it has to outlive
// the call. Queries over it then find no songs.
const std::vector<SongPtr> kNoSongs;

// The order of this list defines what previous, next and first locked mean. The reference points
// at the controller's own list, so it must not be kept across changes to that list.
const std::vector<SongPtr>& OrderedSongs() { return LevelController::ins ? LevelController::ins->listSong : kNoSongs; }

// Every call saves, so writing several values this way saves several times. To store values
// together, set them first and save once, as addSongExtra does.
void SetIntAndSave(const std::string& key, int value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}

void SetStringAndSave(const std::string& key, const std::string& value) {
    Prefs::SetString(key, value);
    Prefs::Save();
}

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    // Without this, an empty stored value would come back as a list with one empty item.
    if (text.empty()) return out;
    std::size_t start = 0;
    for (;;) {
        // Empty items are kept: "a,,b" gives "a", "" and "b", and a trailing comma gives an empty
        // last item.
        std::size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Nothing is escaped, so an item must not contain a comma, or SplitList would read it back as two.
std::string JoinList(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        out += items[i];
    }
    return out;
}

// Rows (threshold, value): the value of the first row whose threshold exceeds n.
template <class Table> int LookUp(const Table& table, int n, int fallback) {
    // The first match wins, so rows must be in ascending order of threshold. With rows (5, 1) and
    // (10, 2), n = 4 gives 1, n = 5 gives 2 and n = 10 gives the fallback.
    for (const auto& row : table)
        if (row[0] > n) return row[1];
    return fallback;
}

bool FileInDataFolder(const std::string& name) {
    auto path = eng::DataFolder::Resolve(name);
    // A name that does not resolve to a path counts as a missing file.
    if (!path) return false;
    std::error_code ec;
    // The error_code form reports a file system error as false instead of throwing. A directory of
    // that name does not count either.
    return std::filesystem::is_regular_file(*path, ec);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void GameStatic::Awake() {
    // The instance that woke last is the one the static functions use.
    ins = this;
    SetupSongUnlockStatus();
}

// --- unlocks and prices

bool GameStatic::isSongUnlock(const std::string& id) { return Prefs::GetInt(StoredKey(UNLOCK_SONG_PREFIX, id), 0) > 0; }
void GameStatic::setSongStatus(const std::string& id, int status) { SetIntAndSave(UnlockSongKey(id), status); }
int GameStatic::getNumberAdsOfSong(const std::string& id) { return Prefs::GetInt(StoredKey(ADS_SONG_PREFIX, id), 0); }
void GameStatic::setNumberAdsOfSong(const std::string& id, int count) { SetIntAndSave(AdsSongKey(id), count); }
int GameStatic::getTotalNumberSongUnlock() { return Prefs::GetInt(TOTAL_NUMBER_SONG_UNLOCK_KEY, 0); }
void GameStatic::countTotalNumberSongUnlock() {
    SetIntAndSave(TOTAL_NUMBER_SONG_UNLOCK_KEY, getTotalNumberSongUnlock() + 1);
}

// The price depends on n, which the set-up passes as its running count of unlocked songs. Past the
// last threshold the flat default applies.
int GameStatic::getNumberAdsNeedToUnLock(int n) {
    return LookUp(AppConstants::ADS_TO_UNLOCK_TABLE, n, AppConstants::ADS_TO_UNLOCK_SONG);
}

int GameStatic::getNumberStarNeedToUnLock(int n) {
    return LookUp(AppConstants::STARS_TO_UNLOCK_TABLE, n, AppConstants::STARS_TO_UNLOCK_SONG);
}

void GameStatic::setLastSongsUnlock(const std::string& id) {
    std::vector<std::string> list = getListLastSongsUnlock();
    // Oldest first; a cap that shrank since the list was stored trims it down as well.
    while (!list.empty() && static_cast<int>(list.size()) >= AppConstants::LAST_SONGS_UNLOCK_CAP)
        list.erase(list.begin());
    // The loop above leaves at most one less than the cap, so this fills the last place. With a
    // cap of 3 and 5 stored ids, three are dropped and the list ends up with 3. An id already in
    // the list is added again.
    list.push_back(id);
    SetStringAndSave(LAST_SONGS_UNLOCK_KEY, JoinList(list));
}

std::vector<std::string> GameStatic::getListLastSongsUnlock() {
    return SplitList(Prefs::GetString(LAST_SONGS_UNLOCK_KEY, ""));
}

// Does not check whether the song is already unlocked: a second call lists the id again and raises
// the total again. Callers should test isSongUnlock first. The list view reloads last, once the
// new status is stored.
void GameStatic::UnlockSong(const std::string& id) {
    setSongStatus(id, 1);
    setLastSongsUnlock(id);
    countTotalNumberSongUnlock();
    if (ins && ins->listSongController) ins->listSongController->reload();
}

void GameStatic::unlockRandomSong() {
    std::vector<SongPtr> locked = getListSongLocked();
    auto pick = eng::Random::Default().Pick(locked);
    // The pick is an index into the locked list. Without one, nothing is unlocked.
    if (pick) UnlockSong(locked[*pick]->id);
}

// Returns the position just before the first locked song: if songs 0 to 2 are open and song 3 is
// locked, the result is 2. It is 0 when the very first song is locked, when none is locked and
// when the list is empty, so 0 alone does not tell these apart.
int GameStatic::getFirstSongLock() {
    const auto& songs = OrderedSongs();
    for (std::size_t i = 0; i < songs.size(); ++i)
        if (!isSongUnlock(songs[i]->id)) return i == 0 ? 0 : static_cast<int>(i) - 1;
    return 0;
}

std::vector<SongPtr> GameStatic::getListSongLocked() {
    std::vector<SongPtr> out;
    for (const SongPtr& song : OrderedSongs())
        if (!isSongUnlock(song->id)) out.push_back(song);
    return out;
}

std::vector<SongPtr> GameStatic::getListSongUnLocked() {
    std::vector<SongPtr> out;
    for (const SongPtr& song : OrderedSongs())
        if (isSongUnlock(song->id)) out.push_back(song);
    return out;
}

// Collects locked songs in list order, leaving out the excluded id. A count of zero or less means
// no limit.
std::vector<std::string> GameStatic::getListSongIDToUnlock(const std::string& excludedId, int count) {
    std::vector<std::string> out;
    for (const SongPtr& song : OrderedSongs()) {
        // Tested before adding, so the result never exceeds the count and the walk stops as soon
        // as it is reached.
        if (count > 0 && static_cast<int>(out.size()) >= count) break;
        if (song->id == excludedId || isSongUnlock(song->id)) continue;
        out.push_back(song->id);
    }
    return out;
}

// Null stands both for the first song, which has nothing before it, and for an id that is not in
// the list.
SongPtr GameStatic::getPreviousSong(const std::string& id) {
    const auto& songs = OrderedSongs();
    for (std::size_t i = 0; i < songs.size(); ++i)
        if (songs[i]->id == id) return i > 0 ? songs[i - 1] : nullptr;
    return nullptr;
}

// The list does not wrap around: the last song has no next one and gives null, as an unknown id
// does.
SongPtr GameStatic::getNextSong(const std::string& id) {
    const auto& songs = OrderedSongs();
    for (std::size_t i = 0; i < songs.size(); ++i)
        if (songs[i]->id == id) return i + 1 < songs.size() ? songs[i + 1] : nullptr;
    return nullptr;
}

SongPtr GameStatic::getSongByID(const std::string& id) {
    for (const SongPtr& song : OrderedSongs())
        if (song->id == id) return song;
    return nullptr;
}

// --- scores, stars, favourites, song info

bool GameStatic::saveHighScore(const std::string& key, int score) {
    // Only a strictly higher score is stored, and true means a new record. With nothing stored the
    // old score reads as 0, so a first score of 0 is no record.
    if (score <= getHighScore(key)) return false;
    SetIntAndSave(HighScoreKey(key), score);
    return true;
}

int GameStatic::getHighScore(const std::string& key) { return Prefs::GetInt(StoredKey(HIGH_SCORE_PREFIX, key), 0); }

bool GameStatic::saveHighScoreStar(const std::string& key, int stars) {
    // Capping comes before the comparison, so a result of 5 against a stored 3 is not taken for an
    // improvement.
    stars = std::min(stars, 3);
    if (stars <= getHighScoreStar(key)) return false;
    SetIntAndSave(HighScoreStarKey(key), stars);
    return true;
}

int GameStatic::getHighScoreStar(const std::string& key) { return Prefs::GetInt(StoredKey(HIGH_SCORE_STAR_PREFIX, key), 0); }

void GameStatic::setFavoriteSong(const std::string& id, bool value) { SetIntAndSave(FavoriteSongKey(id), value ? 1 : 0); }
bool GameStatic::isFavoriteSong(const std::string& id) { return Prefs::GetInt(StoredKey(FAVORITE_SONG_PREFIX, id), 0) > 0; }

void GameStatic::setSongInfo(const std::string& id, const std::string& json) { SetStringAndSave(SongInfoKey(id), json); }

std::optional<nlohmann::json> GameStatic::getSongInfo(const std::string& id) {
    std::string text = Prefs::GetString(SongInfoKey(id), "");
    if (text.empty()) return std::nullopt;
    // With exceptions switched off, bad text gives a discarded value instead of a throw. Any valid
    // JSON passes, so callers still have to check that it is the kind of value they expect.
    nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
    if (tree.is_discarded()) {
        eng::Log::Warning("GameStatic :: stored song info of " + id + " is not JSON");
        return std::nullopt;
    }
    return tree;
}

// --- files

bool GameStatic::HasSongAudioFile(const Song& song) {
    return FileInDataFolder("MusicData/" + song.GetFileId() + ".mp3");
}

bool GameStatic::hasSongData(const std::string& id) {
    // Ids in this list count as having a chart without a look at the disk. The match ignores case,
    // while the file name below uses the id exactly as given.
    if (CommonHelpers::ContainsIgnoreCase(ListSongController::listSongIds, id)) return true;
    return FileInDataFolder(id + ".json");
}

void GameStatic::PlaySong(SongPtr song, std::function<void()> callback) {
    if (!song) return;
    // The routine needs a live component to run on. Without one the callback is never called.
    if (!ins) {
        eng::Log::Warning("GameStatic :: no hub in this scene to play " + song->id);
        return;
    }
    // The song and callback are passed by value, so the routine keeps its own copies across its
    // waits after the caller has returned.
    ins->StartRoutine(ins->PlaySongRoutine(std::move(song), std::move(callback)));
}

eng::Routine GameStatic::PlaySongRoutine(SongPtr song, std::function<void()> callback) {
    // A song that is not marked as having chart data needs no chart and counts as ready.
    const bool dataReady = !song->hasSongData || hasSongData(song->id);
    // An online song needs no local audio file, so neither the data folder nor the packaged copy
    // has to hold one.
    bool audioReady = song->IsOnline || HasSongAudioFile(*song);
    eng::Log::Info(std::string("isSongDataReady :: ") + TrueFalse(dataReady) + " -- isSongAudioReady :: " +
                   TrueFalse(audioReady));
    // The overlay starts before readiness is known, so each way out of the routine has to end it.
    if (startFadeOverlay) startFadeOverlay(0.5f);

    if (!audioReady) {
        // The copy packaged with the game, under the content root at the same path.
        const std::string packaged = "MusicData/" + song->GetFileId() + ".mp3";
        if (eng::Resources::FindFile(packaged)) audioReady = true;
        else eng::Log::Warning("www :: error :: " + packaged + " is not packaged");
    }

    // Nothing here can fetch a missing chart or audio, so a song that is not ready after a
    // few checks never will be: give up instead of waiting behind the overlay for good.
    constexpr int kChecks = 20;
    for (int check = 0; check < kChecks; ++check) {
        // A song that is ready starts on the first pass without any wait. Otherwise the 20 waits
        // of half a second keep the overlay up for about 10 seconds.
        if (dataReady && audioReady) {
            if (endFadeOverlay) endFadeOverlay(0.5f);
            if (callback) callback();
            co_return;
        }
        co_await eng::WaitSeconds{0.5};
    }
    // The callback is not run on this path, so a caller that waits for it gets no signal beyond
    // the log.
    eng::Log::Warning("PlaySong :: " + song->id + " has no chart or audio, not played");
    if (endFadeOverlay) endFadeOverlay(0.5f);
}

void GameStatic::openStore() {
    if (openUrl) openUrl(AppConstants::STORE_LINK);
    else eng::Log::Warning("GameStatic :: no browser to open " + std::string(AppConstants::STORE_LINK));
}

void GameStatic::ConnectToPlayService() {
    if (IsConnectedPlayService) return;
    if (!signInToPlayService) {
        eng::Log::Warning("GameStatic :: no play service to sign in to");
        return;
    }
    // The connected flag changes only when the answer arrives. A failed sign-in leaves it false,
    // so a later call tries again.
    signInToPlayService([](bool ok) {
        IsConnectedPlayService = ok;
        eng::Log::Info(std::string("Connected to play service :: ") + TrueFalse(ok));
    });
}

// --- the one-time unlock set-up

void GameStatic::SetupSongUnlockStatus() {
    // Raising this constant makes the set-up run once more for players whose stored version is
    // lower.
    const int version = AppConstants::SONG_LIST_SETUP_VERSION;
    if (Prefs::GetInt(SETUP_SONG_DATA_VERSION_KEY, 0) >= version) return;
    // An empty catalogue is a failed load, not a game without songs.
    if (!songData || songData->listSong.empty()) {
        eng::Log::Error("Song Data is null");
        return;
    }
    // The controller has to be in place before this object wakes, or the work moves to a later
    // scene.
    if (!LevelController::ins || LevelController::ins->listSong.empty()) {
        eng::Log::Error("GameStatic :: no level state yet, song unlock set-up waits for the next scene");
        return;
    }

    const std::vector<SongPtr>& songs = LevelController::ins->listSong;
    const int starsToUnlock = AppConstants::STARS_TO_UNLOCK_SONG;
    // Counts the songs found or made unlocked. The second pass uses it to look up prices, so the
    // first pass has to finish before that one starts.
    int n = 0;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const std::string& id = songs[i]->id;
        // Songs open by default and songs with enough stars of their own come first, wherever they
        // stand in the list.
        if (CommonHelpers::ContainsIgnoreCase(ListSongController::listSongIdsDefaultUnlock, id) ||
            getHighScoreStar(id) >= starsToUnlock) {
            setSongStatus(id, 1);
            ++n;
        } else if (isSongUnlock(id)) {
            // Already open from before, so it is counted without another write.
            ++n;
        } else if (i > 0 && getHighScoreStar(songs[i - 1]->id) >= starsToUnlock) {
            setSongStatus(id, 1);
            ++n;
        }
    }
    for (const SongPtr& song : songs) {
        const std::string& id = song->id;
        // Compares the ads stored for a locked song with the price at the current n. As n grows
        // with each song opened, a later song may be priced from a later table row.
        if (!isSongUnlock(id) && getNumberAdsOfSong(id) >= getNumberAdsNeedToUnLock(n)) {
            setSongStatus(id, 1);
            ++n;
        } else if (getHighScoreStar(id) >= getNumberStarNeedToUnLock(n)) {
            setSongStatus(id, 1);
            ++n;
        }
    }
    // Only a finished set-up counts: a wake without a catalogue must not skip it for good.
    SetIntAndSave(SETUP_SONG_DATA_VERSION_KEY, version);
}

// --- other stored values

std::vector<std::string> GameStatic::getListNewSongId() { return SplitList(Prefs::GetString("list_new_song_id", "")); }
// Replaces the whole stored list, unlike addSongExtra, which appends to its own.
void GameStatic::setListNewSongId(const std::vector<std::string>& ids) { SetStringAndSave("list_new_song_id", JoinList(ids)); }

std::vector<std::string> GameStatic::getListSongExtraId() {
    return SplitList(Prefs::GetString("list_song_extra_id", ""));
}

void GameStatic::addSongExtra(const std::string& id) {
    std::vector<std::string> ids = getListSongExtraId();
    ids.push_back(id);
    // Left unsaved on purpose of order: the flag written next saves both values together. The flag
    // marks that songs were added recently.
    Prefs::SetString("list_song_extra_id", JoinList(ids));
    SetIntAndSave(RECENT_ADD_NEW_SONGS_KEY, 1);
}

std::string GameStatic::getSongName(const std::string& id) { return Prefs::GetString("song_name_" + id, ""); }
void GameStatic::setSongName(const std::string& id, const std::string& name) { SetStringAndSave("song_name_" + id, name); }
std::string GameStatic::getSingerName(const std::string& id) { return Prefs::GetString("singer_name_" + id, ""); }
void GameStatic::setSingerName(const std::string& id, const std::string& name) {
    SetStringAndSave("singer_name_" + id, name);
}
// Each number has its own key, so the flags are independent, and one never written reads as false.
bool GameStatic::isClickAds(int number) { return Prefs::GetInt("click_ads_" + std::to_string(number), 0) > 0; }
void GameStatic::setClickAds(int number, bool clicked) {
    SetIntAndSave("click_ads_" + std::to_string(number), clicked ? 1 : 0);
}
bool GameStatic::isBanned() { return Prefs::GetInt("is_banned", 0) == 1; }
void GameStatic::setBanned(bool banned) { SetIntAndSave("is_banned", banned ? 1 : 0); }
bool GameStatic::isTutorialSeen() { return Prefs::GetInt("tutorial", 0) == 1; }
void GameStatic::setTutorialSeen(bool seen) { SetIntAndSave("tutorial", seen ? 1 : 0); }
int GameStatic::getPlayerCoin() { return Prefs::GetInt("player_coin", 0); }
void GameStatic::setPlayerCoin(int coins) { SetIntAndSave("player_coin", coins); }
// A negative amount lowers the balance. The sum is stored as it is, with no limit applied here.
void GameStatic::addPlayerCoin(int coins) { setPlayerCoin(getPlayerCoin() + coins); }
int GameStatic::getNumDiamond() { return Prefs::GetInt("num_diamond", 0); }
void GameStatic::setNumDiamond(int diamonds) { SetIntAndSave("num_diamond", diamonds); }
void GameStatic::addNumDiamond(int diamonds) { setNumDiamond(getNumDiamond() + diamonds); }
bool GameStatic::isInitPlayerCoin() { return Prefs::GetInt("init_player_coin_status", 0) > 0; }
void GameStatic::setInitPlayerCoin(bool done) { SetIntAndSave("init_player_coin_status", done ? 1 : 0); }
// Sound, like music below, counts as on until the player has stored a choice.
bool GameStatic::isSoundOn() { return Prefs::GetInt("sound", 1) > 0; }
void GameStatic::setSound(bool on) { SetIntAndSave("sound", on ? 1 : 0); }
bool GameStatic::isMusicOn() { return Prefs::GetInt("music", 1) > 0; }
void GameStatic::setMusic(bool on) { SetIntAndSave("music", on ? 1 : 0); }
std::string GameStatic::getGameData() { return Prefs::GetString("game_data", ""); }
void GameStatic::setGameData(const std::string& data) { SetStringAndSave("game_data", data); }
std::string GameStatic::getGameConfig() { return Prefs::GetString("game_config", ""); }
void GameStatic::setGameConfig(const std::string& config) { SetStringAndSave("game_config", config); }
// Any stored text counts; whether it can be read back is not checked here.
bool GameStatic::canContinue() { return !getGameData().empty(); }
int GameStatic::getSongDataVersion() {
    return Prefs::GetInt("song_data_version", AppConstants::DEFAULT_SONG_DATA_VERSION);
}
void GameStatic::setSongDataVersion(int version) { SetIntAndSave("song_data_version", version); }
// Shares its default with the song data version but has its own key, so the two move separately.
int GameStatic::getListSongVersion() {
    return Prefs::GetInt("list_song_version", AppConstants::DEFAULT_SONG_DATA_VERSION);
}
void GameStatic::setListSongVersion(int version) { SetIntAndSave("list_song_version", version); }
std::string GameStatic::getLastSongId() { return Prefs::GetString("last_song_id", ""); }
void GameStatic::setLastSongId(const std::string& id) { SetStringAndSave("last_song_id", id); }
int GameStatic::getNumberSongClient() { return Prefs::GetInt("number_song_client", 40); }
void GameStatic::setNumberSongClient(int count) { SetIntAndSave("number_song_client", count); }
int GameStatic::getBallId() { return Prefs::GetInt("ball_id", 0); }
void GameStatic::setBallId(int id) { SetIntAndSave("ball_id", id); }
// No ball is special here: even number 0, the default of getBallId, reads as locked until
// setBallUnlock has been called for it.
bool GameStatic::isBallUnlock(int number) { return Prefs::GetInt("unlock_ball_" + std::to_string(number), 0) == 1; }
void GameStatic::setBallUnlock(int number) { SetIntAndSave("unlock_ball_" + std::to_string(number), 1); }
int GameStatic::getHighNumber() { return Prefs::GetInt("high_number", 0); }
// Follows the rule of saveHighScore: an equal number is not stored and returns false.
bool GameStatic::saveHighNumber(int number) {
    if (number <= getHighNumber()) return false;
    SetIntAndSave("high_number", number);
    return true;
}
std::string GameStatic::getOneSignalPlayerId() { return Prefs::GetString("one_signal_player_id", ""); }
void GameStatic::setOneSignalPlayerId(const std::string& id) { SetStringAndSave("one_signal_player_id", id); }

bool GameStatic::saveListAllSongsFromServer(const std::vector<Song>& songs) {
    return BinarySaveStore::Instance().Save(songs, LIST_ALL_SONGS_FROM_SERVER_FILE);
}

// Gives an empty list when nothing could be loaded, so callers cannot tell that apart from a
// stored empty list.
std::vector<Song> GameStatic::getListAllSongsFromServer() {
    return BinarySaveStore::Instance().Load<std::vector<Song>>(LIST_ALL_SONGS_FROM_SERVER_FILE).value_or(std::vector<Song>{});
}

bool GameStatic::saveListNewSongsFromServer(const std::vector<Song>& songs) {
    return BinarySaveStore::Instance().Save(songs, LIST_NEW_SONGS_FROM_SERVER_FILE);
}

std::vector<Song> GameStatic::getListNewSongsFromServer() {
    return BinarySaveStore::Instance().Load<std::vector<Song>>(LIST_NEW_SONGS_FROM_SERVER_FILE).value_or(std::vector<Song>{});
}

}  // namespace bb
