/*
 * Draws the road map as nested views: each node's view is the parent of what follows it, so a
 * whole branch hangs from its first node. Show clears the old views, applies the opening rule, and
 * then BuildBranch walks down from the start node, placing views and returning the height used,
 * from which the scroll content is sized. A row must be arranged before its children are built,
 * because they take their width from it.
 */
#include "game/progression/screens/challenge/ChallengeController.h"

#include <algorithm>

#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "game/progression/screens/challenge/ChallengeAchievementDetail.h"
#include "game/progression/screens/challenge/ChallengeItemController.h"
#include "game/state/common/CommonExtensions.h"
#include "game/state/ui/SceneLoading.h"

namespace bb {
namespace {

constexpr float kTopMargin = 30.f;

eng::RectTransform* RectOf(eng::GameObject* object) { return object ? eng::RectTransform::Of(object) : nullptr; }

// A row hangs under the bottom edge of the view before it (or the top of the road map), as
// wide as that view; the views of a fork share the fork's width, side by side.
void Arrange(eng::GameObject* object, eng::GameObject* parent, bool isTop, std::size_t index, std::size_t count) {
    eng::RectTransform* rect = RectOf(object);
    eng::RectTransform* outer = RectOf(parent);
    if (!rect || !outer) return;
    const float height = rect->sizeDelta().y;
    // In a fork 600 wide with two views each gets 300, with anchors at 0.25 and 0.75, so they fill
    // it without overlapping. A count of 0 is treated as 1 to avoid dividing by zero.
    const float width = outer->rect().width / static_cast<float>(count == 0 ? 1 : count);
    glm::vec2 anchor{0.5f, 0.f};
    // Anchored to the parent's bottom edge and lowered by half its own height, so with a centred
    // pivot the view's top edge meets that edge.
    glm::vec2 position{0.f, -height * 0.5f};
    if (count > 1) {
        anchor = {(static_cast<float>(index) + 0.5f) / static_cast<float>(count), 0.5f};
        position = {0.f, 0.f};
    } else if (isTop) {
        anchor = {0.5f, 1.f};
        // A first view 200 high is centred at -130, which leaves the margin of 30 above it.
        position = {0.f, -kTopMargin - height * 0.5f};
    }
    // With both anchors on one point the size delta is the real size, so the width and height set
    // below hold as they are.
    rect->SetAnchors(anchor, anchor);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta({width, height});
}

}  // namespace

void ChallengeController::Start() {
    if (!showOnStart) return;
    Show();
    // Ends the loading screen only after the map has been built, so the player does not watch it
    // being put together.
    if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
}

void ChallengeController::Show() {
    gameObject()->SetActive(true);
    // The stored views belong to the cells destroyed just below, so they are dropped first.
    nodeViews_.clear();
    if (!rootContainer) return;
    CommonExtensions::DestroyChildren(rootContainer.get());
    if (!challengeRoadMap || !challengeRoadMap->StartChallenge()) {
        eng::Log::Warning("ChallengeController :: no road map to show");
        return;
    }
    // A node opens when any one of its parents is got over, so a shared node is decided by
    // all its parents rather than by whichever branch was built last.
    challengeRoadMap->ApplyRoadMapRule();
    // Holds the nodes between the start and the one being built, not all nodes drawn so far. A
    // node shared by two branches is therefore drawn under both, and only a real loop is cut.
    std::set<const BaseChallenge*> onPath;
    const float height = BuildBranch(rootContainer.get(), {challengeRoadMap->StartChallenge()}, onPath);
    if (eng::RectTransform* content = RectOf(rootContainer.get())) {
        glm::vec2 size = content->sizeDelta();
        // Room for the margin above the first row and an equal one below the last: rows of 200 and
        // 300 give 560.
        size.y = height + 2.f * kTopMargin;
        content->setSizeDelta(size);
    }
    // 1 is the top of the scroll range. It is set after the content's height, on which the
    // position depends.
    if (scrollContainer) scrollContainer->setVerticalNormalizedPosition(1.f);
}

// Leaves for the mode select scene instead of switching the panel off.
void ChallengeController::Hide() { LoadScene(SCENE_MODE_SELECT); }

// Builds the given nodes and everything after them under the parent and returns the height of the
// deepest line. One node gives a single row, several give a fork. An empty list, a null parent or
// a template that is not set returns 0 and so ends the branch.
float ChallengeController::BuildBranch(eng::GameObject* parent, const std::vector<ChallengePtr>& nodes,
                                       std::set<const BaseChallenge*>& onPath) {
    if (nodes.empty() || !parent) return 0.f;
    const bool isTop = parent == rootContainer.get();
    eng::Log::Info(nodes.front() ? nodes.front()->id : std::string("(none)"));
    if (nodes.size() == 1) {
        const ChallengePtr& node = nodes.front();
        if (!node) return 0.f;
        if (!onPath.insert(node.get()).second) {
            eng::Log::Warning("ChallengeController :: the road map loops back :: " + node->id);
            return 0.f;
        }
        eng::GameObject* view = AddNodeView(parent, node, ChallengeNodePosition::Alone());
        Arrange(view, parent, isTop, 0, 1);
        float below = BuildBranch(view, node->NextChallenges(), onPath);
        // Taken off again once its branch is done; otherwise a neighbouring branch that leads to
        // the same node would be mistaken for a loop.
        onPath.erase(node.get());
        return (view ? RectOf(view)->sizeDelta().y : 0.f) + below;
    }
    eng::GameObject* fork = forkChallengeTemplate ? forkChallengeTemplate->Instantiate(nullptr) : nullptr;
    if (!fork) return 0.f;
    CommonExtensions::SetParentKeepUnitScale(fork->transform(), &parent->transform());
    Arrange(fork, parent, isTop, 0, 1);
    float deepest = 0.f;
    const std::size_t n = nodes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ChallengePtr& node = nodes[i];
        if (!node) continue;
        if (!onPath.insert(node.get()).second) {
            eng::Log::Warning("ChallengeController :: the road map loops back :: " + node->id);
            continue;
        }
        // The first view is the left one, the last the right one and the rest are centred: three
        // nodes give left, centre, right.
        const ChallengeNodePosition position = i == 0       ? ChallengeNodePosition::Left()
                                               : i + 1 == n ? ChallengeNodePosition::Right()
                                                            : ChallengeNodePosition::Center();
        eng::GameObject* view = AddNodeView(fork, node, position);
        Arrange(view, fork, false, i, n);
        // Branches run side by side, so the tallest counts, not the sum. A fork 200 high over
        // branches of 300 and 500 returns 700.
        deepest = std::max(deepest, BuildBranch(view, node->NextChallenges(), onPath));
        onPath.erase(node.get());
    }
    return RectOf(fork)->sizeDelta().y + deepest;
}

eng::GameObject* ChallengeController::AddNodeView(eng::GameObject* parent, const ChallengePtr& node,
                                                  const ChallengeNodePosition& position) {
    eng::GameObject* view = singleChallengeTemplate ? singleChallengeTemplate->Instantiate(nullptr) : nullptr;
    if (!view) return nullptr;
    // A template without this component still gives a view that holds its place in the map, but it
    // is not filled or kept in nodeViews_.
    if (auto* item = view->GetComponent<ChallengeItemController>()) {
        item->Show(node, position, challengeAchievementDetail);
        nodeViews_.emplace_back(item);
    }
    CommonExtensions::SetParentKeepUnitScale(view->transform(), &parent->transform());
    return view;
}

}  // namespace bb
