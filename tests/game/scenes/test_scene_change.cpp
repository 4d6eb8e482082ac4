// Changing screens: one change per request however often the button is tapped, the leaving
// scene's sound, triggers and delays, the loading overlay, and the interstitial gate in front
// of the activation.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

namespace bb::test {
namespace {

using SC = SceneController;

// Asks the current scene's controller for another scene with LoadScene or ReloadScene, then runs
// frames and watches which scene is active. The `built` counts show whether a scene was made once,
// twice or not at all, and confirmSounds does the same for the sound. Time moves only when a test
// runs frames, so delays are checked by frame count at 60 frames a second. The gate tests add a
// scripted advertising network whose open advertisement the test closes itself.
class SceneChangeTest : public SceneWorldTest {};

// A stage trigger that runs a callback.
class CallTrigger : public DoTrigger {
public:
    // Must be set before Trigger runs, since calling an empty std::function throws; MakeTrigger
    // fills it right after adding the component.
    std::function<void()> call;
    void Trigger() override { call(); }
};

// Each trigger gets an object of its own. The callbacks passed in capture the test's locals by
// reference, so they must not fire after the test body ends.
eng::Ref<DoTrigger> MakeTrigger(std::function<void()> call) {
    auto* trigger = eng::GameObject::Create("Trigger")->AddComponent<CallTrigger>();
    trigger->call = std::move(call);
    return trigger;
}

// ---------------------------------------------------------------- one change at a time

struct TapCase {
    const char* name;
    // Zero runs no frame at all, so both requests fall in the same frame.
    int framesBetweenTaps;
};

class TwoTapsTest : public SceneChangeTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TwoTapsTest, StartOneSceneChange) {
    Enter(SC::SCENE_MODE_SELECT);
    int triggers = 0;
    controller->listTrigger.push_back(MakeTrigger([&] { ++triggers; }));
    // A Ref, because the controller goes away with its scene; the check before the second tap
    // relies on it testing false then.
    eng::Ref<SceneController> menu = controller;

    menu->LoadScene(SC::SCENE_LEVEL_SELECT);
    world.RunFrames(GetParam().framesBetweenTaps);
    ASSERT_TRUE(menu) << "the second tap comes while the menu is still there";
    // Names a different scene on purpose: if this request got through, SCENE_HOME would be built
    // and the counts below would show it.
    menu->LoadScene(SC::SCENE_HOME);

    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_LEVEL_SELECT; }, 300));
    // Three more seconds after the arrival give a wrongly queued second change time to appear.
    world.RunFrames(180);
    EXPECT_EQ(ActiveScene(), SC::SCENE_LEVEL_SELECT);
    EXPECT_EQ(built[SC::SCENE_LEVEL_SELECT], 1);
    EXPECT_EQ(built[SC::SCENE_HOME], 0);
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(confirmSounds, 1);
}

INSTANTIATE_TEST_SUITE_P(Taps, TwoTapsTest,
                         ::testing::Values(TapCase{"SameFrame", 0}, TapCase{"NextFrame", 1},
                                           TapCase{"HalfASecondLater", 30}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// ---------------------------------------------------------------- the steps of a change

TEST_F(SceneChangeTest, SoundAndTriggersFirstThenOverlayAfterTheDelayThenTheScene) {
    Enter(SC::SCENE_MODE_SELECT);
    std::vector<int> order;
    controller->listTrigger.push_back(MakeTrigger([&] { order.push_back(1); }));
    controller->listTrigger.push_back(MakeTrigger([&] { order.push_back(2); }));
    // Together the delays make 1.5 s. The checks at 0.33 s, 0.67 s and 1.67 s fall before the
    // first delay ends, within the second, and after both.
    controller->delayTimeBeforeLoading = 0.5f;
    controller->delayLoadingTime = 1.f;

    controller->LoadScene(SC::SCENE_LEVEL_SELECT);
    // No frame has run since LoadScene, so the triggers must fire inside the call itself and not
    // in a later step.
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "fired at once, in list order";
    EXPECT_EQ(confirmSounds, 1);
    SceneLoading* overlay = SceneLoading::Instance();
    ASSERT_NE(overlay, nullptr);

    world.RunFrames(20);  // 0.33 s: still in the leaving delay
    EXPECT_FALSE(overlay->bg->activeSelf());
    world.RunFrames(20);  // 0.67 s: the overlay is up, the scene waits behind it
    EXPECT_TRUE(overlay->bg->activeSelf());
    EXPECT_TRUE(overlay->content->activeSelf());
    EXPECT_EQ(ActiveScene(), SC::SCENE_MODE_SELECT);
    ASSERT_TRUE(controller->sceneLoadOperation);
    // While activation is not allowed, the load stops at 0.9 and the old scene stays active behind
    // the overlay.
    EXPECT_FALSE(controller->sceneLoadOperation->allowSceneActivation);
    EXPECT_FLOAT_EQ(controller->sceneLoadOperation->progress(), 0.9f) << "loaded and held";

    world.RunFrames(60);  // 1.67 s
    EXPECT_EQ(ActiveScene(), SC::SCENE_LEVEL_SELECT);
    EXPECT_EQ(SceneLoading::Instance(), overlay) << "the overlay is kept across the load";
    EXPECT_TRUE(overlay->bg->activeSelf()) << "the new screen ends it when it is ready";
}

TEST_F(SceneChangeTest, APausedGameStillLeaves) {
    Enter(SC::SCENE_MODE_SELECT);
    // Scaled time stands still from here on, so the delays of the change have to count unscaled
    // time or the scene would never be left.
    eng::Time::setTimeScale(0.f);
    controller->LoadScene(SC::SCENE_HOME);
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_HOME; }, 200));
}

