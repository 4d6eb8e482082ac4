/*
 * Holds a pickup's life in two flags, started and activating, with a real-time end to the
 * activation. Init and End open and close its time on the highway, and Update notices when an
 * activation has run out.
 */
#include "game/battle/lucky/LuckyItem.h"

#include <cmath>

namespace bb {

bool LuckyItem::IsActivating() const {
    return isActivating_ && eng::Time::realtimeSinceStartup() < activateTime_ + info.timeActivating;
}

bool LuckyItem::CanActivate() { return true; }

void LuckyItem::Init(const LuckyItemInfo& itemInfo) {
    info = itemInfo;
    isStarted_ = true;
    isActivating_ = false;
    gameObject()->SetActive(true);
}

void LuckyItem::Update() {
    if (isActivating_ && !IsActivating()) {
        // Cleared first, so the finish step runs once per take.
        isActivating_ = false;
        OnFinishActivating();
    }
}

void LuckyItem::OnActivate() {
    isActivating_ = true;
    activateTime_ = eng::Time::realtimeSinceStartup();
}

void LuckyItem::End() {
    isStarted_ = false;
    gameObject()->SetActive(false);
}

bool LuckyItem::IsTouched(glm::vec3 position) const {
    const glm::vec3 at = transform().position();
    return std::abs(position.x - at.x) <= offsetTouchX && std::abs(position.y - at.y) <= offsetTouchY;
}

}  // namespace bb
