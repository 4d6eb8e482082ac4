#pragma once
// One row of the event screen: a week (its name, difficulty and songs, the glow of the week in
// play, the finished mark) or the rewards after a week (an icon per reward, claimable once the
// week is played). The reward-received panel is a reward row too.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "game/state/catalogue/EventData.h"
#include "game/state/scene/SceneObjectPool.h"

namespace eng {
class Text;
}

namespace bb {

enum class WeekEventItemType : int { week = 0, reward = 1 };

class WeekEventItem : public eng::Component {
public:
    WeekEventItemType type = WeekEventItemType::week;
    eng::Ref<eng::Text> txtName;
    eng::Ref<eng::Text> txtHardMode;
    eng::Ref<eng::GameObject> gGlow;
    eng::Ref<eng::GameObject> gFinished;
    eng::Ref<eng::GameObject> gNext;
    std::vector<eng::Ref<eng::Text>> listTxtTrackName;
    eng::Ref<eng::GameObject> tRewardHolder;
    std::shared_ptr<ObjectTemplate> gTemplateRewardItem;  // an image with a text among its children
    std::vector<EventReward> rewards;
    int weekIndex = 0;
    // Set on a claimable reward row: claims the rewards on the event screen.
    std::function<void()> clickAction;

    // A week row; `setting` null: the week has no setting, shown by its number on normal.
    void SetData(const EventWeekSetting* setting, int week);
    // A reward row (at least one reward; the first stands for the week).
    void SetData(const std::vector<EventReward>& list);
    void OnClick();
};

}  // namespace bb
