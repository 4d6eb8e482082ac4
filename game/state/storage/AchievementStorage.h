/*
 * Declares the store for achievement progress, which implements IAchievementStorage on top of
 * PrefsStorage. Week lists come in two independent sets, one by week alone and one by achievement
 * and week, so a song saved in one does not show up in the other. The class adds no data fields of
 * its own.
 */
#pragma once
#include "game/state/storage/IAchievementStorage.h"
#include "game/state/storage/PrefsStorage.h"

namespace bb {

// Keys: "AchievementStorage_Collected_" + id (1 = collected), "AchievementCounterKey_" + id,
// "NoMissedSongsInWeekKey_" + week (comma-separated song ids), and per achievement
// "NoMissedSongsInWeekKey_" + achievement id + "_" + week.
class AchievementStorage : public PrefsStorage, public IAchievementStorage {
public:
    std::vector<std::string> GetNoMissedSongsInWeek(int week) override;
    // Returns the list as it stands after the call; an empty song id leaves it unchanged.
    std::vector<std::string> SaveNoMissedStoryModeSong(int week, const std::string& songId) override;
    void RemoveMissedStoryModeSong(int week, const std::string& songId) override;
    std::vector<std::string> GetNoMissedSongsInWeek(const std::string& achievementId, int week) override;
    std::vector<std::string> SaveNoMissedStoryModeSong(const std::string& achievementId, int week,
                                                       const std::string& songId) override;
    void RemoveMissedStoryModeSong(const std::string& achievementId, int week, const std::string& songId) override;
    int GetCounter(const std::string& id) override;
    void IncreaseCounter(const std::string& id) override;
    void SetCollected(const std::string& id) override;
    bool IsCollected(const std::string& id) override;
};

}  // namespace bb
