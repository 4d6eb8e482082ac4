/*
 * Stands between the battle and the pickup controllers. GenerateLuckyItem passes a request on only
 * if the matching controller's limit and chance allow it, HandleTouch gives a tap to a single
 * pickup, and the score and shield questions scan the pickups still active. The pickups stay in
 * their controllers' lists, so these calls walk the lists afresh and skip references that have
 * gone empty.
 */
#include "game/battle/lucky/LuckyItemManager.h"

#include <algorithm>

#include "game/battle/lucky/LuckyItemController.h"
#include "game/battle/lucky/LuckyStarItem.h"
#include "game/battle/lucky/LuckyStarItemController.h"

namespace bb {

namespace {

// The battle scene's star settings.
constexpr int kStarsPerSong = 2;
constexpr float kStarSeconds = 8.f;
constexpr float kStarScoreBoost = 1.f;
constexpr int kStarHp1 = 60;
constexpr int kStarHp2 = 30;
constexpr int kStarBeatsPerLane = 2;

}  // namespace

LuckyItemManager* LuckyItemManager::CreateForBattle(eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create("LuckyItemManager", parent);
    auto* manager = root->AddComponent<LuckyItemManager>();
    auto* stars = eng::GameObject::Create("LuckyStarItemController", root)->AddComponent<LuckyStarItemController>();
    LuckyItemInfo& info = stars->itemInfo;
    info.type = LuckyItemType::LuckyStar;
    info.numberItemMax = kStarsPerSong;
    info.timeActivating = kStarSeconds;
    info.itemTemplate = LuckyStarItem::MakeTemplate(kStarBeatsPerLane);
    info.scoreBoostRate = kStarScoreBoost;
    info.isNotLoseHpWhenTouchWrong = false;
    // A star therefore shields against missed notes but not against taps on empty lanes.
    info.isNotLoseHPWhenMissNote = true;
    stars->percentHp1 = kStarHp1;
    stars->percentHp2 = kStarHp2;
    manager->luckyItemsController.emplace_back(stars);
    return manager;
}

void LuckyItemManager::Awake() { ins = this; }

void LuckyItemManager::OnDestroy() {
    // A newer manager may already have registered itself, so only the current holder clears the
    // instance.
    if (ins.get() == this) ins.reset();
}

LuckyItemController* LuckyItemManager::GetListLuckyItemsByType(LuckyItemType type) const {
    for (const eng::Ref<LuckyItemController>& controller : luckyItemsController)
        if (controller && controller->ItemType() == type) return controller.get();
    return nullptr;
}

void LuckyItemManager::GenerateLuckyItem(LuckyItemType type) {
    LuckyItemController* controller = GetListLuckyItemsByType(type);
    if (controller && controller->CanGenerateItem()) controller->GenerateItem();
}

bool LuckyItemManager::HandleTouch(glm::vec3 position, bool isNoteDownToUp) {
    std::vector<LuckyItem*> touched;
    for (const eng::Ref<LuckyItemController>& controller : luckyItemsController) {
        if (!controller) continue;
        // A pickup already taken is passed over, so a second tap on it can't restart its
        // activation.
        for (const eng::Ref<LuckyItem>& item : controller->AllLuckyItems)
            if (item && item->IsStarted() && !item->IsActivating() && item->IsTouched(position))
                touched.push_back(item.get());
    }
    if (touched.empty()) return false;
    // Lowest first on a highway whose notes fall, highest first when they rise.
    std::stable_sort(touched.begin(), touched.end(), [isNoteDownToUp](const LuckyItem* a, const LuckyItem* b) {
        // For falling notes, pickups at y = -3 and y = 1 sort with -3 first; for rising notes 1
        // comes first. Equal heights keep their list order.
        const float ya = a->transform().position().y, yb = b->transform().position().y;
        return isNoteDownToUp ? ya > yb : ya < yb;
    });
    touched.front()->OnActivate();
    return true;
}

float LuckyItemManager::GetScoreBoost() const {
    float boost = 1.f;
    ForEachActive([&boost](const LuckyItem& item) {
        boost += item.ScoreBoostRate();
        // Answering false keeps the scan going, so the boosts add up: one active star gives 1 + 1
        // = 2, two give 3.
        return false;
    });
    return boost;
}

bool LuckyItemManager::IsNotLoseHpWhenTouchWrong() const {
    return ForEachActive([](const LuckyItem& item) { return item.IsNotLoseHpWhenTouchWrong(); });
}

bool LuckyItemManager::IsNotLoseHpWhenMissNote() const {
    return ForEachActive([](const LuckyItem& item) { return item.IsNoteLoseHpWhenMissNote(); });
}

}  // namespace bb
