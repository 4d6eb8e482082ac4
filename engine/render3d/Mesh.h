#pragma once
// A triangle mesh in its object's space: vertices with normals and three indices per triangle,
// wound so that cross(b - a, c - a) points the way the normals do. The factories make the
// shapes the 3D modes are built from; meshes are shared between renderers read-only.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera/Bounds.h"

namespace eng {

struct MeshVertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // A closed surface shows only its outside, so triangles facing away are skipped; an open one
    // (a plane, a ring) is seen from both sides.
    bool closed = false;

    size_t triangleCount() const { return indices.size() / 3; }
    // The box around every vertex (zero at the origin for an empty mesh).
    Bounds bounds() const;

    // Centred on the origin, `size` across on each axis.
    static std::shared_ptr<const Mesh> Box(glm::vec3 size);
    // In x/z, centred on the origin, facing +y; `segments` cells along each side (at least 1).
    static std::shared_ptr<const Mesh> Plane(glm::vec2 size, int segments = 1);
    // Latitude/longitude sphere; `segments` bands around (at least 3), half as many from pole to pole.
    static std::shared_ptr<const Mesh> Sphere(float radius, int segments = 16);
    // Flat in x/y around the origin, facing -z (towards an unrotated camera).
    static std::shared_ptr<const Mesh> Ring(float inner, float outer, int segments = 32);
};

}  // namespace eng
