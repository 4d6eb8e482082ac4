#pragma once
// How a weapon model sits in a hand: its scale and offsets, and the line the picker shows.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace bb {

class WeaponProperty : public eng::Component {
public:
    float scale = 1.f;
    glm::vec3 offsetPosition{0.f};
    glm::vec3 offsetRotation{0.f};  // degrees
    glm::vec3 offsetScale{1.f, 1.f, 1.f};
    std::string description;

    // The object's name with every "-" turned into a blank.
    std::string weaponName() const;
};

}  // namespace bb
