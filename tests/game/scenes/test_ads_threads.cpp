// SDK callbacks arrive on threads of their own; game code sees them on the main thread in the
// next frame.
#include <atomic>
#include <thread>
#include <vector>

#include "engine/sdk/platform/MainThreadDispatcher.h"
#include "test_ads_fixture.h"

namespace bb::adstest {
namespace {

// Checks the hand-over from foreign threads to the main thread, first on the dispatcher alone and
// then through the whole ads facade. Work is posted through a poster, waits in a queue and runs
// inside the world's next Tick. The tests join the posting thread before they look at anything, so
// the work is surely queued and what they read is not being written elsewhere. The AdsThreads
// fixture repeats the pattern with a scripted network: finish the ad on another thread, see that
// nothing ran, tick once, then check the outcome and its thread.
TEST(AdsDispatcher, WorkFromAnotherThreadRunsOnTheMainThreadNextFrameInOrder) {
    eng::World world;
    eng::MainThreadDispatcher& dispatcher = eng::MainThreadDispatcher::Current();
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread sdk([poster = dispatcher.poster(), &order, &threads] {
        for (int i = 0; i < 3; ++i) {
            poster.Post([i, &order, &threads] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    sdk.join();
    EXPECT_TRUE(order.empty()) << "nothing runs on the posting thread or before the next frame";
    EXPECT_EQ(dispatcher.pendingCount(), 3u);
    world.Tick();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(AdsDispatcher, WorkPostedWhileDrainingWaitsForTheFrameAfter) {
    eng::World world;
    eng::MainThreadDispatcher& dispatcher = eng::MainThreadDispatcher::Current();
    // If the first callback runs in frame N, the one it posts must run in N + 1. Draining until
    // the queue is empty would give N twice, and a callback that kept posting itself would never
    // let the frame end.
    std::vector<long long> frames;
    dispatcher.Post([&] {
        frames.push_back(eng::Time::frameCount());
        dispatcher.Post([&] { frames.push_back(eng::Time::frameCount()); });
    });
    world.RunFrames(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST(AdsDispatcher, ManyThreadsPostingAtOnceLoseNothing) {
    eng::World world;
    eng::MainThreadDispatcher& dispatcher = eng::MainThreadDispatcher::Current();
    // A plain int is enough because the increments run inside Tick on this thread; the workers
    // only post. Eight threads with 100 posts each make 800.
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([poster = dispatcher.poster(), &ran] {
            for (int i = 0; i < 100; ++i) poster.Post([&ran] { ++ran; });
        });
    for (auto& t : threads) t.join();
    world.Tick();
    EXPECT_EQ(ran, 800);
}

TEST(AdsDispatcher, AFailingCallbackLeavesTheRestToRun) {
    eng::World world;
    // Captures from before the Tick, since the exception is caught and logged while the queue is
    // drained.
    eng::LogCapture log;
    int ran = 0;
    eng::MainThreadDispatcher::Current().Post([] { throw std::runtime_error("boom"); });
    eng::MainThreadDispatcher::Current().Post([&] { ++ran; });
    world.Tick();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "boom"));
}

TEST(AdsDispatcher, APosterThatOutlivesItsWorldDropsTheWork) {
    eng::MainThreadPoster poster;
    {
        eng::World world;
        poster = eng::MainThreadDispatcher::Current().poster();
        EXPECT_TRUE(poster.Post([] {}));
    }
    bool ran = false;
    // The return value tells the poster what became of the work: true while the world lived, false
    // now that it is gone and the callback will not run.
    EXPECT_FALSE(poster.Post([&] { ran = true; }));
    EXPECT_FALSE(ran);
}

// The facade end to end with an SDK that calls back from its own threads.
class AdsThreads : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        network.SetDelivery(eng::ScriptedAdNetwork::Delivery::Worker);
    }
    // Ends the open ad from a thread of the SDK's own.
    void FinishFromSdkThread(bool watched) {
        std::thread sdk([this, watched] { network.FinishOpenAd(watched); });
        // After the join the network has handed over its event, so a check for "nothing yet" right
        // after this call does not depend on timing.
        sdk.join();
    }
    // Set while the fixture is constructed, which happens on the thread that also runs the test
    // body and its ticks.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AdsThreads, RewardedOutcomesRunOnTheMainThreadNextFrame) {
    // Both passes open an ad of their own, so two held ads are needed.
    network.Script(eng::AdFormat::Rewarded, {true, eng::ScriptedShow::Held}, 2);
    MakeAds();
    for (bool watched : {true, false}) {
        Outcomes outcomes;
        ads->ShowRewardedAd(outcomes.Success(), outcomes.Fail(), outcomes.Skip(), true);
        Settle();
        ASSERT_TRUE(network.HasOpenAd());
        // The ad ends between two ticks, during frame N by this count; the outcome must carry
        // frame N + 1.
        const long long finishedOn = eng::Time::frameCount();
        FinishFromSdkThread(watched);
        EXPECT_EQ(outcomes.total(), 0) << "not on the SDK's thread";
        world.Tick();
        EXPECT_EQ(outcomes.Which(), watched ? "success" : "skip");
        ASSERT_EQ(outcomes.threads.size(), 1u);
        EXPECT_EQ(outcomes.threads[0], mainThread);
        EXPECT_EQ(outcomes.frames[0], finishedOn + 1);
        Settle();
    }
}

TEST_F(AdsThreads, InterstitialCloseRunsOnTheMainThreadNextFrame) {
    network.Script(eng::AdFormat::Interstitial, {true, eng::ScriptedShow::Held});
    MakeAds();
    Wait(60);
    std::vector<std::thread::id> closes;
    // The caller may leave out the shown callback; only the close matters here.
    ads->ShowAdsAndLoading(true, nullptr, [&] { closes.push_back(std::this_thread::get_id()); });
    FinishFromSdkThread(true);
    EXPECT_TRUE(closes.empty());
    world.Tick();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0], mainThread);
}

TEST_F(AdsThreads, TheSecondNetworkIsHeardOnTheMainThread) {
    MakeAds();
    // Scripted before the network starts, because its placements are loaded as soon as the facade
    // hears of the start.
    network.ScriptSecond("rewardedVideo", {true, eng::ScriptedShow::Held});
    std::thread sdk([this] { network.StartSecond(true); });
    sdk.join();
    // The start was reported on the other thread, so the facade has not heard of it until the next
    // frame.
    EXPECT_FALSE(ads->isSecondRewardLoaded);
    Settle();
    ASSERT_TRUE(ads->isSecondRewardLoaded) << "started, the network's placements are loaded";

    Outcomes outcomes;
    ads->ShowRewardedAd(outcomes.Success(), outcomes.Fail(), outcomes.Skip(), true);
    Settle();
    FinishFromSdkThread(true);
    EXPECT_EQ(outcomes.total(), 0);
    world.Tick();
    EXPECT_EQ(outcomes.Which(), "success");
    EXPECT_EQ(outcomes.threads.at(0), mainThread);
}

// An SDK callback that arrives after the facade is gone does nothing.
TEST_F(AdsThreads, CallbacksAfterTheFacadeIsGoneAreDropped) {
    network.Script(eng::AdFormat::Rewarded, {true, eng::ScriptedShow::Held});
    MakeAds();
    Outcomes outcomes;
    ads->ShowRewardedAd(outcomes.Success(), outcomes.Fail(), outcomes.Skip(), true);
    Settle();
    // The ad is still open when the facade goes. The network belongs to the fixture and outlives
    // it, so the late finish has a real sender but no receiver.
    eng::Object::Destroy(ads->gameObject());
    Settle();
    FinishFromSdkThread(true);
    Settle();
    EXPECT_EQ(outcomes.total(), 0);
}

}  // namespace
}  // namespace bb::adstest
