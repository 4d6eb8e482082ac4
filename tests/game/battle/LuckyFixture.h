#pragma once
// The judge fixture's highway with a lucky-item manager holding one star controller whose
// stars are made on demand and do not fall unless asked to, so a test places them where it
// needs them.
#include <memory>

#include "JudgeFixture.h"
#include "engine/core/base/Random.h"
#include "game/battle/lucky/LuckyItemManager.h"
#include "game/battle/lucky/LuckyStarItem.h"
#include "game/battle/lucky/LuckyStarItemController.h"

namespace bb::test {

class LuckyFixture : public JudgeFixture {
protected:
    void SetUp() override {
        JudgeFixture::SetUp();
        eng::Random::Default().Seed(7);
        eng::GameObject* root = eng::GameObject::Create("LuckyItemManager");
        manager = root->AddComponent<LuckyItemManager>();
        stars = eng::GameObject::Create("Stars", root)->AddComponent<LuckyStarItemController>();
        stars->itemInfo = StarInfo();
        manager->luckyItemsController.emplace_back(stars);
        WireBattlePieces(*battle, *root);
    }

    // Eight seconds of x2, no shields, no limit.
    static LuckyItemInfo StarInfo() {
        LuckyItemInfo info;
        info.type = LuckyItemType::LuckyStar;
        info.numberItemMax = -1;
        info.timeActivating = 8.f;
        info.itemTemplate = LuckyStarItem::MakeTemplate(2);
        info.scoreBoostRate = 1.f;
        return info;
    }

    // Every request makes a star, whatever the health.
    void AlwaysStars() { stars->probability_hp1 = stars->probability_hp2 = stars->probability_hp3 = 100; }
    void NeverStars() { stars->probability_hp1 = stars->probability_hp2 = stars->probability_hp3 = 0; }

    // A new (or reused) star that stays at its height; its fall is set when it starts.
    LuckyStarItem* MakeStar(bool falls = false) {
        auto* star = dynamic_cast<LuckyStarItem*>(stars->GenerateItem());
        EXPECT_NE(star, nullptr);
        if (star && !falls) star->speedRate = 0.f;
        return star;
    }

    // Starts the star again until it appears on `lane`.
    static void PutOnLane(LuckyStarItem* star, int lane) {
        for (int tries = 0; tries < 200 && star->lane() != lane; ++tries) star->Init(star->info);
        ASSERT_EQ(star->lane(), lane);
    }

    void Beat(int beats = 1) {
        for (int i = 0; i < beats; ++i) music->onBPMTick.Invoke(120);
    }

    LuckyItemManager* manager = nullptr;
    LuckyStarItemController* stars = nullptr;
};

}  // namespace bb::test
