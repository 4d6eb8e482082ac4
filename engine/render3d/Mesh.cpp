/*
 * Generates the stock shapes and measures meshes. Each factory fills a fresh mesh and returns it
 * as const, so it can be shared without a user changing it. Box and Plane are built from separate
 * quads, while Sphere and Ring lay out a grid of vertices and index it. The winding must agree
 * with the stored normals, because MeshBatch falls back to the winding when the normals cancel
 * out.
 */
#include "engine/render3d/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

namespace eng {

namespace {

// Appends a quad a-b-c-d, wound about `normal`, as two triangles.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    // Taken before the push, so the indices point at this quad's own four vertices. Corners are
    // not shared with neighbouring quads, which lets each box face keep its flat normal.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const glm::vec3& p : {a, b, c, d}) m.vertices.push_back({p, normal});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

Bounds Mesh::bounds() const {
    // Without this the untouched limits would reach FromMinMax with the minimum above the maximum.
    if (vertices.empty()) return {};
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const MeshVertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return Bounds::FromMinMax(lo, hi);
}

std::shared_ptr<const Mesh> Mesh::Box(glm::vec3 size) {
    auto m = std::make_shared<Mesh>();
    m->closed = true;
    // A negative size would mirror the faces and turn the winding against the normals, hence the
    // absolute value.
    const glm::vec3 h = glm::abs(size) * 0.5f;
    // Each face from its normal and two in-face axes u, v with u x v = normal.
    const glm::vec3 axes[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : axes) {
        const glm::vec3 n = f[0], u = f[1], v = f[2];
        // For size (2, 4, 6), h is (1, 2, 3); the +x face gets c (1, 0, 0), du (0, 2, 0) and dv
        // (0, 0, 3), so its corners run from (1, -2, -3) to (1, 2, 3).
        const glm::vec3 c = n * h, du = u * h, dv = v * h;
        AddQuad(*m, c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
    }
    return m;
}

std::shared_ptr<const Mesh> Mesh::Plane(glm::vec2 size, int segments) {
    auto m = std::make_shared<Mesh>();
    const int n = std::clamp(segments, 1, 256);
    const glm::vec2 h = glm::abs(size) * 0.5f;
    const glm::vec3 up{0, 1, 0};
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Width 10 in 4 cells puts cell 1 between -2.5 and 0. A cell's x1 uses the same
            // expression as the next cell's x0, so shared edges match exactly.
            const float x0 = -h.x + 2.f * h.x * static_cast<float>(i) / static_cast<float>(n);
            const float x1 = -h.x + 2.f * h.x * static_cast<float>(i + 1) / static_cast<float>(n);
            const float z0 = -h.y + 2.f * h.y * static_cast<float>(j) / static_cast<float>(n);
            const float z1 = -h.y + 2.f * h.y * static_cast<float>(j + 1) / static_cast<float>(n);
            AddQuad(*m, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, up);
        }
    }
    return m;
}

std::shared_ptr<const Mesh> Mesh::Sphere(float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    m->closed = true;
    const int around = std::clamp(segments, 3, 256);
    // At least two bands, so there is a ring of vertices between the poles: 16 segments give 8
    // bands, 3 give 2.
    const int bands = std::max(2, around / 2);
    const float r = std::fabs(radius);
    for (int j = 0; j <= bands; ++j) {
        const float polar = glm::pi<float>() * static_cast<float>(j) / static_cast<float>(bands);
        // Runs one past the last segment, repeating the first column at a full turn, so the index
        // loop needs no wrap-around. That is why a row holds around + 1 vertices.
        for (int i = 0; i <= around; ++i) {
            const float azimuth = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(around);
            const glm::vec3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
            m->vertices.push_back({n * r, n});
        }
    }
    const auto row = static_cast<std::uint32_t>(around + 1);
    for (int j = 0; j < bands; ++j) {
        for (int i = 0; i < around; ++i) {
            // The cell's corners are a and b on the upper row, c and d below them. With rows of
            // 17, j 1 and i 2 give a 19, b 20, c 36, d 37.
            const auto a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            const std::uint32_t b = a + 1, c = a + row, d = c + 1;
            // The poles' rows collapse to a point: leave out the triangles with no area.
            if (j != 0) m->indices.insert(m->indices.end(), {a, b, c});
            if (j != bands - 1) m->indices.insert(m->indices.end(), {b, d, c});
        }
    }
    return m;
}

std::shared_ptr<const Mesh> Mesh::Ring(float inner, float outer, int segments) {
    auto m = std::make_shared<Mesh>();
    const int around = std::clamp(segments, 3, 1024);
    // Sorted so that swapped or negative radii still make the same ring; the winding below relies
    // on r0 being the smaller.
    const float r0 = std::min(std::fabs(inner), std::fabs(outer)), r1 = std::max(std::fabs(inner), std::fabs(outer));
    const glm::vec3 n{0, 0, -1};
    for (int i = 0; i <= around; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(around);
        const glm::vec3 dir{std::cos(a), std::sin(a), 0.f};
        m->vertices.push_back({dir * r0, n});
        m->vertices.push_back({dir * r1, n});
    }
    for (int i = 0; i < around; ++i) {
        // Vertices alternate inner, outer: a and a + 1 are this spoke, a + 2 and a + 3 the next.
        // The triangles turn clockwise in x/y, matching the -z normal.
        const auto a = static_cast<std::uint32_t>(2 * i);
        m->indices.insert(m->indices.end(), {a, a + 3, a + 1, a, a + 2, a + 3});
    }
    return m;
}

}  // namespace eng
