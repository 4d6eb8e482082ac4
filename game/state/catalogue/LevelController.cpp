/*
 * Keeps the ordered song list, the place of the current song in it, and the scores and week
 * unlocks of a run. `UpdateListSong` builds `listSong` from the catalogue for the current mode and
 * note direction; `StartGame` then finds the song to play, and `NextSong`, `PreviousSong` and
 * `ReplaySong` move from there. `currentSongId` is an index into `listSong`, not a song's id, so
 * it means something only for the list it was set against. Unlocks are stored under `eventId`,
 * which is cleared on leaving event mode, so story and event progress stay apart. One instance
 * outlives scene changes and is reached through `ins`.
 */
#include "game/state/catalogue/LevelController.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/base/Random.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/storage/Prefs.h"
#include "game/screens/convert/ImportedSongs.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/scene/SceneNames.h"

namespace bb {

void LevelController::Awake() {
    if (ins && ins.get() != this) {
        // A second controller, such as one in a newly loaded scene, hands its event catalogue to
        // the surviving one before it is destroyed; without this the event's songs would be lost
        // with it.
        if (eventSongData) ins->eventSongData = eventSongData;
        eng::Object::Destroy(gameObject());
        return;
    }
    ins = this;
    eng::DontDestroyOnLoad(gameObject());
    if (!songData) {
        songData = SongData::LoadBuiltIn();
        ImportedSongs::AddTo(*songData);  // the player's own songs join the built-in ones
    }
    StartAnalytics();
    // Needs `songData`, so it follows the loading above. The list is built here with the values at
    // hand and again when the remote config arrives.
    UpdateListSong();
    ApplyDefaultDifficulty();
    if (RemoteConfig::ins)
        remoteConfigLoad_ = RemoteConfig::ins->onRemoteConfigLoad.SubscribeScoped([this] { OnRemoteConfigLoaded(); });
}

// The service must run before the first event of the run.
void LevelController::StartAnalytics() { eng::Analytics::Instance().Initialize(); }

void LevelController::ApplyDefaultDifficulty() {
    // A remote value outside the three difficulties would name none of them.
    const int value = AppConstants::DEFAULT_DIFFICULTY;
    // A value of 5 becomes 2 (hard) and -1 becomes 0 (easy), so the cast below names a real
    // difficulty.
    const int bounded = std::clamp(value, static_cast<int>(DifficultMode::easy), static_cast<int>(DifficultMode::hard));
    if (bounded != value)
        eng::Log::Warning("LevelController :: default difficulty out of range :: " + std::to_string(value) + ", " +
                          DifficultyName(static_cast<DifficultMode>(bounded)) + " is used");
    gameDifficultMode = static_cast<DifficultMode>(bounded);
}

void LevelController::OnRemoteConfigLoaded() {
    // The list is rebuilt because `WEEK_ORDER` decides its order and may differ once the remote
    // values are in.
    UpdateListSong();
    ApplyDefaultDifficulty();
}

// --- play

void LevelController::StartGame(GameMode mode, const std::string& levelId, bool tryWeek) {
    // Sets up a run: resets the per-run state, picks the list, then turns `levelId` into an index.
    // The list has to be swapped before the search, since an index found in the old list could
    // point at another song in the new one.
    const NoteDirection direction = gameNoteDirection;
    isTryWeek = tryWeek;
    gameMode = mode;
    numRevival = 0;
    isModeTwoDueler = false;
    if (direction == NoteDirection::DOWN_TO_UP) LoadListSongForNoteUpMode();

    std::string id = levelId;
    const bool weekPlay = mode == GameMode::StoryMode || mode == GameMode::EventMode;
    if (weekPlay) {
        // In week play an empty id means the first song of `currentWeek`. If that week has no
        // songs the id stays empty and the search below decides.
        if (id.empty()) {
            std::vector<SongPtr> week = GetWeekSong(currentWeek);
            if (!week.empty()) id = week.front()->id;
        }
        isSwapCharacter = false;
    }

    int found = -1;
    for (std::size_t i = 0; i < listSong.size(); ++i) {
        const Song& song = *listSong[i];
        if (song.id != id) continue;
        // An event plays its weeks in turn: the same song may stand in more than one.
        if (mode == GameMode::EventMode && song.week != currentWeek) continue;
        found = static_cast<int>(i);
        break;
    }
    if (found < 0) {
        // An unknown id falls back to the first song of the list, and the error is only logged.
        currentSongId = 0;
        eng::Log::Error("Can not find level id " + id);
    } else {
        currentSongId = found;
    }

    // Free play is entered by song, so the week follows from the song; in week play `currentWeek`
    // was chosen beforehand and is kept.
    if (mode == GameMode::FreePlay)
        if (SongPtr song = GetCurrentSong()) currentWeek = song->week;
    currentScore = 0;
    weekScore = 0;
    // -1 stands for no week scored yet, so the first `AddScore` starts a new week total.
    lastScoredWeek = -1;
}

SongPtr LevelController::NextSong() {
    // A custom song is a single play with no successor: its data is dropped and the place in the
    // list is left alone.
    if (customSongData || customAudioClip) {
        ResetCustomSong();
        return nullptr;
    }
    // Stays null when the current song is the last one. Otherwise the index moves on at once, even
    // if a check further down ends the run by returning null.
    SongPtr candidate;
    if (currentSongId < static_cast<int>(listSong.size()) - 1) {
        ++currentSongId;
        candidate = listSong[static_cast<std::size_t>(currentSongId)];
    }
    numRevival = 0;

    // In story mode, with week 1 unlocked, finishing the last song of week 1 finds a candidate of
    // week 2, and 2 is stored. Replaying week 0 finds a candidate of week 1, which is not above 1,
    // so nothing changes. Try-outs of a week never unlock here.
    const int unlocked = GetCurrentWeekUnlock(eventId, gameNoteDirection);
    if (gameMode == GameMode::StoryMode && !isTryWeek && (!candidate || candidate->week > unlocked))
        SetCurrentWeekUnlock(eventId, unlocked + 1, gameNoteDirection);

    // Events and tried weeks end with their week: null is returned instead of running on into the
    // next one. The unlock is written only when `currentWeek + 1` exceeds the stored value, so
    // replaying an early event week cannot lower it.
    if (gameMode == GameMode::EventMode || (gameMode == GameMode::StoryMode && isTryWeek)) {
        // The last song of an event's week opens the next week of the event.
        const bool weekDone = !candidate || candidate->week > currentWeek;
        if (weekDone && gameMode == GameMode::EventMode && currentWeek + 1 > unlocked)
            SetCurrentWeekUnlock(eventId, currentWeek + 1, gameNoteDirection);
        if (weekDone) return nullptr;
    } else if (!candidate) {
        if (SongPtr last = GetCurrentSong()) currentWeek = last->week;
        return nullptr;
    }
    // Weeks above `MAX_WEEK` are not played through to, even when the list holds songs for them.
    if (candidate->week > AppConstants::MAX_WEEK) return nullptr;
    currentWeek = candidate->week;
    return candidate;
}

SongPtr LevelController::ReplaySong() {
    currentScore = 0;
    weekScore = 0;
    lastScoredWeek = -1;
    numRevival = 0;
    // Outside story and event mode only the current song is replayed, so its index stays.
    if (gameMode != GameMode::StoryMode && gameMode != GameMode::EventMode) return GetCurrentSong();
    // The whole week restarts.
    std::vector<SongPtr> week = GetWeekSong(currentWeek);
    if (week.empty()) return GetCurrentSong();
    currentSongId = std::max(IndexOf(week.front()->id), 0);
    return GetCurrentSong();
}

SongPtr LevelController::PreviousSong() {
    numRevival = 0;
    // Returns null at the first song and leaves the index there, so it cannot become negative.
    if (currentSongId <= 0) return nullptr;
    --currentSongId;
    return GetCurrentSong();
}

void LevelController::AddScore(int points) {
    // Three songs of weeks 0, 0 and 1 scoring 100, 200 and 50 take `currentScore` to 100, 300 and
    // 350, but `weekScore` to 100, 300 and 50, because the total restarts when the song's week
    // changes.
    currentScore += points;
    SongPtr song = GetCurrentSong();
    if (!song) {
        eng::Log::Warning("AddScore :: no song in play, best scores not stored");
        return;
    }
    if (song->week == lastScoredWeek) {
        weekScore += points;
    } else {
        weekScore = points;
        lastScoredWeek = song->week;
    }
    // `eventId` prefixes all three keys, which keeps event scores apart from story scores, where
    // it is empty. `lastScoredWeek` already equals the song's week here.
    GameStatic::saveHighScore(eventId + song->id, points);
    GameStatic::saveHighScore(eventId + "mode-story", currentScore);
    GameStatic::saveHighScore(eventId + "week-" + std::to_string(lastScoredWeek), weekScore);
}

SongPtr LevelController::GetCurrentSong() const {
    // The index can be out of range, for instance with an empty list or after a rebuild left fewer
    // songs, so callers must expect null.
    if (currentSongId < 0 || currentSongId >= static_cast<int>(listSong.size())) return nullptr;
    return listSong[static_cast<std::size_t>(currentSongId)];
}

SongPtr LevelController::GetNextSong() const {
    const int next = currentSongId + 1;
    if (next < 0 || next >= static_cast<int>(listSong.size())) return nullptr;
    return listSong[static_cast<std::size_t>(next)];
}

SongPtr LevelController::GetSong(std::string_view id) const {
    const int index = IndexOf(id);
    return index < 0 ? nullptr : listSong[static_cast<std::size_t>(index)];
}

SongPtr LevelController::SetRandomSong() const {
    // Despite its name this only returns a song; `currentSongId` does not change. An empty pick
    // gives null.
    auto pick = eng::Random::Default().Pick(listSong);
    return pick ? listSong[*pick] : nullptr;
}

int LevelController::IndexOf(std::string_view id) const {
    // Linear search that returns the first match, or -1 when the id is not in the list.
    for (std::size_t i = 0; i < listSong.size(); ++i)
        if (listSong[i]->id == id) return static_cast<int>(i);
    return -1;
}

// --- weeks

std::vector<SongPtr> LevelController::GetWeekSong(int week) const {
    std::vector<SongPtr> out;
    for (const SongPtr& song : listSong)
        if (song->week == week) out.push_back(song);
    return out;
}

std::vector<SongPtr> LevelController::GetWeekSong(std::string_view weekId) const {
    std::vector<SongPtr> out;
    for (const SongPtr& song : listSong)
        if (song->weekId == weekId) out.push_back(song);
    return out;
}

int LevelController::GetMaxWeekLocal() const {
    if (listSong.empty()) return 0;
    // Takes the last song's week as the highest, which holds for a list from `UpdateListSong`
    // outside event mode, since it numbers weeks upwards along the list.
    return std::min(listSong.back()->week, AppConstants::MAX_WEEK);
}

int LevelController::GetMaxWeek() const {
    // Without the `remoteWeekBannerCount` hook, only the local weeks count.
    return GetMaxWeekLocal() + (remoteWeekBannerCount ? remoteWeekBannerCount() : 0);
}

// Banner weeks follow the local ones: with a local maximum of 6, week 7 is banner 0 and week 8
// banner 1. A negative result means the current week is a local one.
int LevelController::GetWeekBannerIndex() const { return currentWeek - GetMaxWeekLocal() - 1; }

std::vector<std::string> LevelController::GetListWeekName() const {
    // The singer of each week's first song, weeks in increasing order.
    const int maxWeek = GetMaxWeekLocal();
    // `insert(...).second` is true only the first time a week is seen, so each week adds one
    // entry, taken from its earliest song in the list.
    std::vector<std::pair<int, std::string>> firsts;
    std::set<int> seen;
    for (const SongPtr& song : listSong)
        if (song->week >= 0 && song->week <= maxWeek && seen.insert(song->week).second)
            firsts.emplace_back(song->week, song->singer);
    std::stable_sort(firsts.begin(), firsts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    names.reserve(firsts.size());
    for (auto& entry : firsts) names.push_back(std::move(entry.second));
    return names;
}

std::string LevelController::WeekUnlockKey(const std::string& prefix, NoteDirection direction) {
    // Story mode passes an empty prefix and gets "current-week-unlock"; an event "xmas" in the
    // upward mode gets "xmascurrent-week-unlock_note-up". Each direction therefore has its own
    // progress.
    return prefix + "current-week-unlock" + (direction == NoteDirection::DOWN_TO_UP ? "_note-up" : "");
}

int LevelController::GetCurrentWeekUnlock(const std::string& prefix, NoteDirection direction) {
    // A key never stored reads as 0, which leaves the first week open from the start.
    return eng::Prefs::GetInt(WeekUnlockKey(prefix, direction), 0);
}

void LevelController::SetCurrentWeekUnlock(const std::string& prefix, int week, NoteDirection direction) {
    eng::Prefs::SetInt(WeekUnlockKey(prefix, direction), week);
    eng::Prefs::Save();
}

bool LevelController::CanUnlockNextWeek() const {
    if (gameMode != GameMode::StoryMode || isTryWeek) return false;
    // Looks at the song after the current index, so it has to be asked before `NextSong` moves
    // that index and stores the unlock.
    SongPtr next = GetNextSong();
    return next && next->week > GetCurrentWeekUnlock(eventId, gameNoteDirection);
}

bool LevelController::IsClearWeek() const {
    if (gameMode != GameMode::StoryMode) return false;
    SongPtr next = GetNextSong();
    SongPtr current = GetCurrentSong();
    // The week counts as cleared when the list ends here, or when the next song belongs to a later
    // week.
    return !next || !current || next->week > current->week;
}

bool LevelController::CanUnlockSong() const {
    return !isTryWeek && gameMode == GameMode::StoryMode && AppConstants::SONG_UNLOCK_BY_PLAY > 0;
}

// --- the ordered list

void LevelController::UpdateListSong() {
    // An event's list is used as its catalogue gives it, without the filters, the ordering or the
    // week numbering below. `gameMode` must therefore be set before this is called.
    if (gameMode == GameMode::EventMode) {
        listSong = eventSongData ? eventSongData->listSong : std::vector<SongPtr>{};
        return;
    }
    listSong.clear();
    if (!songData) return;

    std::vector<SongPtr> source;
    for (const SongPtr& song : songData->listSong) {
        if (gameNoteDirection == NoteDirection::DOWN_TO_UP && !song->hasNoteUpMode) continue;
        if (gameMode == GameMode::StoryMode && song->isFreePlayOnly) continue;
        source.push_back(song);
    }

    // The digits always read the weeks the catalogue gives, never the weeks of an earlier
    // rebuild, so any week order gives the same list every time.
    std::set<int> placed;
    // Each digit is a week counted from 1. An order of 213 places the songs of authored weeks 1, 0
    // and 2 in that turn.
    for (char c : std::to_string(AppConstants::WEEK_ORDER)) {
        if (c < '0' || c > '9') continue;
        const int week = c - '0' - 1;
        for (const SongPtr& song : source)
            if (song->authoredWeek == week) listSong.push_back(song);
        placed.insert(week);
    }
    // Weeks that no digit names still appear, after the ordered ones and in catalogue order.
    for (const SongPtr& song : source)
        if (!placed.count(song->authoredWeek)) listSong.push_back(song);

    // Play weeks count 0, 1, 2 ... in list order; songs the filters left out play in the week
    // they were written for.
    for (const SongPtr& song : songData->listSong) song->week = song->authoredWeek;
    // The counter rises wherever the authored week differs from the song before. Authored weeks 1,
    // 1, 0, 2 in list order become play weeks 0, 0, 1, 2.
    int counter = 0;
    for (std::size_t i = 0; i < listSong.size(); ++i) {
        if (i > 0 && listSong[i]->authoredWeek != listSong[i - 1]->authoredWeek) ++counter;
        listSong[i]->week = counter;
    }
}

void LevelController::LoadListSongForNoteUpMode() {
    listSong.clear();
    if (songData)
        for (const SongPtr& song : songData->listSong)
            if (song->hasNoteUpMode) listSong.push_back(song);
    needUpdateListSong = true;
}

void LevelController::SelectGameNoteDirection(NoteDirection direction) {
    // Choosing the same direction again must not rebuild the list. Otherwise the direction is set
    // first, because `UpdateListSong` filters by it.
    if (direction == gameNoteDirection) return;
    gameNoteDirection = direction;
    UpdateListSong();
    needUpdateListSong = true;
}

void LevelController::EnterEventMode() {
    if (!eventSongData) {
        eng::Log::Warning("EnterEventMode :: no event catalogue, story mode kept");
        return;
    }
    // The order matters: the mode makes `UpdateListSong` take the event's songs, and `eventId`
    // must be set before the unlock is read, or story progress would be returned. Play starts at
    // the furthest week unlocked in this event.
    gameMode = GameMode::EventMode;
    UpdateListSong();
    eventId = eventSongData->eventData.eventId;
    currentWeek = GetCurrentWeekUnlock(eventId, gameNoteDirection);
}

void LevelController::QuitEventMode() {
    // The mode changes before the rebuild, so the list comes from the main catalogue again.
    gameMode = GameMode::StoryMode;
    eventId.clear();
    UpdateListSong();
    currentWeek = 0;
}

// Replaces the songs of one week from a text such as "w3:a,b", or the whole list with "all:a,b".
// Text after a second colon is ignored, and ids the catalogue does not know are skipped.
void LevelController::ChangeListSongWeek(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        eng::Log::Warning("ChangeListSongWeek :: \"" + text + "\" is not week id:song ids, nothing changed");
        return;
    }
    const std::string weekId = text.substr(0, colon);
    const std::size_t end = text.find(':', colon + 1);
    const std::string idList = text.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);

