#pragma once
// Sends song progress as progression events and collected achievements as design events.
#include "game/services/analytics/ICustomGameEvent.h"

namespace bb {

class GameEventAnalyticsTracker : public ICustomGameEvent {
public:
    void OnCollectedAchievement(const std::string& achievementId) override;
    void OnSongStarted(const std::string& progressionName) override;
    void OnSongCompleted(const std::string& progressionName, int score) override;
    void OnSongFailed(const std::string& progressionName, int score) override;
};

}  // namespace bb
