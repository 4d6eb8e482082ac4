#pragma once
// The achievement list: every shown achievement of the collection, the collected ones first,
// each group in collection order. Rebuilt, with fresh states and counters, on every Show.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "game/progression/achievements/AchievementCollection.h"

namespace bb {

class AchievementItemController;

class AchievementListController : public eng::Component {
public:
    static constexpr float kCellHeight = 168.f;
    static constexpr float kCellGap = 14.f;

    // Makes a cell under the given parent (the template of a list cell).
    std::function<AchievementItemController*(eng::GameObject* parent)> achievementItemTemplate;
    eng::Ref<eng::GameObject> achievementContainer;
    std::shared_ptr<AchievementCollection> achievementCollection;

    void Show();
    AchievementItemController* BindToUI(const AchievementPtr& achievement);
    // The cells in list order.
    std::vector<AchievementItemController*> Cells() const;

private:
    void LayOut();
};

}  // namespace bb