    std::vector<SongPtr> songs;
    std::size_t start = 0;
    for (;;) {
        // The last id has no comma after it; it is taken up to the end of the text and then the
        // loop stops.
        const std::size_t comma = idList.find(',', start);
        const std::string id = idList.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (SongPtr song = songData ? songData->FindSong(id) : nullptr) songs.push_back(std::move(song));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }

    if (weekId == "all") {
        listSong = std::move(songs);
        return;
    }
    auto first = std::find_if(listSong.begin(), listSong.end(), [&](const SongPtr& s) { return s->weekId == weekId; });
    if (first == listSong.end()) {
        eng::Log::Warning("ChangeListSongWeek :: no song has week id " + weekId + ", nothing changed");
        return;
    }
    // Kept as an offset because `erase_if` invalidates the iterator. It stays right after the
    // erase, since no song before `first` has this week id: with weeks A A B B C, replacing B
    // removes two songs and inserts again at 2.
    const auto position = first - listSong.begin();
    std::erase_if(listSong, [&](const SongPtr& s) { return s->weekId == weekId; });
    listSong.insert(listSong.begin() + position, songs.begin(), songs.end());
}

// --- per mode

std::string LevelController::GetSceneGameName() {
    // The checks run by priority: a mode with its own scene wins over the two-dueler scene, which
    // wins over the notes-up scene. With no controller the ordinary scene is used.
    LevelController* level = ins.get();
    if (!level) return SceneNames::SCENE_GAME;
    if (level->gameMode == GameMode::FreePlayShottingGame) return SceneNames::SCENE_GAME_SHOTTING_GAME;
    if (level->gameMode == GameMode::SkyStepFreePlay) return SceneNames::SCENE_GAME_SKY_STEP;
    if (level->gameMode == GameMode::Challenge) return SceneNames::SCENE_GAME_CHALLENGE;
    if (level->isModeTwoDueler) return SceneNames::SCENE_GAME_TWO_DUELER;
    if (level->gameNoteDirection == NoteDirection::DOWN_TO_UP) return SceneNames::SCENE_GAME_NOTE_UP;
    return SceneNames::SCENE_GAME;
}

