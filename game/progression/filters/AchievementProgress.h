#pragma once
// How far an achievement has come: a counted goal's current count and its target.
namespace bb {

struct AchievementProgress {
    int Current = 0;
    int Target = 0;

    AchievementProgress() = default;
    AchievementProgress(int current, int target) : Current(current), Target(target) {}
    static AchievementProgress Empty() { return {0, 0}; }
};

}  // namespace bb
