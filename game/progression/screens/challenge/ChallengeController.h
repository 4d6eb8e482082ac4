#pragma once
// The road map screen of "Challenge" (and, asleep, over the challenge song): a node view per
// node, nested under the view of the node before it; several next nodes share a fork, side by
// side. Rebuilt from scratch, with what can be played, on every Show.
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Core.h"
#include "game/progression/challenges/ChallengeRoadMap.h"
#include "game/progression/screens/challenge/ChallengeNodePosition.h"
#include "game/state/scene/SceneController.h"
#include "game/state/scene/SceneObjectPool.h"

namespace eng {
class ScrollRect;
class Transform;
}  // namespace eng

namespace bb {

class ChallengeAchievementDetail;
class ChallengeItemController;

class ChallengeController : public SceneController {
public:
    std::shared_ptr<ChallengeRoadMap> challengeRoadMap;
    eng::Ref<eng::GameObject> rootContainer;
    std::shared_ptr<ObjectTemplate> singleChallengeTemplate;
    std::shared_ptr<ObjectTemplate> forkChallengeTemplate;
    eng::Ref<ChallengeAchievementDetail> challengeAchievementDetail;
    eng::Ref<eng::ScrollRect> scrollContainer;
    // Run by the scene when it starts: the road map opens at once.
    bool showOnStart = true;

    void Show();
    // The screen's back button: mode select.
    void Hide();

    // The node views of the last build, in build order.
    const std::vector<eng::Ref<ChallengeItemController>>& NodeViews() const { return nodeViews_; }

protected:
    void Start() override;

private:
    // The height of the rows built under `parent`.
    float BuildBranch(eng::GameObject* parent, const std::vector<ChallengePtr>& nodes, std::set<const BaseChallenge*>& onPath);
    eng::GameObject* AddNodeView(eng::GameObject* parent, const ChallengePtr& node, const ChallengeNodePosition& position);

    std::vector<eng::Ref<ChallengeItemController>> nodeViews_;
};

}  // namespace bb