std::string LevelController::GetSongIdKey(const std::string& id) const {
    // The two special modes get keys of their own, so what is stored for a song there does not mix
    // with its plain id.
    if (gameMode == GameMode::FreePlayShottingGame) return GameStatic::MakeKeyForShottingGameMode(id);
    if (gameMode == GameMode::SkyStepFreePlay) return GameStatic::MakeKeyForSkyStepMode(id);
    return id;
}

bool LevelController::HasGhostTappingItem() const {
    return gameMode != GameMode::SkyStepFreePlay && gameMode != GameMode::FreePlayShottingGame;
}

float LevelController::GetBoostSpeedRate() const {
    // Both boosts may be on at once and multiply: rates of 0.5 and 1.5 would give 0.75.
    float rate = 1.f;
    if (isBoostSpeedDown) rate *= AppConstants::SLOW_DOWN_RATE;
    if (isBoostSpeedUp) rate *= AppConstants::SPEED_UP_RATE;
    return rate;
}

float LevelController::GetBoostHealthRate() const { return isBoostHealth ? AppConstants::HEALTH_BOOST_RATE : 1.f; }

void LevelController::ResetBoostEffect() {
    isBoostHealth = false;
    isBoostSpeedDown = false;
    isBoostSpeedUp = false;
    isGhostTapping = false;
}

