/*
 * Starts pickups from a reusable list. A caller asks CanGenerateItem first, since GenerateItem
 * checks neither limit nor chance itself; it then reuses a free pickup or instantiates a new one,
 * and counts both against the song's limit.
 */
#include "game/battle/lucky/LuckyItemController.h"

#include "engine/core/base/Random.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {

bool LuckyItemController::CanGenerateItem() {
    if (itemInfo.numberItemMax != -1 && numberGenerated >= itemInfo.numberItemMax) return false;
    // The draw starts at 0, so a chance of 0 never passes.
    return eng::Random::Default().Range(0, 100) < probabilityActive();
}

LuckyItem* LuckyItemController::GenerateItem() {
    LuckyItem* item = GetItemAvaiable();
    if (!item) {
        eng::GameObject* made = itemInfo.itemTemplate ? itemInfo.itemTemplate->Instantiate(gameObject()) : nullptr;
        item = made ? made->GetComponent<LuckyItem>() : nullptr;
        if (!item) {
            eng::Log::Error("LuckyItemController :: the item template made no lucky item");
            eng::Object::Destroy(made);
            return nullptr;
        }
        AllLuckyItems.emplace_back(item);
    }
    // The view goes in before Init, because a star's Init reads its lane position through it.
    item->battleView = battleView;
    item->Init(itemInfo);
    ++numberGenerated;
    return item;
}

std::vector<LuckyItem*> LuckyItemController::GetLuckyItemActivating() const {
    std::vector<LuckyItem*> active;
    for (const eng::Ref<LuckyItem>& item : AllLuckyItems)
        if (item && item->IsActivating()) active.push_back(item.get());
    return active;
}

LuckyItem* LuckyItemController::GetItemAvaiable() const {
    for (const eng::Ref<LuckyItem>& item : AllLuckyItems)
        if (item && !item->IsStarted() && !item->IsActivating()) return item.get();
    return nullptr;
}

}  // namespace bb
