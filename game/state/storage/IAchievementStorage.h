#pragma once
// Stored achievement progress: collected flags, counters and, per story week, the songs
// finished without a miss.
#include <string>
#include <vector>

namespace bb {

class IAchievementStorage {
public:
    virtual ~IAchievementStorage() = default;
    // The week's stored song ids, empty entries left out.
    virtual std::vector<std::string> GetNoMissedSongsInWeek(int week) = 0;
    // Adds the id (once) and returns the week's ids; an empty id changes nothing.
    virtual std::vector<std::string> SaveNoMissedStoryModeSong(int week, const std::string& songId) = 0;
    // Removes the id from the week's list; an empty id does nothing.
    virtual void RemoveMissedStoryModeSong(int week, const std::string& songId) = 0;
    // The same lists kept apart per achievement: two achievements on one week with different
    // miss limits must not collect each other's songs.
    virtual std::vector<std::string> GetNoMissedSongsInWeek(const std::string& achievementId, int week) = 0;
    virtual std::vector<std::string> SaveNoMissedStoryModeSong(const std::string& achievementId, int week,
                                                               const std::string& songId) = 0;
    virtual void RemoveMissedStoryModeSong(const std::string& achievementId, int week, const std::string& songId) = 0;
    virtual int GetCounter(const std::string& id) = 0;
    virtual void IncreaseCounter(const std::string& id) = 0;
    // Stores the collection and reports it to analytics.
    virtual void SetCollected(const std::string& id) = 0;
    virtual bool IsCollected(const std::string& id) = 0;
};

}  // namespace bb
