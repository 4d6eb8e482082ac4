#pragma once
// Builds the achievement views: the centre with its list (opened from mode select) and the
// popup of new achievements with the bus handler that fills it (in every battle scene).
#include <memory>

namespace eng {
class GameObject;
}

namespace bb {

class AchievementCenterController;
class AchievementCollection;
class AchievementEventHandler;
class AchievementNotificationController;

class AchievementScreens {
public:
    AchievementScreens() = delete;

    // A full-screen panel, asleep until ShowAchievementList, over `parent` (a canvas area).
    static AchievementCenterController* BuildCenter(eng::GameObject* parent,
                                                    std::shared_ptr<AchievementCollection> collection);
    // The popup, asleep until it has something to show.
    static AchievementNotificationController* BuildNotification(eng::GameObject* parent);
    // A popup canvas over the scene with the popup, and the handler that collects and shows
    // what the bus brings, over the built-in collection.
    static AchievementEventHandler* AddCollector();
};

}  // namespace bb
