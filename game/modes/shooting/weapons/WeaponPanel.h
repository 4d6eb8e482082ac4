#pragma once
// The weapon picker as a panel, its cells made from the content file "guns/Weapons.json":
//
//   {"listDefault": ["foam-sword"],
//    "weapons": [{"id": "foam-sword", "coin": 0, "color": "#ffc83d", "description": "...",
//                 "scale": 1, "offsetPosition": [0, 0.2, 0], "offsetRotation": [0, 0, -30],
//                 "offsetScale": [1, 1, 1]}]}
//
// An entry without a safe id, or a second one of an id, is left out with a logged reason; a
// missing file leaves the picker without cells. Prices are bounded to 0..kMaxCoin.
#include <string_view>

namespace eng {
class GameObject;
}

namespace bb {

class WeaponSelect;

class WeaponPanel {
public:
    static constexpr const char* kPath = "guns/Weapons";
    static constexpr int kMaxCoin = 1000000;
    static constexpr int kMaxWeapons = 64;

    // Built hidden on `canvas`.
    static WeaponSelect* Build(eng::GameObject& canvas, std::string_view path = kPath);
};

}  // namespace bb