void LevelController::ResetCustomSong() {
    customSongData.reset();
    customAudioClip.reset();
}

// --- stage preload

void LevelController::LoadMapData(bool playMusic, std::function<void(bool)> callback) {
    std::vector<SongPtr> week = GetWeekSong(currentWeek);
    // Loads only when the stage kept is not that of the week's first song. An older load is
    // stopped first, so it cannot finish later and overwrite the newer stage.
    if (!week.empty() && (mapPreloadId != week.front()->id || !mapPreload)) {
        if (mapLoadRoutine.running()) StopRoutine(mapLoadRoutine);
        mapPreload.reset();
        mapPreloadId.clear();
        mapLoadRoutine = StartRoutine(LoadMapRoutine(week.front(), playMusic, std::move(callback)));
        return;
    }
    if (mapPreload && playMusic && stageHooks.playWeekMusic) stageHooks.playWeekMusic(*mapPreload);
    if (callback) callback(true);
}

// `song` is taken by value so the coroutine shares ownership across the wait, after the caller's
// week list is gone.
eng::Routine LevelController::LoadMapRoutine(SongPtr song, bool playMusic, std::function<void(bool)> callback) {
    co_await eng::WaitSeconds{1.0};
    // Its stage lives in the week's asset pack, which the song start fetches.
    if (!song->isIncludeInBuild) {
        if (callback) callback(false);
        co_return;
    }
    std::shared_ptr<MapData> stage = stageHooks.load ? stageHooks.load("maps/" + song->id) : nullptr;
    if (!stage) {
        if (callback) callback(false);
        co_return;
    }
    // The stage and its id are set together and only on success, so after a failed load the next
    // `LoadMapData` tries again.
    mapPreload = stage;
    mapPreloadId = song->id;
    if (playMusic && stageHooks.playWeekMusic) stageHooks.playWeekMusic(*stage);
    if (callback) callback(true);
}

