/*
 * Decides whether a match was played on a wanted song or story week, and supplies the texts and
 * icon that go with the condition. Songs and icons are looked up through the shared
 * LevelController at each call, so the answers follow its current list. The story-week filter
 * hands the record to a week filter and a miss filter, then keeps its progress song by song in the
 * achievement store. Its achievementId must therefore be set before Match runs.
 */
#include "game/progression/filters/CatalogueFilters.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "game/progression/MatchRecorder.h"
#include "game/progression/assets/ProgressionIcons.h"
#include "game/state/common/AppConstants.h"
#include "game/state/common/CommonExtensions.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/storage/StorageServices.h"

namespace bb {
namespace {

// The search resumes after the inserted value, so a value that itself contains the key is not
// expanded again and the loop ends. The key must not be empty, since find would then match at
// every position.
void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

// Turns an unlock week counted from 1 into the index counted from 0 that WeekFilter compares,
// capped at the last week. With unlockWeek 7 and a maximum of 5 the index is 4; without a
// LevelController there is no cap and it is 6.
std::shared_ptr<WeekFilter> UnlockWeek(const char* name, int unlockWeek) {
    auto filter = std::make_shared<WeekFilter>();
    filter->name = name;
    int last = unlockWeek;
    if (const LevelController* level = LevelController::ins.get()) last = level->GetMaxWeek();
    filter->week = std::min(unlockWeek, last) - 1;
    filter->useWeekId = false;
    return filter;
}

std::shared_ptr<StoryModeWeekFilter> Unlock(const char* name, std::shared_ptr<WeekFilter> week) {
    auto filter = std::make_shared<StoryModeWeekFilter>();
    filter->name = name;
    filter->weekFilter = std::move(week);
    filter->missFilter = MissFilter::UnlimitMissFilter();
    return filter;
}

}  // namespace

// ---------------------------------------------------------------- song

SongPtr SongFilter::GetSong() const {
    const LevelController* level = LevelController::ins.get();
    if (!level || level->listSong.empty()) return nullptr;
    const std::vector<SongPtr>& list = level->listSong;
    if (targetSpecificSong) {
        // Null entries are skipped here, while the index path below can return one, so callers
        // test the result in both cases.
        auto it = std::find_if(list.begin(), list.end(), [this](const SongPtr& s) { return s && s->id == songId; });
        return it == list.end() ? nullptr : *it;
    }
    if (songIndex < 0 || songIndex >= static_cast<int>(list.size())) {
        eng::Log::Error("Song filter " + name + " has index is out of range" + std::to_string(songIndex));
        return list.back();
    }
    return list[static_cast<size_t>(songIndex)];
}

bool SongFilter::Match(const IAchievementCondition* payload) {
    const MatchRecorder* record = RecordOf(payload);
    if (!record) return false;
    const SongPtr song = GetSong();
    return song && record->SongId == song->id;
}

std::string SongFilter::Description() const {
    const SongPtr song = GetSong();
    return song ? "Play " + song->songName + " song" : "";
}

std::string SongFilter::ReplaceKeywords(const std::string& text) const {
    const SongPtr song = GetSong();
    std::string out = text;
    ReplaceAll(out, "~songName~", song ? song->songName : "");
    ReplaceAll(out, "~singer~", song ? song->singer : "");
    ReplaceAll(out, "~week~", song ? std::to_string(song->week) : "");
    return out;
}

std::shared_ptr<eng::Sprite> SongFilter::Icon() const {
    const SongPtr song = GetSong();
    return song ? ProgressionIcons::Load(song->opCharacterIcon) : nullptr;
}

// ---------------------------------------------------------------- week

bool WeekFilter::Match(const IAchievementCondition* payload) {
    const MatchRecorder* record = RecordOf(payload);
    if (!record) return false;
    // Just one of the two keys is read, so the other field may keep its default.
    return useWeekId ? record->WeekId == weekId : record->Week == week;
}

std::string WeekFilter::Description() const {
    if (useWeekId) return "Play at " + weekId + " week";
    const int number = week + 1;
    // The text counts weeks from 1: index 2 gives number 3 and its ordinal. An index of -1 gives
    // 0, which is printed as a plain number.
    return "Play at " + (number > 0 ? CommonExtensions::ToOrdinal(number) : std::to_string(number)) + " week";
}

std::shared_ptr<eng::Sprite> WeekFilter::Icon() const {
    const LevelController* level = LevelController::ins.get();
    if (!level) return nullptr;
    const std::vector<SongPtr> songs = useWeekId ? level->GetWeekSong(weekId) : level->GetWeekSong(week);
    if (songs.empty() || !songs.front()) return nullptr;
    return ProgressionIcons::Load(songs.front()->opCharacterIcon);
}

// This factory and the four below differ only in name and unlock constant. Each call builds a new
// filter, and the cap on the week is taken at that moment, not when the filter later matches.
std::shared_ptr<WeekFilter> WeekFilter::TwoDuelerWeekFilter() {
    return UnlockWeek("TwoDuelerWeekFilter", AppConstants::TWO_PLAYER_UNLOCK_WEEK);
}
std::shared_ptr<WeekFilter> WeekFilter::ShootingWeekFilter() {
    return UnlockWeek("ShootingWeekFilter", AppConstants::SHOOTING_UNLOCK_WEEK);
}
std::shared_ptr<WeekFilter> WeekFilter::SkyStepWeekFilter() {
    return UnlockWeek("SkyStepWeekFilter", AppConstants::SKY_STEP_UNLOCK_WEEK);
}
std::shared_ptr<WeekFilter> WeekFilter::ChallengeWeekFilter() {
    return UnlockWeek("ChallengeWeekFilter", AppConstants::CHALLENGE_UNLOCK_WEEK);
}
std::shared_ptr<WeekFilter> WeekFilter::NoteUpWeekFilter() {
    return UnlockWeek("NoteUpWeekFilter", AppConstants::NOTE_UP_UNLOCK_WEEK);
}

// ---------------------------------------------------------------- story week

bool StoryModeWeekFilter::Match(const IAchievementCondition* payload) {
    const MatchRecorder* record = RecordOf(payload);
    if (!record || !weekFilter || !missFilter) return false;
    // These checks come before any storage access: a record from another mode, from another week
    // or with TryWeek set leaves the stored songs untouched.
    if (record->GameMode() != MatchGameMode::StoryMode || record->TryWeek || !weekFilter->Match(payload)) return false;
    IAchievementStorage& storage = StorageServices::Instance().GetAchievementStorage();
    if (!missFilter->Match(payload)) {
        // A replay that fails the miss filter takes back a song kept earlier, so the stored songs
        // follow the latest attempt.
        storage.RemoveMissedStoryModeSong(achievementId, record->Week, record->SongId);
        return false;
    }
    // The song is saved before ClearWeek is tested, because a record carries one song and the
    // earlier ones must already be stored when the week is cleared.
    const std::vector<std::string> kept = storage.SaveNoMissedStoryModeSong(achievementId, record->Week, record->SongId);
    if (!record->ClearWeek) return false;
    const LevelController* level = LevelController::ins.get();
    if (!level) return false;
    const size_t weekSongs = level->GetWeekSong(record->Week).size();
    // A week of three songs needs three kept songs. The test against zero stops a week without
    // songs from matching an empty list.
    return weekSongs > 0 && kept.size() == weekSongs;
}

std::string StoryModeWeekFilter::Description() const {
    return (weekFilter ? weekFilter->Description() : std::string()) + " and unlock it in the Story Mode";
}

std::shared_ptr<eng::Sprite> StoryModeWeekFilter::Icon() const { return weekFilter ? weekFilter->Icon() : nullptr; }

// The week and miss filters are built anew for each call, so the achievementId and settings of one
// unlock filter are not shared with another.
std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockTwoDuelerFilter() {
    return Unlock("UnlockTwoDuelerFilter", WeekFilter::TwoDuelerWeekFilter());
}
std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockShottingModeFilter() {
    return Unlock("UnlockShottingModeFilter", WeekFilter::ShootingWeekFilter());
}
std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockSkyStepModeFilter() {
    return Unlock("UnlockSkyStepModeFilter", WeekFilter::SkyStepWeekFilter());
}
std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockChallengeModeFilter() {
    return Unlock("UnlockChallengeModeFilter", WeekFilter::ChallengeWeekFilter());
}
std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockNoteUpModeFilter() {
    return Unlock("UnlockNoteUpModeFilter", WeekFilter::NoteUpWeekFilter());
}

}  // namespace bb
