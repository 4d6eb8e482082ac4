#pragma once
// A box around `center` (local units) of full size `size`, scaled and turned with its object.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.f};
    glm::vec3 center{0.f};

    ShapeSpec shapeSpec() const override { return {ShapeSpec::Box, size, 0.f, center}; }
};

}  // namespace eng
