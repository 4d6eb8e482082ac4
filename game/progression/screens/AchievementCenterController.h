#pragma once
// The achievement centre: opened from a button of the screen that holds it, it rebuilds the
// list and shows itself.
#include "engine/core/Core.h"
#include "game/progression/screens/AchievementListController.h"

namespace bb {

class AchievementCenterController : public eng::Component {
public:
    eng::Ref<AchievementListController> achievementListController;

    void ShowAchievementList() {
        if (AchievementListController* list = achievementListController.get()) list->Show();
        gameObject()->SetActive(true);
    }
    void Hide() { gameObject()->SetActive(false); }
};

}  // namespace bb
