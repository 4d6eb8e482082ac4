#pragma once
// A node view of the road map: its connectors to the left, right and below, the lock, and a
// cell per stage; a cell's click opens the stage popup for this node and that stage.
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "game/progression/challenges/BaseChallenge.h"
#include "game/progression/screens/challenge/ChallengeNodePosition.h"
#include "game/state/scene/SceneObjectPool.h"

namespace eng {
class Image;
}

namespace bb {

class ChallengeAchievementDetail;

class ChallengeItemController : public eng::Component {
public:
    // A connector that is not drawn keeps a trace of alpha, so its colour stays as it was.
    static constexpr float kHiddenAlpha = 0.0001f;

    eng::Ref<eng::Image> left;
    eng::Ref<eng::Image> right;
    eng::Ref<eng::GameObject> bottom;
    eng::Ref<eng::GameObject> challengeAchievementContainer;
    std::shared_ptr<ObjectTemplate> challengeAchievementTemplate;
    eng::Ref<eng::GameObject> lockObject;
    ChallengePtr node;
    eng::Ref<ChallengeAchievementDetail> detail;

    const std::string& Id() const;
    void Show(ChallengePtr shown, const ChallengeNodePosition& position, eng::Ref<ChallengeAchievementDetail> popup);
};

}  // namespace bb
