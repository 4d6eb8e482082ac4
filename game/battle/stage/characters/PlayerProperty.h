#pragma once
// How a weapon model sits in a singer's hand: its scale and its offset from the hand.
#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace bb {

class PlayerProperty : public eng::Component {
public:
    float scale = 1.f;
    glm::vec3 offsetPosition{0.f};
};

}  // namespace bb
