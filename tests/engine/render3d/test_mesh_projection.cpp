// Where mesh triangles land on screen: known points through perspective and orthographic
// cameras, moved and turned objects, and the cut at the near plane (a triangle partly behind
// the camera keeps its part in front; a long track under the camera still shows).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MeshFixture.h"

namespace eng::test {
namespace {

float TwiceArea(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

bool Covers(const glm::vec2 p[3], glm::vec2 q) {
    const float whole = TwiceArea(p[0], p[1], p[2]);
    const float parts = TwiceArea(q, p[1], p[2]) + TwiceArea(p[0], q, p[2]) + TwiceArea(p[0], p[1], q);
    return whole > 0.f && std::fabs(parts - whole) <= whole * 1e-4f;
}

struct ProjectionCase {
    const char* name;
    bool orthographic;
    glm::vec3 cameraAt, cameraEuler;
    glm::vec3 objectAt, objectEuler, objectScale;
    glm::vec3 corners[3];  // in the object's space
    glm::vec2 expected[3];  // pixels
};

TEST_F(MeshFixture, TrianglesLandWhereTheCameraProjectsTheirCorners) {
    const ProjectionCase cases[] = {
        // Screen x = 500 + 500 x / z, y = 500 + 500 y / z for the unrotated camera at the origin.
        {"straight ahead", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1},
         {{0, 0, 10}, {5, 0, 10}, {0, 5, 10}}, {{500, 500}, {750, 500}, {500, 750}}},
        {"depth shrinks", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1},
         {{-2, -2, 4}, {2, -2, 4}, {2, 2, 8}}, {{250, 250}, {750, 250}, {625, 625}}},
        {"object moved and scaled", false, {0, 0, 0}, {0, 0, 0}, {1, 0, 10}, {0, 0, 0}, {2, 2, 1},
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{550, 500}, {650, 500}, {550, 600}}},
        {"object turned a quarter about y", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 90, 0}, {1, 1, 1},
         {{0, 0, 0}, {0, 0, 5}, {0, 5, 0}}, {{500, 500}, {750, 500}, {500, 750}}},
        // Turned to look down +x: its right is -z.
        {"camera turned and moved", false, {0, 1, 0}, {0, 90, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1},
         {{10, 1, 0}, {10, 3, -4}, {5, 1, 5}}, {{500, 500}, {700, 600}, {0, 500}}},
        // Orthographic size 5 on 1000 pixels: 100 pixels a unit, the view centre at the middle.
        {"orthographic", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1},
         {{0, 0, 0}, {2, 0, 3}, {-1, 4, 7}}, {{500, 500}, {700, 500}, {400, 900}}},
    };
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        camera->orthographic = c.orthographic;
        cameraObject->transform().setPosition(c.cameraAt);
        cameraObject->transform().setEulerAngles(c.cameraEuler);
        MeshRenderer* r = AddMesh("tri", Triangle(c.corners[0], c.corners[1], c.corners[2]), c.objectAt);
        r->transform().setEulerAngles(c.objectEuler);
        r->transform().setLocalScale(c.objectScale);
        Draw();
        const auto tris = DrawnTriangles();
        ASSERT_EQ(tris.size(), 1u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(tris[0].p[k].x, c.expected[k].x, 0.05f) << "corner " << k;
            EXPECT_NEAR(tris[0].p[k].y, c.expected[k].y, 0.05f) << "corner " << k;
        }
        Object::Destroy(r->gameObject());
        world.FlushDestroyed();
    }
}

TEST_F(MeshFixture, ScreenPointRayThroughADrawnCornerMeetsThatCorner) {
    // What the player touches on screen and what was drawn there agree.
    cameraObject->transform().setPosition({1, 4, -6});
    cameraObject->transform().setEulerAngles({25, -10, 0});
    const glm::vec3 corners[3] = {{-1, 0, 0}, {2, 0, 1}, {0, 1, 3}};
    MeshRenderer* r = AddMesh("tri", Triangle(corners[0], corners[1], corners[2]), {0, 0, 5});
    Draw();
    const auto tris = DrawnTriangles();
    ASSERT_EQ(tris.size(), 1u);
    for (int k = 0; k < 3; ++k) {
        const Ray ray = camera->ScreenPointToRay({tris[0].p[k].x, tris[0].p[k].y, 0.f});
        const glm::vec3 point = r->transform().position() + corners[k];
        const glm::vec3 along = ray.origin + ray.direction * glm::dot(point - ray.origin, ray.direction);
        EXPECT_LT(glm::distance(along, point), 1e-3f) << "corner " << k;
    }
}

