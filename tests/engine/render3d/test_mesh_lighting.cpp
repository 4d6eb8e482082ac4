// The colour of drawn triangles: flat light from the world's directional light and ambient term
// by each triangle's normal (turned with its object), the material's colour and tint, unlit
// meshes as painted, and which faces of closed and open meshes show.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "MeshFixture.h"

namespace eng::test {
namespace {

void ExpectColour(const Color& got, const Color& want, const char* what) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], 1e-4f) << what << " channel " << c;
}

struct LightCase {
    const char* name;
    glm::vec3 lightDirection;
    float ambient, light;
    float faceYaw;  // degrees about y; 0 faces the camera
    bool lit;
    float expectedLevel;  // the factor on the base colour
};

TEST_F(MeshFixture, FlatLightFollowsTheFaceNormalAndTheLight) {
    // A face at z = 10 turned to the camera, painted (1, 0.5, 0.25) at alpha 0.8.
    const Color base{1.f, 0.5f, 0.25f, 0.8f};
    const LightCase cases[] = {
        {"light straight onto the face", {0, 0, 1}, 0.25f, 0.5f, 0, true, 0.75f},
        {"light along the face", {0, -1, 0}, 0.25f, 0.5f, 0, true, 0.25f},
        {"light from behind: ambient only", {0, 0, -1}, 0.25f, 0.5f, 0, true, 0.25f},
        {"face turned 60 degrees away from the light", {0, 0, 1}, 0.25f, 0.5f, 60, true, 0.5f},
        {"direction need not be unit length", {0, 0, 4}, 0.25f, 0.5f, 0, true, 0.75f},
        {"capped at full", {0, 0, 1}, 0.8f, 0.8f, 0, true, 1.f},
        {"unlit: the paint as it is", {0, 0, -1}, 0.f, 0.f, 0, false, 1.f},
    };
    for (const LightCase& c : cases) {
        SCOPED_TRACE(c.name);
        lighting().direction = c.lightDirection;
        lighting().ambient = {c.ambient, c.ambient, c.ambient, 1.f};
        lighting().color = {c.light, c.light, c.light, 1.f};
        // Wound so its normal points at the camera (-z).
        MeshRenderer* r = AddMesh("face", Triangle({-1, -1, 0}, {0, 1, 0}, {1, -1, 0}), {0, 0, 10}, base, c.lit);
        r->transform().setEulerAngles({0, c.faceYaw, 0});
        Draw();
        const auto tris = DrawnTriangles();
        ASSERT_EQ(tris.size(), 1u);
        ExpectColour(tris[0].color, {base.r * c.expectedLevel, base.g * c.expectedLevel, base.b * c.expectedLevel, 0.8f},
                     c.name);
        Object::Destroy(r->gameObject());
        world.FlushDestroyed();
    }
}

TEST_F(MeshFixture, LightColourAndTintMultiplyPerChannel) {
    lighting().direction = {0, 0, 1};
    lighting().ambient = {0.1f, 0.2f, 0.f, 1.f};
    lighting().color = {0.5f, 0.5f, 1.f, 1.f};
    MeshRenderer* r = AddMesh("face", Triangle({-1, -1, 0}, {0, 1, 0}, {1, -1, 0}), {0, 0, 10}, {1, 0.5f, 1, 1}, true);
    r->material->SetColor("_TintColor", {0.5f, 1.f, 1.f, 0.5f});
    Draw();
    const auto tris = DrawnTriangles();
    ASSERT_EQ(tris.size(), 1u);
    // Paint (0.5, 0.5, 1, 0.5) under light (0.6, 0.7, 1).
    ExpectColour(tris[0].color, {0.3f, 0.35f, 1.f, 0.5f}, "tinted");
}

