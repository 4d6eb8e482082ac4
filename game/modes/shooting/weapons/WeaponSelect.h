#pragma once
// The weapon picker: cells of weapon models, the ones of `listDefault` unlocked for free, the
// others by a rewarded advertisement (or, priced in coins, by a coin button that does nothing
// yet). The weapon in use is stored under "InUseWeapon", each unlock under "UnlockWeapon" + its
// name. A weapon's preview on a character is not built: a click only makes its cell current.
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace eng {
class ScrollRect;
class Text;
}  // namespace eng

namespace bb {

class WeaponSelectCell;

class WeaponSelect : public eng::Component {
public:
    static constexpr const char* UNLOCK_WEAPON_PREFIX = "UnlockWeapon";
    static constexpr const char* IN_USE_WEAPON_KEY = "InUseWeapon";
    static constexpr const char* kNoAdsText = "No ads or internet avaiable now! Please try later!";
    static constexpr float kScrollBackTime = 1.f;

    std::vector<std::string> listDefault;
    eng::Ref<eng::GameObject> tParentIcon;  // parent of the cells
    eng::Ref<eng::GameObject> tWeaponShow;  // the preview holder
    eng::Ref<eng::GameObject> gButtonUse, gButtonUnlockAds, gButtonUnlockCoin;
    eng::Ref<eng::Text> tCoinNumber, tName;
    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::GameObject> panel;  // what Open and Close show and hide; null: this object

    void Open();
    void Close();
    void UpdateState();
    void OnCellClick(WeaponSelectCell* cell);
    void OnWeaponUse(WeaponSelectCell* cell);
    // `cell` null: the current cell.
    void OnCellUnlock(WeaponSelectCell* cell, bool equip);
    void OnPreviewUse();
    void OnPreviewUnlockWithAds();
    void OnUnlockWithCoin();
    // The model of the current cell, else of the first cell of the weapon in use; else null.
    eng::GameObject* GetWeapon();

    WeaponSelectCell* currentCell() const { return currentCell_.get(); }
    static bool IsUnlocked(const std::string& weapon);

private:
    void UnlockDefaultWeapons();
    // The cells under tParentIcon that are shown, in order.
    std::vector<WeaponSelectCell*> Cells() const;
    // The buttons and the texts for the cell the picker is on.
    void ShowActions(WeaponSelectCell* cell);

    eng::Ref<WeaponSelectCell> currentCell_;
    bool isInitialized_ = false;
};

}  // namespace bb
