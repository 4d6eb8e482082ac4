#pragma once
// A stage cell of a node view: the song's opponent icon (dim until the stage is got over), the
// mark of a pass by play or by advertisement, the title; a click asks for the stage popup.
#include <string>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "game/progression/challenges/ChallengeAchievement.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace bb {

class ChallengeAchievementItemController : public eng::Component {
public:
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> txtTitle;
    eng::Ref<eng::GameObject> byPassIcon;
    eng::Ref<eng::GameObject> collectedIcon;
    ChallengeAchievementPtr stage;
    std::string nodeId;
    eng::Event<ChallengeAchievementPtr> OnPlayingChallengeEvent;

    void Show(ChallengeAchievementPtr shown, const std::string& shownNodeId);
    void OnClick();
};

}  // namespace bb
