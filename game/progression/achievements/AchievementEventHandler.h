#pragma once
// Takes finished songs, lost songs and story actions off the bus, collects the achievements
// they complete and shows them in the notification popup.
#include <memory>

#include "engine/core/Core.h"
#include "game/progression/AnimationActionActivity.h"
#include "game/progression/GameFinishedActivity.h"
#include "game/progression/GameOverActivity.h"
#include "game/progression/IGameActivityHandler.h"
#include "game/progression/achievements/AchievementCollection.h"

namespace bb {

class AchievementNotificationController;

class AchievementEventHandler : public eng::Component, public IGameActivityHandler {
public:
    static inline const HandleActivityAttribute kinds =
        HandleActivityAttribute::Of<GameFinishedActivity, GameOverActivity, AnimationActionActivity>();

    eng::Ref<AchievementNotificationController> achievementNotificationController;
    std::shared_ptr<AchievementCollection> achievementCollection;

    const HandleActivityAttribute& HandleActivity() const override { return kinds; }
    void Handle(const std::shared_ptr<IGameActivity>& activity) override;

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace bb
