#pragma once
// One cell of the achievement list: title, content, icon; the lock and the cover while not
// collected, and a progress bar with "current / target" for a counted goal.
#include <memory>

#include "engine/core/Core.h"
#include "game/progression/achievements/IAchievement.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace bb {

class AchievementItemController : public eng::Component {
public:
    eng::Ref<eng::Text> txtTitle;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> txtContent;
    eng::Ref<eng::GameObject> locked;
    eng::Ref<eng::GameObject> blur;
    eng::Ref<eng::GameObject> progressContainer;
    eng::Ref<eng::Image> progress;
    eng::Ref<eng::Text> txtProgressDetail;

    void Show(std::shared_ptr<IAchievement> achievement);
    const std::shared_ptr<IAchievement>& Achievement() const { return achievement_; }

private:
    std::shared_ptr<IAchievement> achievement_;
};

}  // namespace bb
