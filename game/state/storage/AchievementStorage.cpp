/*
 * Keeps achievement progress in small saved entries through the inherited Load and Save: a
 * collected flag, a counter and lists of song ids for a week. Each list is one comma-joined
 * string, so a change loads it, splits it, edits the vector and writes the whole string back.
 * Nothing is cached here, so the getters go back to Load on each call.
 */
#include "game/state/storage/AchievementStorage.h"

#include <algorithm>

#include "game/services/analytics/AnalyticsHub.h"

namespace bb {
namespace {

const std::string kCollectedKey = "AchievementStorage_Collected_";
const std::string kCounterKey = "AchievementCounterKey_";
const std::string kNoMissedKey = "NoMissedSongsInWeekKey";

std::string NoMissedKey(int week) { return kNoMissedKey + "_" + std::to_string(week); }
std::string NoMissedKey(const std::string& achievementId, int week) {
    return kNoMissedKey + "_" + achievementId + "_" + std::to_string(week);
}

// Non-empty entries, each once, first occurrences kept.
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    size_t start = 0;
    // The test is <= so that the text after the last comma is still handled. "a,b" gives a, then
    // b, then start becomes 4 and the loop ends; "a,,b,a" gives a and b.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string id = text.substr(start, comma - start);
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
        start = comma + 1;
    }
    return ids;
}

std::string JoinIds(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids) {
        // An empty result marks the first id only because the ids passed in are never empty
        // strings.
        if (!out.empty()) out += ',';
        out += id;
    }
    return out;
}

}  // namespace

std::vector<std::string> AchievementStorage::GetNoMissedSongsInWeek(int week) {
    return SplitIds(Load<std::string>(NoMissedKey(week), ""));
}

std::vector<std::string> AchievementStorage::SaveNoMissedStoryModeSong(int week, const std::string& songId) {
    std::vector<std::string> ids = GetNoMissedSongsInWeek(week);
    if (songId.empty()) return ids;
    if (std::find(ids.begin(), ids.end(), songId) == ids.end()) ids.push_back(songId);
    // Runs even when the song was already listed, which stores the list again without blanks or
    // repeats.
    Save(NoMissedKey(week), JoinIds(ids));
    return ids;
}

void AchievementStorage::RemoveMissedStoryModeSong(int week, const std::string& songId) {
    if (songId.empty()) return;
    std::vector<std::string> ids = GetNoMissedSongsInWeek(week);
    // Erasing an absent id changes nothing; erasing the last one stores "", which loads back as an
    // empty list.
    std::erase(ids, songId);
    Save(NoMissedKey(week), JoinIds(ids));
}

std::vector<std::string> AchievementStorage::GetNoMissedSongsInWeek(const std::string& achievementId, int week) {
    return SplitIds(Load<std::string>(NoMissedKey(achievementId, week), ""));
}

// Takes the same steps under a key that includes the achievement id, so "a1" in week 3 uses
// "NoMissedSongsInWeekKey_a1_3" and leaves "NoMissedSongsInWeekKey_3" alone.
std::vector<std::string> AchievementStorage::SaveNoMissedStoryModeSong(const std::string& achievementId, int week,
                                                                       const std::string& songId) {
    std::vector<std::string> ids = GetNoMissedSongsInWeek(achievementId, week);
    if (songId.empty()) return ids;
    if (std::find(ids.begin(), ids.end(), songId) == ids.end()) ids.push_back(songId);
    Save(NoMissedKey(achievementId, week), JoinIds(ids));
    return ids;
}

void AchievementStorage::RemoveMissedStoryModeSong(const std::string& achievementId, int week,
                                                   const std::string& songId) {
    if (songId.empty()) return;
    std::vector<std::string> ids = GetNoMissedSongsInWeek(achievementId, week);
    std::erase(ids, songId);
    Save(NoMissedKey(achievementId, week), JoinIds(ids));
}

int AchievementStorage::GetCounter(const std::string& id) { return Load(kCounterKey + id, 0); }

// A counter that was never saved reads as 0, so the first call stores 1.
void AchievementStorage::IncreaseCounter(const std::string& id) { Save(kCounterKey + id, GetCounter(id) + 1); }

void AchievementStorage::SetCollected(const std::string& id) {
    Save(kCollectedKey + id, 1);
    AnalyticsHub::Instance().CustomGameEvents().OnCollectedAchievement(id);
}

bool AchievementStorage::IsCollected(const std::string& id) { return Load(kCollectedKey + id, 0) == 1; }

}  // namespace bb
