/*
 * Rebuilds the list in one pass: the old cells go, each shown achievement gets a filled cell, and
 * the cells are then placed from the top down. The order lives in the sibling order alone, so the
 * moves in Show must be done before LayOut reads it through Cells.
 */
#include "game/progression/screens/AchievementListController.h"

#include "engine/ui/UI.h"
#include "game/progression/screens/AchievementItemController.h"
#include "game/state/common/CommonExtensions.h"

namespace bb {

void AchievementListController::Show() {
    eng::GameObject* container = achievementContainer.get();
    if (!container) return;
    // Cleared before the collection is checked, so a null collection leaves an empty list rather
    // than stale cells.
    CommonExtensions::DestroyChildren<AchievementItemController>(container);
    if (!achievementCollection) return;
    int k = 0;
    for (const AchievementPtr& achievement : achievementCollection->AllAchievements()) {
        if (!achievement->Show()) continue;
        AchievementItemController* cell = BindToUI(achievement);
        // k counts the collected cells already moved to the front. With A open and B and C
        // collected, B goes to index 0 and C to 1, which gives B, C, A.
        if (cell && achievement->Collected()) cell->transform().SetSiblingIndex(k++);
    }
    LayOut();
}

AchievementItemController* AchievementListController::BindToUI(const AchievementPtr& achievement) {
    if (!achievementItemTemplate || !achievementContainer) return nullptr;
    AchievementItemController* cell = achievementItemTemplate(achievementContainer.get());
    if (!cell) return nullptr;
    cell->Show(achievement);
    CommonExtensions::SetParentKeepUnitScale(cell->transform(), &achievementContainer->transform());
    return cell;
}

std::vector<AchievementItemController*> AchievementListController::Cells() const {
    std::vector<AchievementItemController*> cells;
    if (!achievementContainer) return cells;
    for (eng::Transform* child : achievementContainer->transform().children()) {
        eng::GameObject* go = child->gameObject();
        // A destroyed cell can still be listed as a child, and would otherwise take up a place in
        // the layout.
        if (go->IsDestroyed()) continue;
        if (auto* cell = go->GetComponent<AchievementItemController>()) cells.push_back(cell);
    }
    return cells;
}

// Cells stacked from the top of the content, in sibling order; the content as tall as they are.
void AchievementListController::LayOut() {
    const std::vector<AchievementItemController*> cells = Cells();
    // y is the top edge of the next cell. The first is placed at -14 - 84 = -98, and two cells
    // leave y at -378, so the content becomes 378 tall with a gap at both ends.
    float y = -kCellGap;
    for (AchievementItemController* cell : cells) {
        eng::RectTransform* rect = eng::RectTransform::Of(cell->gameObject());
        if (!rect) continue;
        rect->setAnchoredPosition({0.f, y - kCellHeight / 2.f});
        y -= kCellHeight + kCellGap;
    }
    if (eng::RectTransform* content = eng::RectTransform::Of(achievementContainer.get())) {
        glm::vec2 size = content->sizeDelta();
        size.y = -y;
        content->setSizeDelta(size);
    }
}

}  // namespace bb
