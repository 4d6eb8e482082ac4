/*
 * Turns the object's name into the shown one: "foam-sword" gives "foam sword".
 */
#include "game/modes/shooting/weapons/WeaponProperty.h"

#include <algorithm>

namespace bb {

std::string WeaponProperty::weaponName() const {
    std::string name = gameObject()->name();
    std::replace(name.begin(), name.end(), '-', ' ');
    return name;
}

}  // namespace bb
