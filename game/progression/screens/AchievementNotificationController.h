#pragma once
// The popup of newly collected achievements: one row each, every row shrinking away six seconds
// after it appeared; the popup stays until it is closed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "game/progression/achievements/BaseAchievement.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace bb {

class AchievementNotificationItemController : public eng::Component {
public:
    static constexpr float kShrinkDelay = 6.f;
    static constexpr float kShrinkSeconds = 0.5f;

    eng::Ref<eng::Text> txtTitle;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> txtContent;

    void Show(std::shared_ptr<IAchievement> achievement);
    const std::shared_ptr<IAchievement>& Achievement() const { return achievement_; }

private:
    std::shared_ptr<IAchievement> achievement_;
};

class AchievementNotificationController : public eng::Component {
public:
    static constexpr float kRowHeight = 130.f;
    static constexpr float kBoxTop = 100.f;     // the title above the rows
    static constexpr float kBoxBottom = 20.f;

    eng::Ref<eng::GameObject> collectedAchievementContainer;
    // Makes a row under the given parent (the template of a popup row).
    std::function<AchievementNotificationItemController*(eng::GameObject* parent)> collectedAchievementTemplate;

    void Show(const std::vector<AchievementPtr>& achievements);
    void Hide() { gameObject()->SetActive(false); }
    AchievementNotificationItemController* BindToUI(const AchievementPtr& achievement);
    std::vector<AchievementNotificationItemController*> Rows() const;
};

}  // namespace bb
