/*
 * Fills one achievement row from its model, each widget being optional, and activates the row
 * last, once its contents are set.
 */
#include "game/progression/screens/AchievementItemController.h"

#include <algorithm>

#include "engine/ui/UI.h"

namespace bb {

void AchievementItemController::Show(std::shared_ptr<IAchievement> achievement) {
    achievement_ = std::move(achievement);
    // A null achievement leaves the row's widgets and visibility as they were.
    if (!achievement_) return;
    const bool collected = achievement_->Collected();
    if (txtTitle) txtTitle->setText(achievement_->Title());
    if (txtContent) txtContent->setText(achievement_->Content());
    if (locked) locked->SetActive(!collected);
    if (blur) blur->SetActive(!collected);
    if (eng::Image* image = icon.get()) {
        std::shared_ptr<eng::Sprite> sprite = achievement_->Icon();
        image->setSprite(sprite);
        image->gameObject()->SetActive(static_cast<bool>(sprite));
    }
    const AchievementProgress made = achievement_->Progress();
    // The bar is for uncollected achievements with a goal; the positive target also keeps the
    // division below from dividing by zero.
    const bool counted = !collected && made.Target > 0;
    if (progressContainer) progressContainer->SetActive(counted);
    if (counted) {
        const float part = static_cast<float>(made.Current) / static_cast<float>(made.Target);
        // A count of 12 out of 10 fills the bar to 1, while the text still reads "12 / 10".
        if (progress) progress->setFillAmount(std::clamp(part, 0.f, 1.f));
        if (txtProgressDetail)
            txtProgressDetail->setText(std::to_string(made.Current) + " / " + std::to_string(made.Target));
    }
    gameObject()->SetActive(true);
}

}  // namespace bb
