#pragma once
// The spawner and pool of one kind of pickup. A request makes a pickup by chance, up to the
// kind's limit per song; pickups are reused once they are neither on the highway nor active.
#include <vector>

#include "engine/core/Core.h"
#include "game/battle/lucky/LuckyItem.h"

namespace bb {

class LuckyItemController : public eng::Component {
public:
    LuckyItemInfo itemInfo;
    std::vector<eng::Ref<LuckyItem>> AllLuckyItems;
    int numberGenerated = 0;  // pickups made this song
    BattleViewPtr battleView;  // handed on to every pickup it starts

    // The chance in percent that a request makes a pickup.
    virtual int probabilityActive() { return itemInfo.probabilityActive; }

    // Below the limit, and the draw falls under the chance.
    bool CanGenerateItem();
    // A free pickup (or a new one from the template) started with the settings; null when the
    // template makes none.
    LuckyItem* GenerateItem();
    std::vector<LuckyItem*> GetLuckyItemActivating() const;
    // A pickup neither on the highway nor active, or null.
    LuckyItem* GetItemAvaiable() const;
    LuckyItemType ItemType() const { return itemInfo.type; }
};

}  // namespace bb
