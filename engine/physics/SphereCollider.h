#pragma once
// A sphere around `center` (local units); its object's largest scale axis scales the radius.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    glm::vec3 center{0.f};

    ShapeSpec shapeSpec() const override { return {ShapeSpec::Sphere, glm::vec3(0.f), radius, center}; }
};

}  // namespace eng
