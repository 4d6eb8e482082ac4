// Renders the demo scene headless with the software renderer and checks chosen pixels.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Texture.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
};

// Splits the packed pixel by its bytes in memory, so red is the first byte whatever the machine's
// byte order; the fourth byte is dropped.
Rgb PixelOf(const eng::Texture& t, int x, int y) {
    std::uint32_t p = t.PixelAt(x, y);
    const auto* b = reinterpret_cast<const std::uint8_t*>(&p);
    return {b[0], b[1], b[2]};
}

class DemoPicture : public ::testing::Test {
protected:
    // Runs the real program once as a child process for the whole suite; the tests only look at
    // the exit status and picture it leaves. The process id in the directory name keeps test
    // processes running at the same time apart.
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("beatbout-demo-" + std::to_string(getpid()));
        fs::create_directories(dir);
        shot = dir / "shot.png";
        // 75 frames: half way between two beats, so the backdrop's glow has settled.
        std::string cmd = (fs::path(BEATBOUT_BIN_DIR) / "beatbout").string() +
                          " --headless --frames 75 --data-dir " + (dir / "data").string() + " --screenshot " +
                          shot.string() + " 2>/dev/null";
        // Blocks until the program has ended, so the picture file is finished before it is loaded.
        status = std::system(cmd.c_str());
        picture = eng::Texture::Load(shot);
    }
    static void TearDownTestSuite() {
        picture.reset();
        fs::remove_all(dir);
    }
    static inline fs::path dir, shot;
    // Starts as a failure, so only a finished run that returned 0 passes the check.
    static inline int status = -1;
    static inline std::shared_ptr<eng::Texture> picture;
};

TEST_F(DemoPicture, WritesAScreenSizedPng) {
    ASSERT_EQ(status, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 1280);
    EXPECT_EQ(picture->height(), 720);
}

struct Probe {
    const char* what;
    int x, y;  // pixels from the top-left
    Rgb expected;
    // Allowed difference per channel either way: 25 with tolerance 6 accepts 19 to 31.
    int tolerance;
};

TEST_F(DemoPicture, ChosenPixelsShowTheScene) {
    // Stops here when no picture was loaded, since the loop dereferences it.
    ASSERT_NE(picture, nullptr);
    const Probe probes[] = {
        {"backdrop corner", 4, 4, {25, 17, 43}, 6},
        {"down receptor fill", 489, 160, {140, 153, 179}, 8},
        {"singer face", 150, 420, {255, 204, 140}, 8},
        {"play button face", 1040, 630, {242, 115, 51}, 8},
        {"song row over the backdrop", 790, 165, {48, 39, 78}, 8},
    };
    for (const Probe& p : probes) {
        Rgb got = PixelOf(*picture, p.x, p.y);
        EXPECT_NEAR(got.r, p.expected.r, p.tolerance) << p.what;
        EXPECT_NEAR(got.g, p.expected.g, p.tolerance) << p.what;
        EXPECT_NEAR(got.b, p.expected.b, p.tolerance) << p.what;
    }
}

}  // namespace
