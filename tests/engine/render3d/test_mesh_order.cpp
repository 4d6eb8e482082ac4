// The order meshes draw in: triangles far to near across every mesh of a sorting layer and
// order, whatever the order the objects were made in and however big they are; sorting layers
// and orders still come first, and a sprite standing between meshes in depth draws between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "MeshFixture.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/image/Texture.h"
#include "engine/render3d/MeshBatch.h"

namespace eng::test {
namespace {

// The labels in the order they first draw.
std::vector<std::string> FirstAppearances(const std::vector<std::string>& labels) {
    std::vector<std::string> out;
    for (const std::string& l : labels)
        if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
    return out;
}

TEST_F(MeshFixture, FartherMeshesDrawFirstWhateverTheOrderTheyWereMade) {
    struct Placed {
        const char* name;
        float z;
    };
    const std::array<std::array<Placed, 3>, 3> orders = {{
        {{{"Near", 5}, {"Mid", 10}, {"Far", 20}}},
        {{{"Far", 20}, {"Near", 5}, {"Mid", 10}}},
        {{{"Mid", 10}, {"Far", 20}, {"Near", 5}}},
    }};
    for (const auto& order : orders) {
        SCOPED_TRACE(order[0].name);
        std::vector<GameObject*> made;
        for (const Placed& p : order) made.push_back(AddMesh(p.name, Mesh::Box({1, 1, 1}), {0, 0, p.z})->gameObject());
        Draw();
        EXPECT_EQ(DrawnLabels(), (std::vector<std::string>{"Far", "Mid", "Near"}));
        for (GameObject* go : made) Object::Destroy(go);
        world.FlushDestroyed();
    }
}

TEST_F(MeshFixture, TrackDrawsBeforeWhatStandsOnItNearOrFar) {
    // The track's middle is 40 ahead: a box beyond it is farther than the track "is", yet stands
    // on it and must cover it.
    cameraObject->transform().setPosition({0, 3, 0});
    cameraObject->transform().setEulerAngles({15, 0, 0});
    AddMesh("Near box", Mesh::Box({1, 1, 1}), {0, 0.5f, 8});
    AddMesh("Track", Mesh::Plane({6, 100}), {0, 0, 40});
    AddMesh("Far box", Mesh::Box({1, 1, 1}), {0, 0.5f, 60});
    Draw();
    EXPECT_EQ(FirstAppearances(DrawnLabels()), (std::vector<std::string>{"Track", "Far box", "Near box"}));
    // Every triangle of the track comes before every triangle of the boxes.
    const auto labels = DrawnLabels();
    const auto lastTrack = std::find(labels.rbegin(), labels.rend(), "Track");
    EXPECT_EQ(std::count(labels.begin(), lastTrack.base(), "Track"), std::count(labels.begin(), labels.end(), "Track"));
    EXPECT_EQ(std::count(labels.begin(), lastTrack.base(), "Near box") + std::count(labels.begin(), lastTrack.base(), "Far box"), 0);
}

TEST_F(MeshFixture, SortingLayerAndOrderComeBeforeDepth) {
    SortingLayers::Set({"Background", "Default"});
    MeshRenderer* nearBackground = AddMesh("Near background", Mesh::Box({1, 1, 1}), {0, 0, 5});
    nearBackground->setSortingLayerName("Background");
    MeshRenderer* nearLow = AddMesh("Near low order", Mesh::Box({1, 1, 1}), {1, 0, 6});
    nearLow->sortingOrder = -1;
    AddMesh("Far", Mesh::Box({1, 1, 1}), {0, 0, 30});
    AddMesh("Mid", Mesh::Box({1, 1, 1}), {0, 0, 15});
    Draw();
    EXPECT_EQ(DrawnLabels(), (std::vector<std::string>{"Near background", "Near low order", "Far", "Mid"}));
}

TEST_F(MeshFixture, SpriteBetweenMeshesInDepthDrawsBetweenThem) {
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    auto tex = Texture::Solid(10, 10, 0xffffffffu, "solid");
    sprite->sprite = Sprite::Create(tex, {0, 0, 10, 10}, {0.5f, 0.5f}, 10.f, "solid");
    sprite->transform().setPosition({0, 0, 10});
    AddMesh("Far", Mesh::Box({1, 1, 1}), {0, 0, 20});
    AddMesh("Near", Mesh::Box({1, 1, 1}), {0, 0, 5});
    AddMesh("Farther", Mesh::Box({1, 1, 1}), {2, 0, 25});
    Draw();
    EXPECT_EQ(DrawnLabels(), (std::vector<std::string>{"Farther", "Far", "Sprite", "Near"}));
}

TEST_F(MeshFixture, IconAboveAFarPlatformDrawsOverItAndTheTrack) {
    // The track's middle (40) is nearer than the icon (59): by middles alone the track would
    // draw last and cover both.
    cameraObject->transform().setPosition({0, 3, 0});
    AddMesh("Track", Mesh::Plane({6, 100}), {0, 0, 40});
    AddMesh("Platform", Mesh::Box({2, 0.4f, 2}), {0, 0.2f, 60});
    auto* icon = GameObject::Create("Icon")->AddComponent<SpriteRenderer>();
    icon->sprite = Sprite::Create(Texture::Solid(10, 10, 0xffffffffu, "solid"), {0, 0, 10, 10}, {0.5f, 0.5f}, 10.f, "solid");
    icon->transform().setPosition({0, 1.5f, 59});
    Draw();
    EXPECT_EQ(FirstAppearances(DrawnLabels()), (std::vector<std::string>{"Track", "Platform", "Icon"}));
}

TEST_F(MeshFixture, MaskedMeshDrawsAloneInItsPlace) {
    AddMesh("Far", Mesh::Box({1, 1, 1}), {0, 0, 20});
    AddMesh("Mid", Mesh::Box({1, 1, 1}), {0, 0, 10})->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    AddMesh("Near", Mesh::Box({1, 1, 1}), {0, 0, 5});
    Draw();
    EXPECT_EQ(DrawnLabels(), (std::vector<std::string>{"Far", "Mid", "Near"}));
    ASSERT_EQ(drawn().size(), 3u);
    EXPECT_TRUE(drawn()[1].clip.has_value()) << "clipped to what the (absent) masks leave: the screen";
}

TEST_F(MeshFixture, ManyTrianglesOfOneMeshSplitIntoCommandsUnderOneLabel) {
    // Far off, the camera sees half of every band around the ball.
    MeshRenderer* ball = AddMesh("Ball", Mesh::Sphere(1.f, 64), {0, 0, 100});
    Draw();
    size_t triangles = 0;
    for (const DrawCommand& c : drawn()) {
        EXPECT_EQ(c.label, "Ball");
        EXPECT_LE(c.vertices.size(), MeshBatch::kCommandVertices);
        triangles += c.indices.size() / 3;
    }
    EXPECT_GT(drawn().size(), 1u);
    // A closed mesh shows only the triangles facing the camera.
    EXPECT_GT(triangles, ball->mesh->triangleCount() * 2 / 5);
    EXPECT_LT(triangles, ball->mesh->triangleCount() * 3 / 5);
}

TEST_F(MeshFixture, EachCameraDrawsOnlyTheLayersOfItsMask) {
    // A 3D track on layer 8 through this perspective camera; a 2D stage through an orthographic
    // one drawn after it. Each draws only its own.
    constexpr int kTrackLayer = 8;
    camera->cullingMask = 1u << kTrackLayer;
    GameObject* stageCamera = GameObject::Create("Stage Camera");
    stageCamera->transform().setPosition({0, 0, -10});
    auto* flat = stageCamera->AddComponent<Camera>();
    flat->depth = 1.f;
    flat->cullingMask = ~(1u << kTrackLayer);
    AddMesh("Track", Mesh::Box({1, 1, 1}), {0, 0, 10})->gameObject()->layer = kTrackLayer;
    auto* singer = GameObject::Create("Singer")->AddComponent<SpriteRenderer>();
    singer->sprite = Sprite::Create(Texture::Solid(10, 10, 0xffffffffu, "solid"), {0, 0, 10, 10}, {0.5f, 0.5f}, 10.f, "solid");
    AddMesh("Backdrop", Mesh::Box({1, 1, 1}), {0, 0, 12})->gameObject()->layer = 3;
    Draw();
    EXPECT_EQ(DrawnLabels(), (std::vector<std::string>{"Track", "Backdrop", "Singer"}));

    flat->cullingMask = ~0u;
    Draw();
    EXPECT_EQ(DrawnLabels(), (std::vector<std::string>{"Track", "Backdrop", "Track", "Singer"}));
}

}  // namespace
}  // namespace eng::test
