// The frames-per-second label: its text from the frame time, a frame of no time leaving the last
// rate up, its refresh pace on real time, and the setting that shows it.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Core.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/text/Text.h"
#include "game/services/net/FpsCounter.h"
#include "game/screens/SettingController.h"

namespace bb::test {
namespace {

// Checks the frame-rate label at two levels: FpsText alone, turning a frame's seconds into text,
// and the FpsCounter component living in a small world. The fixture puts its own PrefsStore under
// the settings for the length of a test, and Make builds the counter with its label. Time moves
// only through the Tick calls, so each expected text follows from the seconds passed in. The
// settings cases write both switches before the counter exists and then read the label after a
// single frame.
struct FpsCase {
    const char* name;
    float frameSeconds;
    const char* text;
};

class FpsTextTest : public ::testing::TestWithParam<FpsCase> {};

TEST_P(FpsTextTest, WholeFramesPerSecondOrNothingForAFrameOfNoTime) {
    EXPECT_EQ(FpsCounter::FpsText(GetParam().frameSeconds), GetParam().text);
}

// The rate is one over the frame time, so 0.3 s gives 3.33 and reads 3. Times that yield no usable
// rate give an empty text: 1e-12 s would be about 1e12 frames per second, more than a 32-bit int
// holds.
INSTANTIATE_TEST_SUITE_P(Frames, FpsTextTest,
                         ::testing::Values(FpsCase{"SixtyHertz", 1.f / 60.f, "FPS: 60"},
                                           FpsCase{"SlowFrame", 0.3f, "FPS: 3"},
                                           FpsCase{"HalfSecond", 0.5f, "FPS: 2"},
                                           FpsCase{"ZeroTime", 0.f, ""},
                                           FpsCase{"NegativeTime", -0.01f, ""},
                                           FpsCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), ""},
                                           FpsCase{"InfiniteTime", std::numeric_limits<float>::infinity(), ""},
                                           FpsCase{"TooShortForAnInt", 1e-12f, ""}),
                         [](const auto& tp) { return std::string(tp.param.name); });

class FpsCounterTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Prefs::Use(&store); }
    // Detaches the store while it still exists, since the fixture's members are destroyed only
    // after TearDown.
    void TearDown() override { eng::Prefs::Use(nullptr); }
    // Counter and label sit on separate objects, so the label's object can be switched off while
    // the counter's own stays active and goes on writing the text.
    FpsCounter* Make() {
        auto* counter = world.CreateGameObject("fps")->AddComponent<FpsCounter>();
        counter->_fpsText = world.CreateGameObject("text")->AddComponent<eng::Text>();
        return counter;
    }
    eng::PrefsStore store;
    eng::World world;
};

TEST_F(FpsCounterTest, AFrameOfNoTimeLeavesTheLastRateAndTheNextFrameShowsOne) {
    FpsCounter* counter = Make();
    world.Tick(1.0 / 60.0);
    EXPECT_EQ(counter->_fpsText->text(), "FPS: 60");
    // 1 / 1.2 is 0.83, which reads 0 and not 1: the rate is cut to whole frames, not rounded.
    world.Tick(1.2);  // past the refresh
    EXPECT_EQ(counter->_fpsText->text(), "FPS: 0");
    world.Tick(0.0);
    world.Tick(0.0);
    EXPECT_EQ(counter->_fpsText->text(), "FPS: 0") << "no rate from a frame of no time";
    // Two frames of 0.1 s make only 0.2 s since the refresh. A label rewritten each frame would
    // read 10 here.
    world.Tick(0.1);
    world.Tick(0.1);
    EXPECT_EQ(counter->_fpsText->text(), "FPS: 0") << "not before a second has passed";
    // Now the second is over, and the text comes from this frame alone, 1 / 1.0, not from an
    // average over the frames since the last refresh.
    world.Tick(1.0);
    EXPECT_EQ(counter->_fpsText->text(), "FPS: 1");
}

struct ShowCase {
    const char* name;
    bool fps, hud, shown;
};

class FpsShowTest : public FpsCounterTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(FpsShowTest, ShownWithTheFpsAndHudSettingsAndKeptUpToDateWhileHidden) {
    SettingController::setShowFPS(GetParam().fps);
    SettingController::setShowHUD(GetParam().hud);
    FpsCounter* counter = Make();
    world.Tick(0.5);
    EXPECT_EQ(counter->_fpsText->gameObject()->activeSelf(), GetParam().shown);
    EXPECT_EQ(counter->_fpsText->text(), "FPS: 2");
    EXPECT_EQ(FpsCounter::ins.get(), counter);
}

INSTANTIATE_TEST_SUITE_P(Settings, FpsShowTest,
                         ::testing::Values(ShowCase{"Both", true, true, true}, ShowCase{"FpsOff", false, true, false},
                                           ShowCase{"HudOff", true, false, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace bb::test
