// The frames-per-second line of the battle HUD: shown only with both the FPS and the HUD
// switches on, and reading the frame rate once the play runs.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text/Text.h"
#include "game/battle/HudTestSupport.h"
#include "game/screens/SettingController.h"
#include "game/services/net/FpsCounter.h"

namespace bb::test {
namespace {

struct FpsCase {
    const char* name;
    bool fps, hud;
    bool shown;
};

class HudFpsTest : public HudBattleTest, public ::testing::WithParamInterface<FpsCase> {};

TEST_P(HudFpsTest, TheSwitchesDecideTheLineAndItReadsTheFrameRate) {
    const FpsCase& c = GetParam();
    SettingController::setShowFPS(c.fps);
    SettingController::setShowHUD(c.hud);
    StartSong("battle-dense");
    RunToMusicStart();
    Tick(90);
    FpsCounter* counter = FpsCounter::ins.get();
    ASSERT_TRUE(counter) << "the battle HUD has no frame counter";
    ASSERT_TRUE(counter->_fpsText);
    EXPECT_EQ(counter->_fpsText->gameObject()->activeSelf(), c.shown);
    // It counts while hidden too, so the line is right as soon as it shows.
    EXPECT_EQ(counter->_fpsText->text(), "FPS: 60");
}

INSTANTIATE_TEST_SUITE_P(Switches, HudFpsTest,
                         ::testing::Values(FpsCase{"FpsAndHudOn", true, true, true},
                                           FpsCase{"FpsOff", false, true, false},
                                           FpsCase{"HudOff", true, false, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace bb::test
