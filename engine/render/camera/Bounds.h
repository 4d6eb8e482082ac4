/*
 * Keeps a box as its center and half size and works out corners and full size on each call, so
 * they cannot disagree.
 */
#pragma once
// An axis-aligned box in world units.
#include <glm/glm.hpp>

namespace eng {

struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};  // half the size

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.f; }

    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    bool Contains(const glm::vec3& p) const {
        glm::vec3 lo = min(), hi = max();
        // Points exactly on a face count as inside.
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
};

}  // namespace eng
