/*
 * Registers with the activity bus on start, calls Dispose on destruction, and turns each activity
 * it receives into newly collected achievements for the popup.
 */
#include "game/progression/achievements/AchievementEventHandler.h"

#include "game/progression/GameActivityCenter.h"
#include "game/progression/screens/AchievementNotificationController.h"

namespace bb {

void AchievementEventHandler::Start() { GameActivityCenter::GetOrCreate()->Register(this); }

void AchievementEventHandler::OnDestroy() { Dispose(); }

void AchievementEventHandler::Handle(const std::shared_ptr<IGameActivity>& activity) {
    if (!activity) return;
    eng::Log::Info("Handle activity: " + activity->Id() + ", type: " + activity->KindName());
    std::vector<AchievementPtr> collected;
    if (achievementCollection) collected = achievementCollection->Match(activity.get());
    // Show is also called with an empty list, when nothing matched or no collection is set.
    if (AchievementNotificationController* popup = achievementNotificationController.get()) popup->Show(collected);
}

}  // namespace bb
