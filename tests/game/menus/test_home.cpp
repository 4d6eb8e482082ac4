// The home screen's start-up: where the tap goes on each kind of launch, which launches are
// counted and ask for an app-open ad, how long the screen waits for that ad, and when it shows.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"

#include "game/state/storage/PlayerStats.h"

namespace bb::test {
namespace {

using SC = SceneController;

class HomeTest : public MenuWorldTest {
protected:
    void SetUp() override {
        MenuWorldTest::SetUp();
        level = MakeLevel(StoryCatalogue({1, 3, 3}));
    }

    HomeController* Home() { return eng::FindObjectOfType<HomeController>(); }

    // Frames from the scene load to the end of the preload; -1 when it never ends.
    int EnterHome(int maxFrames = 60 * 20) {
        world.LoadScene(SC::SCENE_HOME);
        for (int frame = 0; frame < maxFrames; ++frame) {
            world.Tick();
            if (Home() && Home()->isPreloadDone) return frame;
        }
        return -1;
    }

    eng::Ref<LevelController> level;
};

struct RoutingCase {
    const char* name;
    int launchesBefore;   // the stored launch count
    bool firstHomeEntry;  // first home visit of this run
    int firstLaunchToGame;
    const char* entered;  // the scene the tap activates
    int launchesAfter;
    int appOpenLoads;
};

class HomeRouting : public HomeTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(HomeRouting, TheTapEntersTheSceneOfTheLaunch) {
    const RoutingCase& c = GetParam();
    PlayerStats::SetPlayGameCount(c.launchesBefore);
    PlayerStats::isFirstHomeEntry = c.firstHomeEntry;
    AppConstants::FIRST_LAUNCH_TO_GAME = c.firstLaunchToGame;
    network.SetWhenEmpty({false});  // no app-open ad ever: the wait is the longest

    ASSERT_GE(EnterHome(), 0) << "the preload never ended";
    HomeController& home = *Home();
    EXPECT_EQ(home.nextScene, c.entered);
    EXPECT_EQ(PlayerStats::GetPlayGameCount(), c.launchesAfter);
    EXPECT_FALSE(PlayerStats::isFirstHomeEntry);
    EXPECT_EQ(network.loadCount(eng::AdFormat::AppOpen), c.appOpenLoads);
    // Held at 90 %: nothing is entered before the tap.
    world.RunFrames(30);
    EXPECT_FALSE(SceneLoading::Instance()->bg->activeInHierarchy()) << "the overlay stays over the home screen";
    EXPECT_EQ(ActiveScene(), SC::SCENE_HOME);

    home.EnterGame();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == c.entered; }, 120)) << "now on " << ActiveScene();
}

INSTANTIATE_TEST_SUITE_P(
    Launches, HomeRouting,
    ::testing::Values(RoutingCase{"FirstLaunchGoesToTheGame", 0, true, 1, SC::SCENE_GAME, 1, 1},
                      RoutingCase{"SecondLaunchGoesToModeSelect", 1, true, 1, SC::SCENE_MODE_SELECT, 2, 1},
                      RoutingCase{"FirstLaunchWithTheGiftOffGoesToModeSelect", 0, true, 0, SC::SCENE_MODE_SELECT, 1,
                                  1},
                      RoutingCase{"OtherValuesOfTheGiftKeyAreOff", 0, true, 2, SC::SCENE_MODE_SELECT, 1, 1},
                      RoutingCase{"ReturningHomeCountsNoLaunchAndAsksNoAd", 0, false, 1, SC::SCENE_MODE_SELECT, 0, 0}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(HomeTest, TheFirstVisitPreloadsTheWeekOfTheStoredUnlock) {
    LevelController::SetCurrentWeekUnlock("", 2, NoteDirection::UP_TO_DOWN);
    level->currentWeek = 0;
    ASSERT_GE(EnterHome(), 0);
    EXPECT_EQ(level->currentWeek, 2);
    EXPECT_EQ(level->mapPreloadId, "w2s0");
    EXPECT_EQ(weekMusicPlays, 0) << "the home preload is silent";
}

struct WaitCase {
    const char* name;
    bool firstHomeEntry;
    bool adLoads;
    int waitSeconds;     // APP_OPEN_WAIT_SECONDS
    double expectedWait; // seconds between the held scene and the end of the preload
    int adsShown;
};

class AppOpenWait : public HomeTest, public ::testing::WithParamInterface<WaitCase> {};

// The wait after the next scene is held is bounded by the constant and ends early once the ad
// is ready; an ad ready while the overlay is up is shown at once.
TEST_P(AppOpenWait, TheWaitIsBoundedAndEndsWithTheAd) {
    const WaitCase& c = GetParam();
    PlayerStats::SetPlayGameCount(3);
    PlayerStats::isFirstHomeEntry = c.firstHomeEntry;
    AppConstants::APP_OPEN_WAIT_SECONDS = c.waitSeconds;
    network.SetWhenEmpty({c.adLoads, eng::ScriptedShow::Watched});

    world.LoadScene(SC::SCENE_HOME);
    int heldAt = -1;
    int doneAt = -1;
    for (int frame = 0; frame < 60 * 30 && doneAt < 0; ++frame) {
        world.Tick();
        HomeController* home = Home();
        if (!home) continue;
        if (heldAt < 0 && home->sceneLoadOperation && home->sceneLoadOperation->progress() >= 0.9f) heldAt = frame;
        if (home->isPreloadDone) doneAt = frame;
    }
    ASSERT_GE(heldAt, 0) << "the next scene was never held";
    ASSERT_GE(doneAt, 0) << "the preload never ended";
    EXPECT_NEAR((doneAt - heldAt) / 60.0, c.expectedWait, 2.5 / 60.0);
    EXPECT_EQ(network.showCount(eng::AdFormat::AppOpen), c.adsShown);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, AppOpenWait,
    ::testing::Values(WaitCase{"NoAdWaitsTheDefaultFiveSeconds", true, false, 5, 5.0, 0},
                      WaitCase{"NoAdWaitsTheTunedSeconds", true, false, 2, 2.0, 0},
                      WaitCase{"NoWaitAtAllWhenTheConstantIsZero", true, false, 0, 0.0, 0},
                      WaitCase{"AReadyAdEndsTheWaitAndIsShown", true, true, 5, 0.0, 1},
                      WaitCase{"ALaterVisitNeverWaits", false, false, 5, 0.0, 0}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(HomeTest, AnAdReadyAfterTheOverlayEndedIsNotShown) {
    PlayerStats::isFirstHomeEntry = false;  // no load of its own
    network.SetWhenEmpty({true, eng::ScriptedShow::Watched});
    ASSERT_GE(EnterHome(), 0);
    // An ad that arrives now, with the overlay gone, stays unshown.
    bool arrived = false;
    AppOpenAdsManager::Instance()->AppOpen_LoadAds([&] {
        arrived = true;
        Home()->OnAppOpenAdLoaded();
    });
    ASSERT_TRUE(RunUntil([&] { return arrived; }, 10));
    EXPECT_TRUE(Home()->isAppOpenAdLoaded);
    EXPECT_EQ(network.showCount(eng::AdFormat::AppOpen), 0);
}

TEST_F(HomeTest, EnterWithoutAPendingLoadGoesToModeSelect) {
    PlayerStats::isFirstHomeEntry = false;
    ASSERT_GE(EnterHome(), 0);
    Home()->sceneLoadOperation = nullptr;  // as when the held load could not start
    Home()->EnterGame();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_MODE_SELECT; }, 300));
}

}  // namespace
}  // namespace bb::test
