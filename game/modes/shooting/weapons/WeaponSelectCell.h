#pragma once
// One cell of the weapon picker: the weapon's model (its name is the weapon's id), its price in
// coins and its three markers: locked, selected (the cell the picker is on) and in use.
#include <string>

#include "engine/core/Core.h"

namespace bb {

class WeaponSelect;

class WeaponSelectCell : public eng::Component {
public:
    eng::Ref<WeaponSelect> BGSelect;  // the picker it belongs to
    eng::Ref<eng::GameObject> gLock, gSelect, gInUse;
    eng::Ref<eng::GameObject> weaponModel;
    int coin = 0;
    bool isLock = true;
    bool isSelect = false;
    bool isInUse = false;

    void Init(WeaponSelect& owner, eng::GameObject& model);
    // Hands the click to the picker.
    void OnClick();
    std::string GetId() const;
    std::string GetDisplayName() const;
    void UpdateStatus(bool locked, bool selected, bool inUse);
};

}  // namespace bb
