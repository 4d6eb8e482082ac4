#pragma once
// The light of a world's meshes: one directional light and an ambient term. A lit triangle's
// colour is its material colour times (ambient + light x max(0, n . -direction)), per channel,
// capped at 1, with n the triangle's normal on the side the camera sees.
//
//   World::Current().GetSystem<Lighting>().direction = {0.f, -1.f, 0.f};
#include <glm/glm.hpp>

#include "engine/core/scene/World.h"
#include "engine/render/image/Color.h"

namespace eng {

class Lighting final : public WorldSystem {
public:
    // The way the light travels (need not be unit length): down, a little to the right and away
    // from an unrotated camera, so tops are brightest and the faces turned to the camera differ
    // from the ones on the side.
    glm::vec3 direction{0.35f, -1.f, 0.45f};
    Color color{0.6f, 0.6f, 0.6f, 1.f};
    Color ambient{0.45f, 0.45f, 0.45f, 1.f};

    // The lit colour of a face with unit normal `normal` painted `base`; alpha stays the base's.
    Color Shade(const Color& base, const glm::vec3& normal) const;
};

}  // namespace eng
