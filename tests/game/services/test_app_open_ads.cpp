// The app-open ad: when a held ad may be shown, what a return to the window shows, what
// follows a close or a failed presentation, and where the network's callbacks run.
#include <chrono>
#include <thread>

#include "../scenes/test_ads_fixture.h"
#include "game/Game.h"
#include "game/services/ads/AppOpenAdsManager.h"

namespace bb::adstest {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

class AppOpenTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        MakeAds();
        manager = AppOpenAdsManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // Loads one ad that, shown, stays on screen until FinishOpenAd unless another show is given.
    void HoldAd(eng::ScriptedShow show = eng::ScriptedShow::Held) {
        network.Script(eng::AdFormat::AppOpen, {true, show});
        manager->AppOpen_LoadAds(nullptr);
        Settle();
        ASSERT_TRUE(manager->appOpenAd) << "the scripted ad did not load";
    }
    int Shown() const { return network.showCount(eng::AdFormat::AppOpen); }
    int Loads() const { return network.loadCount(eng::AdFormat::AppOpen); }

    AppOpenAdsManager* manager = nullptr;
};

struct AvailabilityCase {
    const char* name;
    bool hasAd;
    std::chrono::minutes adAge;
    double runSeconds;      // time since start when asked
    double appOpenAgo;      // seconds since the last app-open ad closed; < 0: never
    double rewardAgo;       // seconds since the last rewarded ad; < 0: never
    bool checkGap;
    bool available;
};

class AppOpenAvailability : public AppOpenTest, public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(AppOpenAvailability, FreshAdOutsideTheGap) {
    const AvailabilityCase& c = GetParam();
    if (c.hasAd) HoldAd();
    Wait(c.runSeconds);
    const float now = eng::Time::realtimeSinceStartup();
    if (c.appOpenAgo >= 0) manager->lastTimeShowAppOpenAd = now - static_cast<float>(c.appOpenAgo);
    if (c.rewardAgo >= 0) ads->lastTimeShowAdsReward = now - static_cast<float>(c.rewardAgo);
    manager->loadTime -= c.adAge;
    EXPECT_EQ(manager->AppOpen_IsAdAvailable(c.checkGap), c.available);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppOpenAvailability,
    ::testing::Values(
        AvailabilityCase{"NoAdHeld", false, minutes(0), 30, -1, -1, false, false},
        AvailabilityCase{"FreshAdWithoutTheGap", true, minutes(0), 1, -1, -1, false, true},
        AvailabilityCase{"WithinTenSecondsOfStart", true, minutes(0), 5, -1, -1, true, false},
        AvailabilityCase{"LaterInTheRun", true, minutes(0), 30, -1, -1, true, true},
        AvailabilityCase{"JustUnderFourHoursOld", true, minutes(239), 30, -1, -1, true, true},
        AvailabilityCase{"FourHoursOld", true, minutes(240), 30, -1, -1, false, false},
        AvailabilityCase{"SoonAfterTheLastAppOpenAd", true, minutes(0), 60, 5, -1, true, false},
        AvailabilityCase{"TheLastAppOpenAdIgnoredWithoutTheGap", true, minutes(0), 60, 5, -1, false, true},
        AvailabilityCase{"TenSecondsAfterTheLastAppOpenAd", true, minutes(0), 60, 10, -1, true, true},
        AvailabilityCase{"SoonAfterARewardedAd", true, minutes(0), 60, -1, 3, true, false}),
    [](const auto& tp) { return std::string(tp.param.name); });

struct ResumeCase {
    const char* name;
    double runSeconds;
    bool paused;        // the window lost its focus instead
    int shownBefore;    // app-open ads already shown this run
    int maxPerRun;
    double rewardAgo;   // < 0: never
    std::chrono::minutes adAge;
    int shown;          // shows once the 0.3 s have passed
    int extraLoads;     // loads asked for by the return
};

class AppOpenResume : public AppOpenTest, public ::testing::WithParamInterface<ResumeCase> {};

