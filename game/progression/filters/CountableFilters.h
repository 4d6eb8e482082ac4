#pragma once
// A goal of doing something a number of times: each payload that meets every target condition
// counts once, and the filter holds when the count compares with `count`. The counter lives on
// the loaded asset (volatine) or in the store under the achievement's id (none-volatine).
#include <string>
#include <vector>

#include "game/progression/filters/BaseAchievementFilter.h"
#include "game/state/common/CompareMode.h"

namespace bb {

class BaseCountableFilter : public BaseAchievementFilter, public IKeywordFilter {
public:
    int count = 0;
    CompareMode compareModes = CompareMode::LESS_THAN;
    std::vector<FilterPtr> targets;

    // Throws std::logic_error for an empty achievementId.
    bool Match(const IAchievementCondition* payload) override;
    AchievementProgress Progress() override { return {GetCounter(), count}; }
    // A count is a goal, not a condition of one play: it has no description (throws).
    std::string Description() const override;
    std::string ReplaceKeywords(const std::string& text) const override;
    bool IsAvatarAchievementFilter() const override;

    virtual void IncreaseCounter() = 0;
    virtual int GetCounter() = 0;
};

class VolatineCountableFilter : public BaseCountableFilter {
public:
    int currentCount = 0;
    void IncreaseCounter() override { ++currentCount; }
    int GetCounter() override { return currentCount; }
};

class NoneVolatineCountableFilter : public BaseCountableFilter {
public:
    void IncreaseCounter() override;
    int GetCounter() override;
};

}  // namespace bb
