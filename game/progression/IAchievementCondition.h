#pragma once
// What an activity hands to the achievement and challenge filters. No operations: a filter
// casts it to the payload kind it understands and answers false for any other.
namespace bb {

class IAchievementCondition {
public:
    virtual ~IAchievementCondition() = default;
};

}  // namespace bb