// The return goes through the program's own focus notification.
TEST_P(AppOpenResume, ShowsAfterADelayWhenAllowed) {
    const ResumeCase& c = GetParam();
    AppConstants::APP_OPEN_MAX_PER_RUN = c.maxPerRun;
    HoldAd();
    Wait(c.runSeconds);
    manager->shownThisRun = c.shownBefore;
    manager->loadTime -= c.adAge;
    if (c.rewardAgo >= 0) ads->lastTimeShowAdsReward = eng::Time::realtimeSinceStartup() - static_cast<float>(c.rewardAgo);
    const int loadsBefore = Loads();

    OnApplicationPause(c.paused);
    Wait(0.2);
    EXPECT_EQ(Shown(), 0) << "nothing shows before 0.3 s";
    Wait(0.2);
    Settle();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Loads() - loadsBefore, c.extraLoads);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppOpenResume,
    ::testing::Values(ResumeCase{"ReturnLaterInTheRun", 30, false, 0, 1, -1, minutes(0), 1, 0},
                      ResumeCase{"LosingTheFocusShowsNothing", 30, true, 0, 1, -1, minutes(0), 0, 0},
                      ResumeCase{"ReturnSoonAfterStart", 5, false, 0, 1, -1, minutes(0), 0, 0},
                      ResumeCase{"ReturnSoonAfterARewardedAd", 30, false, 0, 1, 4, minutes(0), 0, 0},
                      ResumeCase{"TheHomeScreensAdUsedTheRunsOne", 30, false, 1, 1, -1, minutes(0), 0, 0},
                      ResumeCase{"ARaisedCapAllowsASecond", 30, false, 1, 2, -1, minutes(0), 1, 0},
                      ResumeCase{"AnExpiredAdIsDroppedAndAnotherLoaded", 30, false, 0, 1, -1, minutes(300), 0, 1}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(AppOpenTest, AnExpiredAdIsReplacedByTheNextLoad) {
    HoldAd();
    manager->loadTime -= hours(5);
    network.Script(eng::AdFormat::AppOpen, {true, eng::ScriptedShow::Held});
    manager->AppOpen_ShowAdIfAvailable(false);
    Settle();
    EXPECT_EQ(Shown(), 0);
    ASSERT_TRUE(manager->appOpenAd) << "a fresh ad takes the old one's place";
    EXPECT_LT(manager->AdAgeHours(), 0.1);
    manager->AppOpen_ShowAdIfAvailable(false);
    Settle();
    EXPECT_EQ(Shown(), 1);
}

struct EndCase {
    const char* name;
    eng::ScriptedShow show;
    bool gapRestarts;
};

class AppOpenEnd : public AppOpenTest, public ::testing::WithParamInterface<EndCase> {};

// Whatever ends the ad, the manager is free again and a next ad is asked for.
TEST_P(AppOpenEnd, TheNextAdIsLoaded) {
    const EndCase& c = GetParam();
    HoldAd(c.show);
    Wait(20);
    manager->AppOpen_ShowAdIfAvailable(true);
    if (c.show == eng::ScriptedShow::Held) {
        Settle();
        EXPECT_TRUE(manager->isShowingAd);
        manager->AppOpen_ShowAdIfAvailable(false);
        EXPECT_EQ(Shown(), 1) << "no second show over the one on screen";
        ASSERT_TRUE(network.FinishOpenAd(true));
    }
    Settle();
    EXPECT_EQ(Shown(), 1);
    EXPECT_FALSE(manager->isShowingAd);
    EXPECT_EQ(Loads(), 2);
    const float sinceClose = eng::Time::realtimeSinceStartup() - manager->lastTimeShowAppOpenAd;
    EXPECT_EQ(sinceClose < 1.f, c.gapRestarts);
}

INSTANTIATE_TEST_SUITE_P(Ends, AppOpenEnd,
                         ::testing::Values(EndCase{"ClosedAtOnce", eng::ScriptedShow::Watched, true},
                                           EndCase{"LeftOnScreenThenClosed", eng::ScriptedShow::Held, true},
                                           EndCase{"FailedToPresent", eng::ScriptedShow::FailedToShow, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// A network that calls back on its own threads: the load callback and every ad event still
// reach the manager on the main thread.
TEST_F(AppOpenTest, CallbacksFromOtherThreadsRunOnTheMainThread) {
    network.SetDelivery(eng::ScriptedAdNetwork::Delivery::Worker);
    network.Script(eng::AdFormat::AppOpen, {true, eng::ScriptedShow::Watched}, 2);
    std::thread::id loadThread;
    manager->AppOpen_LoadAds([&] { loadThread = std::this_thread::get_id(); });
    EXPECT_FALSE(manager->appOpenAd) << "nothing changes inside the network's own call";
    Settle();
    EXPECT_EQ(loadThread, std::this_thread::get_id());
    manager->AppOpen_ShowAdIfAvailable(false);
    Settle();
    EXPECT_EQ(Shown(), 1);
    EXPECT_FALSE(manager->isShowingAd);
    EXPECT_TRUE(manager->appOpenAd) << "the close loaded the next ad";
}

}  // namespace
}  // namespace bb::adstest