TEST_F(SceneChangeTest, AnUnknownSceneLeavesTheMenuUsable) {
    Enter(SC::SCENE_MODE_SELECT);
    eng::LogCapture log;
    controller->LoadScene("Nowhere");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Nowhere"));
    // Were this flag left set, the next LoadScene would be dropped like a second tap and the menu
    // would be stuck.
    EXPECT_FALSE(controller->isChangingScene);
    EXPECT_EQ(confirmSounds, 0);

    controller->LoadScene(SC::SCENE_HOME);
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_HOME; }, 200));
}

TEST_F(SceneChangeTest, ReloadSceneBuildsTheActiveSceneAgain) {
    Enter(SC::SCENE_LEVEL_SELECT);
    controller->ReloadScene();
    world.RunFrames(5);
    EXPECT_EQ(ActiveScene(), SC::SCENE_LEVEL_SELECT);
    // The active scene has the same name before and after, so the count going from 1 to 2 is what
    // proves the reload.
    EXPECT_EQ(built[SC::SCENE_LEVEL_SELECT], 2);
}

// ---------------------------------------------------------------- the interstitial gate

struct GateCase {
    const char* name;
    int threshold;        // LAUNCHES_BEFORE_SCENE_ADS
    int launches;         // the stored launch count
    bool adLoads;         // the network has an interstitial to show
    bool expectAdFirst;   // the scene waits for an advertisement to close
};

class InterstitialGateTest : public SceneChangeTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(InterstitialGateTest, ActivatesAfterTheAdvertisementOrAtOnce) {
    const GateCase& c = GetParam();
    AppConstants::LAUNCHES_BEFORE_SCENE_ADS = c.threshold;
    PlayerStats::SetPlayGameCount(c.launches);
    // Held keeps the advertisement open until FinishOpenAd is called, so the test decides when the
    // scene may go on.
    network.Script(eng::AdFormat::Interstitial, {c.adLoads, eng::ScriptedShow::Held}, 5);
    MakeAds();
    Enter(SC::SCENE_MODE_SELECT);
    // Waits for the advertisement to be loaded before the scene is requested. When none is to
    // load, the comparison already holds while nothing is loaded. The pointer is tested first
    // because interstitialAd may still be null.
    ASSERT_TRUE(RunUntil([&] { return c.adLoads == (AdsManager::ins->interstitialAd &&
                                                   AdsManager::ins->interstitialAd->IsLoaded()); },
                         10));

    controller->LoadScene(SC::SCENE_LEVEL_SELECT);
    if (!c.expectAdFirst) {
        EXPECT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_LEVEL_SELECT; }, 200));
        EXPECT_EQ(network.showCount(eng::AdFormat::Interstitial), 0);
        return;
    }
    ASSERT_TRUE(RunUntil([&] { return network.HasOpenAd(); }, 200)) << "the advertisement comes first";
    world.RunFrames(120);
    EXPECT_EQ(ActiveScene(), SC::SCENE_MODE_SELECT) << "held while the advertisement shows";
    ASSERT_TRUE(network.FinishOpenAd(false));
    // Ten frames instead of 200: closing the advertisement has to release the waiting scene
    // without another full delay.
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_LEVEL_SELECT; }, 10)) << "activated on close";
    EXPECT_EQ(network.showCount(eng::AdFormat::Interstitial), 1);
}

// The gate opens when launches reach the threshold: 1 of 2 goes straight on, 2 of 2 shows the
// advertisement, and with a threshold of 4, 3 passes and 4 waits. Reaching the threshold with
// nothing loaded does not hold the scene.
INSTANTIATE_TEST_SUITE_P(
    LaunchCounts, InterstitialGateTest,
    ::testing::Values(GateCase{"FirstLaunch", 2, 0, true, false}, GateCase{"SecondLaunch", 2, 1, true, false},
                      GateCase{"AtTheThreshold", 2, 2, true, true}, GateCase{"WellPast", 2, 9, true, true},
                      GateCase{"NoneShownAtTheThreshold", 2, 2, false, false},
                      GateCase{"BelowARaisedThreshold", 4, 3, true, false},
                      GateCase{"AtARaisedThreshold", 4, 4, true, true}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(SceneChangeTest, WithoutTheAdvertisingFacadeTheSceneIsNeverHeld) {
    // Ten launches exceed the thresholds of 2 and 4 used above. MakeAds is not called, so the gate
    // has to cope with having no manager.
    PlayerStats::SetPlayGameCount(10);
    Enter(SC::SCENE_MODE_SELECT);
    controller->LoadScene(SC::SCENE_HOME);
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_HOME; }, 200));
}

}  // namespace
}  // namespace bb::test
