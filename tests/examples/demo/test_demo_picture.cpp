// Renders the demo scene headless with the software renderer and checks chosen pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/core/scene/Screen.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/render/backend/SdlRenderBackend.h"
#include "engine/render/image/Texture.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "examples/demo/DemoScene.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
};

// One pixel to check; the tolerance applies to each channel separately, and the label is printed
// when a check fails.
struct Probe {
    const char* what;
    int x, y;  // pixels from the top-left
    Rgb expected;
    int tolerance;
};

// Points the engine's shared preferences, screen size and content root at test values. TearDown
// detaches the preferences while the store, a member, still exists.
class DemoPicture : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this hint when a renderer is created, so it has to be set before the test
        // makes its offscreen backend.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        eng::Prefs::Use(&prefs);
        eng::Screen::SetSize(1280, 720);
        eng::Resources::SetRoot(fs::path(BEATBOUT_BIN_DIR) / ".." / "content");
    }
    void TearDown() override {
        eng::Prefs::Use(nullptr);
        eng::Resources::Reset();
    }
    eng::PrefsStore prefs;
};

TEST_F(DemoPicture, ChosenPixelsShowTheScene) {
    // Local to the test body, so the world is destroyed before TearDown takes the preferences and
    // resources away.
    eng::World world;
    auto& render = world.GetSystem<eng::RenderSystem>();
    render.SetBackend(eng::SdlRenderBackend::Offscreen());
    demo::RegisterDemoScene(world);
    world.LoadScene(demo::kDemoScene);
    // 75 frames: half way between two beats, so the backdrop's glow has settled.
    world.RunFrames(75);

    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(render.backend()->ReadPixels(rgba, w, h));
    // The probe coordinates are fixed for this size; in a smaller picture they could index past
    // the buffer.
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    auto pixel = [&](int x, int y) {
        // Four bytes per pixel, rows packed from the top: (4, 4) starts at byte (4 * 1280 + 4) * 4
        // = 20496. Alpha is not compared.
        const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    const Probe probes[] = {
        {"backdrop corner", 4, 4, {25, 17, 43}, 6},
        {"down receptor fill", 489, 160, {140, 153, 179}, 8},
        {"singer face", 150, 420, {255, 204, 140}, 8},
        {"play button face", 1040, 630, {242, 115, 51}, 8},
        {"song row over the backdrop", 790, 165, {48, 39, 78}, 8},
    };
    // With a tolerance of 6, the corner's red of 25 passes from 19 to 31.
    for (const Probe& p : probes) {
        Rgb got = pixel(p.x, p.y);
        EXPECT_NEAR(got.r, p.expected.r, p.tolerance) << p.what;
        EXPECT_NEAR(got.g, p.expected.g, p.tolerance) << p.what;
        EXPECT_NEAR(got.b, p.expected.b, p.tolerance) << p.what;
    }
}

}  // namespace
