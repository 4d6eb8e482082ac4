/*
 * Fills one node view of the road map from its node: connectors, lock and a centred row of stage
 * cells. Show can run again on the same view, as it clears the cells of the last call before it
 * makes new ones. Each cell's event leads to the popup with this node and the clicked stage.
 */
#include "game/progression/screens/challenge/ChallengeItemController.h"

#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/progression/screens/challenge/ChallengeAchievementDetail.h"
#include "game/progression/screens/challenge/ChallengeAchievementItemController.h"

namespace bb {
namespace {

constexpr float kCellGap = 16.f;

void SetAlpha(eng::Image* image, float alpha) {
    if (!image) return;
    eng::Color colour = image->color();
    colour.a = alpha;
    image->setColor(colour);
}

}  // namespace

const std::string& ChallengeItemController::Id() const {
    // Returned by reference, so the empty id has to outlive the call.
    static const std::string none;
    return node ? node->id : none;
}

void ChallengeItemController::Show(ChallengePtr shown, const ChallengeNodePosition& position,
                                   eng::Ref<ChallengeAchievementDetail> popup) {
    node = std::move(shown);
    detail = popup;
    // In a row of three the first view joins to the right, the middle one both ways and the last
    // to the left; Alone matches neither test and shows no side bar.
    const bool joinsLeft = position == ChallengeNodePosition::Right() || position == ChallengeNodePosition::Center();
    const bool joinsRight = position == ChallengeNodePosition::Left() || position == ChallengeNodePosition::Center();
    SetAlpha(left.get(), joinsLeft ? 1.f : kHiddenAlpha);
    SetAlpha(right.get(), joinsRight ? 1.f : kHiddenAlpha);
    if (!node) return;
    if (lockObject) lockObject->SetActive(node->Locked());
    if (bottom) bottom->SetActive(node->HasNextChallenge());

    eng::GameObject* container = challengeAchievementContainer.get();
    if (!container || !challengeAchievementTemplate) return;
    // The container's first child is its own (the row's backdrop); the cells follow it.
    std::vector<eng::GameObject*> old;
    // Collected first and destroyed after, so the child list is not changed while it is walked.
    for (eng::Transform* child : container->transform().children())
        if (child->gameObject()->GetComponent<ChallengeAchievementItemController>()) old.push_back(child->gameObject());
    for (eng::GameObject* cell : old) eng::Object::Destroy(cell);
    const auto& stages = node->ChallengeAchievements();
    for (std::size_t i = 0; i < stages.size(); ++i) {
        eng::GameObject* cellObject = challengeAchievementTemplate->Instantiate(container);
        auto* cell = cellObject ? cellObject->GetComponent<ChallengeAchievementItemController>() : nullptr;
        if (!cell) continue;
        cell->Show(stages[i], node->id);
        cellObject->transform().SetSiblingIndex(static_cast<int>(i) + 1);
        // Side by side, centred in the row.
        auto* rect = eng::RectTransform::Of(cellObject);
        const float step = rect->sizeDelta().x + kCellGap;
        // Three cells 130 wide give a step of 146 and offsets of -146, 0 and 146; two give -73 and
        // 73. The loop runs only with a stage present, so size() - 1 cannot wrap.
        const float offset = (static_cast<float>(i) - 0.5f * static_cast<float>(stages.size() - 1)) * step;
        rect->setAnchoredPosition({offset, rect->anchoredPosition().y});
        // A copy for the handler, which keeps this node even if the view is given another one
        // later.
        ChallengePtr shownNode = node;
        cell->OnPlayingChallengeEvent.Subscribe([popup, shownNode](ChallengeAchievementPtr stage) {
            if (ChallengeAchievementDetail* d = popup.get()) d->Show(shownNode, stage);
        });
    }
}

}  // namespace bb
