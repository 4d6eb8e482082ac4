#pragma once
// Conditions on how a song was played: rating, lanes, mode, difficulty, the local day and hour,
// and the story actions.
#include <ctime>
#include <string>

#include "game/progression/MatchGameMode.h"
#include "game/progression/filters/BaseAchievementFilter.h"
#include "game/state/catalogue/GameMode.h"

namespace bb {

// Rating is a top percent: lower is better. A two-player record has no rating of its own.
class TopPercentFilter : public BaseAchievementFilter {
public:
    float rating = 0.f;
    bool Match(const IAchievementCondition* payload) override;
    std::string Description() const override;
};

class MaxTopPercentFilter : public BaseAchievementFilter {
public:
    bool Match(const IAchievementCondition* payload) override;
    std::string Description() const override { return "Get into 1% of top players"; }
};

class LimitLaneFilter : public BaseAchievementFilter {
public:
    int limitLane = 0;
    bool Match(const IAchievementCondition* payload) override;
    std::string Description() const override;
};

class GameModeFilter : public BaseAchievementFilter, public IKeywordFilter {
public:
    MatchGameMode gameMode = MatchGameMode::FreePlay;
    bool Match(const IAchievementCondition* payload) override;
    std::string Description() const override;
    // "~mode~" becomes the mode's name in green.
    std::string ReplaceKeywords(const std::string& text) const override;
};

class DifficultyModeFilter : public BaseAchievementFilter {
public:
    DifficultMode difficultMode = DifficultMode::easy;
    bool Match(const IAchievementCondition* payload) override;
    std::string Description() const override;
};

// A song finished on a given day of the week between two hours of the player's local clock.
class PlayAtDayOfWeekFilter : public BaseAchievementFilter {
public:
    int dayOfWeek = 0;  // 0 Sunday .. 6 Saturday
    float fromHour = 0.f;
    float toHour = 23.f;
    bool Match(const IAchievementCondition* payload) override;
    std::string Description() const override;

    static const char* DayName(int day);
};

class ActionEventFilter : public BaseAchievementFilter {
public:
    std::string eventId;
    bool Match(const IAchievementCondition* payload) override;
    std::string Description() const override { return "Hit " + eventId; }
};

}  // namespace bb
