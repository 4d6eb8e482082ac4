#pragma once
// Song progress and collected achievements, as reported to analytics.
#include <string>

namespace bb {

class ICustomGameEvent {
public:
    virtual ~ICustomGameEvent() = default;
    virtual void OnCollectedAchievement(const std::string& achievementId) = 0;
    virtual void OnSongStarted(const std::string& progressionName) = 0;
    virtual void OnSongCompleted(const std::string& progressionName, int score) = 0;
    virtual void OnSongFailed(const std::string& progressionName, int score) = 0;
};

}  // namespace bb