struct NearCase {
    const char* name;
    glm::vec3 corners[3];
    std::vector<glm::vec2> expected;  // the drawn outline's corners, any order
};

TEST_F(MeshFixture, NearPlaneCutKeepsThePartInFront) {
    // The near plane is at z = 1; screen x = 500 + 500 x / z, y = 500 + 500 y / z.
    const NearCase cases[] = {
        {"all in front", {{-1, -1, 2}, {1, -1, 2}, {0, 1, 2}}, {{250, 250}, {750, 250}, {500, 750}}},
        // Cut where A-B and C-A cross z = 1: (0, -1, 1) and (-1, -1, 1).
        {"one corner behind: a quad", {{-1, -1, -1}, {1, -1, 3}, {-1, -1, 3}},
         {{500, 0}, {500 + 500.f / 3, 500 - 500.f / 3}, {500 - 500.f / 3, 500 - 500.f / 3}, {0, 0}}},
        // Only C is in front; the cut points are halfway to it: (-1, -1, 1) and (1, -1, 1).
        {"two corners behind: a smaller triangle", {{-2, -1, -3}, {2, -1, -3}, {0, -1, 5}},
         {{500, 400}, {0, 0}, {1000, 0}}},
        {"all behind", {{-1, -1, -2}, {1, -1, -2}, {0, 1, 0.5f}}, {}},
    };
    for (const NearCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer* r = AddMesh("tri", Triangle(c.corners[0], c.corners[1], c.corners[2]), {0, 0, 0});
        Draw();
        const auto tris = DrawnTriangles();
        if (c.expected.empty()) {
            EXPECT_TRUE(tris.empty());
        } else {
            // Every drawn corner is one of the outline's, and together they fill exactly its area.
            float drawnArea = 0.f;
            std::vector<bool> used(c.expected.size(), false);
            for (const auto& t : tris) {
                drawnArea += TwiceArea(t.p[0], t.p[1], t.p[2]);
                for (const glm::vec2& p : t.p) {
                    auto near = std::find_if(c.expected.begin(), c.expected.end(),
                                             [&](const glm::vec2& e) { return glm::distance(e, p) < 0.05f; });
                    ASSERT_NE(near, c.expected.end()) << p.x << "," << p.y;
                    used[static_cast<size_t>(near - c.expected.begin())] = true;
                }
            }
            EXPECT_EQ(std::count(used.begin(), used.end(), true), static_cast<long>(c.expected.size()));
            float outline = 0.f;
            for (size_t k = 1; k + 1 < c.expected.size(); ++k)
                outline += TwiceArea(c.expected[0], c.expected[k], c.expected[k + 1]);
            EXPECT_NEAR(drawnArea, outline, outline * 1e-4f);
        }
        Object::Destroy(r->gameObject());
        world.FlushDestroyed();
    }
}

TEST_F(MeshFixture, LongTrackUnderTheCameraShowsFromTheBottomEdgeToTheHorizon) {
    // From 10 behind the camera to 90 ahead, one unit below it: two triangles, both crossing
    // the near plane.
    AddMesh("Track", Mesh::Plane({4.f, 100.f}), {0.f, -1.f, 40.f});
    Draw();
    const auto tris = DrawnTriangles();
    ASSERT_FALSE(tris.empty());
    auto covered = [&](glm::vec2 q) {
        return std::any_of(tris.begin(), tris.end(), [&](const DrawnTriangle& t) { return Covers(t.p, q); });
    };
    EXPECT_TRUE(covered({500, 2})) << "right under the camera, at the bottom of the screen";
    EXPECT_TRUE(covered({20, 2})) << "the track is wider than the screen at the near plane";
    // Its far end, 90 ahead, is 500 / 90 pixels below the middle.
    EXPECT_TRUE(covered({500, 494}));
    EXPECT_FALSE(covered({500, 495})) << "nothing past the far end";
    EXPECT_FALSE(covered({100, 400})) << "beside the track";
}

TEST_F(MeshFixture, MeshesBeyondTheFarPlaneOrBehindTheCameraDrawNothing) {
    camera->farClipPlane = 50.f;
    AddMesh("Beyond", Mesh::Box({1, 1, 1}), {0, 0, 60});
    AddMesh("Behind", Mesh::Box({1, 1, 1}), {0, 0, -5});
    AddMesh("Seen", Mesh::Box({1, 1, 1}), {0, 0, 20});
    Draw();
    EXPECT_EQ(DrawnLabels(), std::vector<std::string>{"Seen"});
}

}  // namespace
}  // namespace eng::test