// --- developer commands

void LevelController::ReloadGameSceneForDeveloper() {
    if (GameStatic::ins && GameStatic::ins->reloadGameScene) GameStatic::ins->reloadGameScene();
}

void LevelController::ChangeLevelId(const std::string& id) {
    LevelController* level = ins.get();
    if (!level) return;
    const int index = level->IndexOf(id);
    if (index < 0) {
        level->currentSongId = 0;
        eng::Log::Error("Can not find level id " + id);
        return;
    }
    level->currentSongId = index;
    ReloadGameSceneForDeveloper();
}

void LevelController::ChangeWeek(int week) {
    LevelController* level = ins.get();
    if (!level) return;
    std::vector<SongPtr> songs = level->GetWeekSong(week);
    if (songs.empty()) {
        level->currentSongId = 0;
        eng::Log::Error("Can not find level id week " + std::to_string(week));
        return;
    }
    // The week has at least one song here and it came from `listSong`, so `IndexOf` finds it.
    level->currentSongId = level->IndexOf(songs.front()->id);
    ReloadGameSceneForDeveloper();
}

void LevelController::ChangeLevel(int index) {
    LevelController* level = ins.get();
    if (!level) return;
    // Unlike a failed search by id or week, a bad index leaves the current selection as it was.
    if (index < 0 || index >= static_cast<int>(level->listSong.size())) {
        eng::Log::Error("Can not find level id at index " + std::to_string(index));
        return;
    }
    level->currentSongId = index;
    ReloadGameSceneForDeveloper();
}

void LevelController::NextLevel() {
    // On the last song the index runs past the end; `ChangeLevel` then logs an error and stays.
    if (LevelController* level = ins.get()) ChangeLevel(level->currentSongId + 1);
}

void LevelController::UnlockWeek(int week) {
    // Writes the given week as it is, so this command can also lower the stored progress.
    if (LevelController* level = ins.get()) SetCurrentWeekUnlock(level->eventId, week, level->gameNoteDirection);
}

}  // namespace bb
