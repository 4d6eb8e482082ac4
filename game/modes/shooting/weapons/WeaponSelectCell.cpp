/*
 * Links one weapon model to its picker: clicks go up to the owner, and the owner sends lock,
 * selection and use back down through UpdateStatus. Init has to run first; until then clicks do
 * nothing and the id is empty.
 */
#include "game/modes/shooting/weapons/WeaponSelectCell.h"

#include <algorithm>

#include "game/modes/shooting/weapons/WeaponSelect.h"

namespace bb {

void WeaponSelectCell::Init(WeaponSelect& owner, eng::GameObject& model) {
    BGSelect = &owner;
    weaponModel = &model;
}

void WeaponSelectCell::OnClick() {
    if (WeaponSelect* owner = BGSelect.get()) owner->OnCellClick(this);
}

std::string WeaponSelectCell::GetId() const { return weaponModel ? weaponModel->name() : std::string(); }

std::string WeaponSelectCell::GetDisplayName() const {
    std::string name = GetId();
    std::replace(name.begin(), name.end(), '-', ' ');
    return name;
}

// The flags are kept even where a marker object is absent, since the picker's ShowActions chooses
// its buttons from them.
void WeaponSelectCell::UpdateStatus(bool locked, bool selected, bool inUse) {
    isLock = locked;
    isSelect = selected;
    isInUse = inUse;
    if (gLock) gLock->SetActive(locked);
    if (gSelect) gSelect->SetActive(selected);
    if (gInUse) gInUse->SetActive(inUse);
}

}  // namespace bb
