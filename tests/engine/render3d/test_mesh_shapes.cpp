// The shapes the factories make: triangles wound with their normals, unit normals pointing
// out, every vertex on the shape's surface, and sizes from their arguments (odd ones included).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/render3d/Mesh.h"

namespace eng::test {
namespace {

// One row of the table that the single loop below runs. The mesh is built when the table is, so a
// factory that crashes does so before any row is named in a trace.
struct ShapeCase {
    const char* name;
    std::shared_ptr<const Mesh> mesh;
    // True for shapes around the origin with no edge, which turns on the outward test in the loop.
    bool closed;
    // Written as the sum it comes from: a sphere of 12 segments has 12 * 6 cells of two triangles,
    // less one per segment at each pole, so 144 - 24 = 120. One segment is expected to be raised
    // to three around and two bands: 12 - 6 = 6.
    size_t triangles;
    // An x of 0 switches off the checks of both x and z. A flat shape still has its zero side
    // checked, as with the ring's z, because its x is above 0.
    glm::vec3 boundsSize;
    // True when a vertex lies on the shape.
    std::function<bool(const MeshVertex&)> onSurface;
};

TEST(MeshShapes, FactoriesMakeWoundClosedOrOpenShapesOfTheirSize) {
    const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    const ShapeCase cases[] = {
        {"box", Mesh::Box({2, 1, 4}), true, 12, {2, 1, 4},
         [&](const MeshVertex& v) {
             // Half of each size: 2, 1, 4 gives faces at 1, 0.5 and 2. One coordinate on a face is
             // enough here, and the bounds check keeps the others from sticking out.
             return near(std::fabs(v.position.x), 1.f) || near(std::fabs(v.position.y), 0.5f) ||
                    near(std::fabs(v.position.z), 2.f);
         }},
        {"box of a negative size", Mesh::Box({-2, 2, 2}), true, 12, {2, 2, 2},
         [&](const MeshVertex& v) {
             // A size of -2 must act as 2. Used with its sign it would mirror the box, which the
             // winding and outward checks would catch.
             return near(std::fabs(v.position.x), 1.f) || near(std::fabs(v.position.y), 1.f) ||
                    near(std::fabs(v.position.z), 1.f);
         }},
        {"plane", Mesh::Plane({3, 10}), false, 2, {3, 0, 10},
         [&](const MeshVertex& v) { return near(v.position.y, 0.f) && v.normal == glm::vec3(0, 1, 0); }},
        {"plane in cells", Mesh::Plane({4, 4}, 4), false, 32, {4, 0, 4},
         [&](const MeshVertex& v) { return near(v.position.y, 0.f); }},
        {"plane of no cells", Mesh::Plane({1, 1}, 0), false, 2, {1, 0, 1},
         [&](const MeshVertex& v) { return near(v.position.y, 0.f); }},
        {"sphere", Mesh::Sphere(1.5f, 12), true, 12 * 6 * 2 - 2 * 12, {3, 3, 3},
         [&](const MeshVertex& v) {
             // Dividing by the radius gives the unit direction from the centre, so a dot product
             // of 1 means the normal points straight out.
             return near(glm::length(v.position), 1.5f) && near(glm::dot(v.normal, v.position / 1.5f), 1.f);
         }},
        {"sphere of too few segments", Mesh::Sphere(1.f, 1), true, 3 * 2 * 2 - 2 * 3, {0, 2, 0},
         [&](const MeshVertex& v) { return near(glm::length(v.position), 1.f); }},
        {"ring", Mesh::Ring(1, 2, 8), false, 16, {4, 4, 0},
         [&](const MeshVertex& v) {
             // The ring lies in the plane z = 0 around the origin, so a vertex's length is its
             // radius.
             const float r = glm::length(v.position);
             return near(v.position.z, 0.f) && (near(r, 1.f) || near(r, 2.f)) && v.normal == glm::vec3(0, 0, -1);
         }},
        {"ring with its radii swapped", Mesh::Ring(2, 1, 8), false, 16, {4, 4, 0},
         [&](const MeshVertex& v) {
             const float r = glm::length(v.position);
             return near(r, 1.f) || near(r, 2.f);
         }},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        EXPECT_EQ(m.closed, c.closed);
        EXPECT_EQ(m.triangleCount(), c.triangles);
        // Stops here on a partial triangle, since the loop below reads three indices at a time.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        const glm::vec3 size = m.bounds().size();
        // A sphere of three bands around is narrower across x and z than its diameter.
        if (c.boundsSize.x > 0) {
            EXPECT_NEAR(size.x, c.boundsSize.x, 1e-4f);
            EXPECT_NEAR(size.z, c.boundsSize.z, 1e-4f);
        }
        EXPECT_NEAR(size.y, c.boundsSize.y, 1e-4f);
        for (const MeshVertex& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
            EXPECT_TRUE(c.onSurface(v)) << v.position.x << "," << v.position.y << "," << v.position.z;
        }
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            ASSERT_LT(m.indices[t + 2], m.vertices.size());
            const MeshVertex& a = m.vertices[m.indices[t]];
            const MeshVertex& b = m.vertices[m.indices[t + 1]];
            const MeshVertex& cc = m.vertices[m.indices[t + 2]];
            // The cross product is perpendicular to the triangle, with twice its area as length,
            // so zero means two corners coincide or all three are in line.
            const glm::vec3 wound = glm::cross(b.position - a.position, cc.position - a.position);
            EXPECT_GT(glm::length(wound), 0.f) << "triangle " << t / 3 << " has an area";
            // Reversing two indices flips the sign of the cross product, so a positive dot product
            // ties the winding to the side the normals face. Summing the three normals allows for
            // smooth shading, where none equals the face's own.
            EXPECT_GT(glm::dot(wound, a.normal + b.normal + cc.normal), 0.f) << "triangle " << t / 3 << " wound with its normals";
            // Outward: on a closed shape around the origin, the normal leads away from it.
            if (m.closed) {
                // The sum of the corners is three times the triangle's centre, which points
                // outward because the origin is inside the shape.
                EXPECT_GT(glm::dot(a.normal + b.normal + cc.normal, a.position + b.position + cc.position), 0.f);
            }
        }
    }
}

}  // namespace
}  // namespace eng::test
