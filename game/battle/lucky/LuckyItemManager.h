#pragma once
// The battle's lucky pickups: it makes them when the player loses health, hands them the
// player's taps, and answers the battle's questions about their score boost and shields.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "game/battle/lucky/LuckyItem.h"
#include "game/battle/lucky/LuckyItemController.h"

namespace bb {

class LuckyItemManager : public eng::Component {
public:
    // The scene's manager, set when it wakes.
    static inline eng::Ref<LuckyItemManager> ins;

    std::vector<eng::Ref<LuckyItemController>> luckyItemsController;

    // The battle scene's manager: one lucky-star controller with the scene's settings and a
    // star drawn in code, under `parent` (the scene root when null).
    static LuckyItemManager* CreateForBattle(eng::GameObject* parent = nullptr);

    // A pickup of that kind, when its controller allows one now.
    void GenerateLuckyItem(LuckyItemType type);
    // A began touch at the perfect line: takes the touched pickup nearest the bottom (the top
    // for notes that rise); false when the touch is on none.
    bool HandleTouch(glm::vec3 position, bool isNoteDownToUp);
    // 1 plus the boost of every active pickup.
    float GetScoreBoost() const;
    bool IsNotLoseHpWhenTouchWrong() const;
    bool IsNotLoseHpWhenMissNote() const;
    // The first controller of that kind, or null.
    LuckyItemController* GetListLuckyItemsByType(LuckyItemType type) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Calls `f` on every active pickup until it answers true; whether one did. The battle asks
    // on every scored note and miss, so nothing is collected.
    template <class F> bool ForEachActive(F&& f) const;
};

template <class F> bool LuckyItemManager::ForEachActive(F&& f) const {
    for (const eng::Ref<LuckyItemController>& controller : luckyItemsController) {
        if (!controller) continue;
        for (const eng::Ref<LuckyItem>& item : controller->AllLuckyItems)
            if (item && item->IsActivating() && f(*item)) return true;
    }
    return false;
}

}  // namespace bb
