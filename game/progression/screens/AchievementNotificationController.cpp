/*
 * Fills the popup with one row per achievement, stacks the rows, fits the surrounding box to them
 * and wakes the popup. Each row starts its own delayed shrink when filled, and the box gets one
 * with the same delay and length, so rows and box vanish together. A later Show replaces the rows
 * and starts the box again at full size.
 */
#include "game/progression/screens/AchievementNotificationController.h"

#include "engine/core/base/Log.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/UI.h"
#include "game/state/common/CommonExtensions.h"

namespace bb {

// A null achievement leaves the row's texts as they were and starts no shrink.
void AchievementNotificationItemController::Show(std::shared_ptr<IAchievement> achievement) {
    achievement_ = std::move(achievement);
    if (!achievement_) return;
    if (txtTitle) txtTitle->setText(achievement_->Title());
    if (txtContent) txtContent->setText(achievement_->Content());
    if (eng::Image* image = icon.get()) {
        std::shared_ptr<eng::Sprite> sprite = achievement_->Icon();
        image->setSprite(sprite);
        // Without a sprite the image object is switched off, as an empty image would otherwise
        // draw as a plain block.
        image->gameObject()->SetActive(static_cast<bool>(sprite));
    }
    eng::DOScale(transform(), 0.f, kShrinkSeconds).SetDelay(kShrinkDelay);
}

void AchievementNotificationController::Show(const std::vector<AchievementPtr>& achievements) {
    eng::Log::Info("Show achievements: " + std::to_string(achievements.size()));
    // An empty list returns before anything is touched, so it neither wakes the popup nor clears
    // rows already on view.
    if (achievements.empty() || !collectedAchievementContainer) return;
    CommonExtensions::DestroyChildren<AchievementNotificationItemController>(collectedAchievementContainer.get());
    float y = 0.f;
    for (const AchievementPtr& achievement : achievements) {
        AchievementNotificationItemController* row = BindToUI(achievement);
        // A row that could not be made takes no space, since y moves on only after this check.
        if (!row) continue;
        if (eng::RectTransform* rect = eng::RectTransform::Of(row->gameObject()))
            rect->setAnchoredPosition({0.f, y - kRowHeight / 2.f});
        y -= kRowHeight + 10.f;
    }
    // The box around the rows: its title above them, its close button below.
    // It goes with its last rows: nothing is left standing over the play until it is closed.
    if (eng::Transform* parent = collectedAchievementContainer->transform().parent()) {
        // With two rows y ends at -280, so the box is 100 + 280 + 20 = 400 tall. Its width is
        // kept.
        if (eng::RectTransform* box = eng::RectTransform::Of(parent->gameObject()))
            box->setSizeDelta({box->sizeDelta().x, kBoxTop - y + kBoxBottom});
        // A shrink left from an earlier Show would go on scaling the box under the new rows. It is
        // killed first, then the scale is put back to 1, because that shrink may already have
        // brought it to 0.
        eng::Tweens::Kill(parent->gameObject());
        parent->setLocalScale(glm::vec3(1.f));
        eng::DOScale(*parent, 0.f, AchievementNotificationItemController::kShrinkSeconds)
            .SetDelay(AchievementNotificationItemController::kShrinkDelay);
    }
    gameObject()->SetActive(true);
}

AchievementNotificationItemController* AchievementNotificationController::BindToUI(const AchievementPtr& achievement) {
    if (!collectedAchievementTemplate || !collectedAchievementContainer) return nullptr;
    AchievementNotificationItemController* row = collectedAchievementTemplate(collectedAchievementContainer.get());
    if (!row) return nullptr;
    row->Show(achievement);
    CommonExtensions::SetParentKeepUnitScale(row->transform(), &collectedAchievementContainer->transform());
    return row;
}

std::vector<AchievementNotificationItemController*> AchievementNotificationController::Rows() const {
    std::vector<AchievementNotificationItemController*> rows;
    if (!collectedAchievementContainer) return rows;
    for (eng::Transform* child : collectedAchievementContainer->transform().children()) {
        eng::GameObject* go = child->gameObject();
        // Rows replaced by a later Show may still hang under the container after being destroyed,
        // and do not count.
        if (go->IsDestroyed()) continue;
        if (auto* row = go->GetComponent<AchievementNotificationItemController>()) rows.push_back(row);
    }
    return rows;
}

}  // namespace bb
