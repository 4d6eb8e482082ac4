#pragma once
// The achievements in display order: the five mode-unlock ones, then the content's.
#include <memory>
#include <string_view>
#include <vector>

#include "game/progression/achievements/BaseAchievement.h"

namespace bb {

class AchievementCollection {
public:
    static constexpr const char* kContentPath = "progression/achievements";
    static constexpr const char* kCollectionId = "achievements";

    std::vector<AchievementPtr> allAchievements;  // the content's, in display order

    // A new list on every call; the mode-unlock achievements are made anew each time.
    std::vector<AchievementPtr> AllAchievements() const;
    // Decided once, before anything is matched.
    std::vector<AchievementPtr> UncollectedAchievements() const;
    // The uncollected achievements the activity completes, in order (each now collected).
    std::vector<AchievementPtr> Match(const IGameActivity* activity) const;

    // The built-in collection (content/progression/achievements.json), loaded once and kept
    // across scenes for the run; an empty one, with the mode-unlock achievements still there,
    // when the file is missing or broken.
    static std::shared_ptr<AchievementCollection> LoadBuiltIn();
};

}  // namespace bb
