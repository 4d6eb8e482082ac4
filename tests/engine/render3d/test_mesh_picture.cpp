// A small 3D scene drawn headless by the software renderer, its pixels checked where the colour
// is known: the lit faces of a box, the track under the camera (cut at the near plane, not
// lost), a sphere, an unlit ring and the sky. With BEATBOUT_TEST_SHOTS set the picture is kept
// there as mesh_scene.png to look at.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MeshFixture.h"
#include "engine/render/backend/SdlRenderBackend.h"

namespace eng::test {
namespace {

using Rgba = std::array<int, 3>;

class MeshPicture : public MeshFixture {
protected:
    static constexpr int kW = 320, kH = 240;

    void SetUp() override {
        MeshFixture::SetUp();
        Screen::SetSize(kW, kH);
        auto backend = SdlRenderBackend::Offscreen();
        ASSERT_NE(backend, nullptr);
        sdl_ = backend.get();
        render().SetBackend(std::move(backend));
        camera->fieldOfView = 60.f;
        camera->nearClipPlane = 0.3f;
        camera->backgroundColor = {0.1f, 0.1f, 0.2f, 1.f};
        cameraObject->transform().setPosition({0.f, 2.f, -4.f});
        cameraObject->transform().setEulerAngles({20.f, 0.f, 0.f});
        // Light from above and behind the camera: tops get 0.2 + 0.8 * 2/sqrt(5), faces turned
        // to the camera 0.2 + 0.8 * 1/sqrt(5).
        lighting().direction = {0.f, -2.f, 1.f};
        lighting().ambient = {0.2f, 0.2f, 0.2f, 1.f};
        lighting().color = {0.8f, 0.8f, 0.8f, 1.f};
    }

    Rgba At(glm::vec3 point) {
        const glm::vec3 s = camera->WorldToScreenPoint(point);
        return AtPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    Rgba AtPixel(int x, int y) {
        EXPECT_TRUE(x >= 0 && y >= 0 && x < width_ && y < height_) << x << "," << y;
        const size_t i = (static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    bool Read() { return sdl_->ReadPixels(pixels_, width_, height_); }

    SdlRenderBackend* sdl_ = nullptr;
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

void ExpectColour(const Rgba& got, const Rgba& want, int tolerance, const char* what) {
    for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], tolerance) << what << " channel " << c;
}

TEST_F(MeshPicture, SceneShowsLitFacesTrackSphereAndRing) {
    // The track starts behind the camera and runs far ahead.
    AddMesh("Track", Mesh::Plane({4.f, 100.f}), {0.f, 0.f, 40.f}, {0.5f, 0.5f, 0.5f, 1.f}, true);
    AddMesh("Box", Mesh::Box({1.f, 1.f, 1.f}), {0.f, 0.5f, 3.f}, Colors::Red, true);
    AddMesh("Ball", Mesh::Sphere(0.5f), {1.3f, 0.5f, 1.5f}, {1.f, 1.f, 0.f, 1.f}, true);
    AddMesh("Ring", Mesh::Ring(0.3f, 0.5f), {-1.4f, 1.6f, 3.f}, Colors::Green, false);
    world.Tick();
    ASSERT_TRUE(Read());
    ASSERT_EQ(width_, kW);

    if (const char* dir = std::getenv("BEATBOUT_TEST_SHOTS")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(render().SaveScreenshot(std::filesystem::path(dir) / "mesh_scene.png"));
    }

    ExpectColour(At({0.f, 0.5f, 2.5f}), {142, 0, 0}, 3, "box front");
    ExpectColour(At({0.f, 1.f, 3.1f}), {233, 0, 0}, 3, "box top");
    ExpectColour(At({-1.5f, 0.f, 8.f}), {117, 117, 117}, 3, "track ahead");
    ExpectColour(AtPixel(kW / 2, 1), {117, 117, 117}, 3, "track at the bottom edge, under the near plane");
    ExpectColour(At({-1.4f + 0.4f, 1.6f, 3.f}), {0, 255, 0}, 1, "ring band");
    ExpectColour(At({-1.4f, 1.6f, 3.f}), {26, 26, 51}, 1, "through the ring's hole, the sky");
    ExpectColour(AtPixel(kW / 2, kH - 2), {26, 26, 51}, 1, "sky");
    // The ball's faces are many, each lit a little differently: yellow, brighter than ambient
    // light alone (51).
    const Rgba ball = At({1.3f, 0.5f, 1.0f});
    EXPECT_EQ(ball[0], ball[1]) << "yellow";
    EXPECT_EQ(ball[2], 0);
    EXPECT_GT(ball[0], 80);
    // Beside the box, behind where it stands: the track, drawn before the box.
    ExpectColour(At({0.7f, 0.f, 3.f}), {117, 117, 117}, 3, "track beside the box");
}

}  // namespace
}  // namespace eng::test