TEST_F(MeshFixture, ClosedMeshShowsOnlyFacesTurnedToTheCameraEachLitByItsOwnNormal) {
    lighting().direction = {0, -1, 0};
    lighting().ambient = {0.2f, 0.2f, 0.2f, 1.f};
    lighting().color = {0.8f, 0.8f, 0.8f, 1.f};
    struct View {
        const char* name;
        glm::vec3 boxAt;
        size_t faces;
        std::set<float> levels;  // the distinct red levels drawn
    };
    // The box is 2 across; the camera at the origin looks down +z.
    const View views[] = {
        {"straight ahead: the front", {0, 0, 10}, 1, {0.2f}},
        {"below the camera: front and top", {0, -5, 10}, 2, {0.2f, 1.f}},
        {"below and to the right: front, top and left side", {5, -5, 10}, 3, {0.2f, 1.f}},
        {"above the camera: front and bottom", {0, 5, 10}, 2, {0.2f}},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        MeshRenderer* r = AddMesh("box", Mesh::Box({2, 2, 2}), v.boxAt, Colors::Red, true);
        Draw();
        const auto tris = DrawnTriangles();
        EXPECT_EQ(tris.size(), v.faces * 2);
        std::set<float> levels;
        for (const auto& t : tris) levels.insert(std::round(t.color.r * 1000.f) / 1000.f);
        EXPECT_EQ(levels, v.levels);
        Object::Destroy(r->gameObject());
        world.FlushDestroyed();
    }
}

TEST_F(MeshFixture, OpenSurfaceSeenFromBehindShowsItsOtherSide) {
    lighting().direction = {0, -1, 0};
    lighting().ambient = {0.2f, 0.2f, 0.2f, 1.f};
    lighting().color = {0.8f, 0.8f, 0.8f, 1.f};
    // A floor below the camera shows its lit top; a ceiling (the same plane, above) its unlit
    // underside; a ring shows from either side.
    AddMesh("Floor", Mesh::Plane({2, 2}), {0, -2, 10}, Colors::White, true);
    AddMesh("Ceiling", Mesh::Plane({2, 2}), {0, 2, 12}, Colors::White, true);
    MeshRenderer* ring = AddMesh("Ring", Mesh::Ring(0.5f, 1.f, 8), {3, 0, 14}, Colors::White, true);
    ring->transform().setEulerAngles({0, 180, 0});
    Draw();
    std::vector<float> floor, ceiling;
    size_t ringTriangles = 0;
    for (const auto& t : DrawnTriangles()) {
        if (t.label == "Floor") floor.push_back(t.color.r);
        if (t.label == "Ceiling") ceiling.push_back(t.color.r);
        if (t.label == "Ring") ++ringTriangles;
    }
    ASSERT_EQ(floor.size(), 2u);
    ASSERT_EQ(ceiling.size(), 2u);
    EXPECT_NEAR(floor[0], 1.f, 1e-4f);
    EXPECT_NEAR(ceiling[0], 0.2f, 1e-4f);
    EXPECT_EQ(ringTriangles, 16u) << "turned away, every piece still shows";
}

TEST_F(MeshFixture, NothingDrawsForAnInvisibleOrEmptyMesh) {
    AddMesh("Clear", Mesh::Box({1, 1, 1}), {0, 0, 10}, {1, 1, 1, 0});
    AddMesh("No mesh", nullptr, {0, 0, 10});
    auto broken = std::make_shared<Mesh>();
    broken->vertices = {{{0, 0, 0}, {0, 0, -1}}};
    broken->indices = {0, 5, 9};  // past the vertices: skipped, not read
    AddMesh("Broken", broken, {0, 0, 10});
    MeshRenderer* bare = AddMesh("No material", Mesh::Box({1, 1, 1}), {0, 0, 10});
    bare->material.reset();
    Draw();
    EXPECT_EQ(DrawnLabels(), std::vector<std::string>{"No material"});
    ExpectColour(DrawnTriangles()[0].color, Colors::White, "white without a material");
}

}  // namespace
}  // namespace eng::test
