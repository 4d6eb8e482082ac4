/*
 * Computes one flat colour per face, which MeshBatch gives to the whole triangle.
 */
#include "engine/render3d/Lighting.h"

#include <algorithm>

namespace eng {

Color Lighting::Shade(const Color& base, const glm::vec3& normal) const {
    const float len = glm::length(direction);
    // A zero direction leaves only the ambient term instead of dividing by zero.
    const float lambert = len > 0.f ? std::max(0.f, -glm::dot(normal, direction) / len) : 0.f;
    const glm::vec3 light = glm::min(glm::vec3(ambient) + glm::vec3(color) * lambert, glm::vec3(1.f));
    return {glm::vec3(base) * light, base.a};
}

}  // namespace eng
