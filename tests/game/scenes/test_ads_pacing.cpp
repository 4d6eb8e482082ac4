// The pacing gate of interstitials: intervals for main and other requests sharing one stamp,
// the block after a reward, and the minimum of songs started.
#include <vector>

#include "test_ads_fixture.h"

namespace bb::adstest {
namespace {

// Replays a short history of waits, interstitials and rewarded ads against AdsManager, then asks
// for one more interstitial and checks whether the gate lets it through. Time moves only with the
// world's ticks, so a wait of a minute is a single long frame. ShowAdsAndLoading answers through
// its first callback before it returns, while the close arrives through the second in a later
// frame. The table covers the gate, and the single tests after it follow one request through its
// answer, overlay, banner and close.
struct Step {
    enum Kind { Wait, MainAd, OtherAd, Rewarded } kind;
    // Read for Wait steps only; the other kinds leave it at 0.
    double seconds = 0;
};

struct PacingCase {
    const char* name;
    std::vector<Step> history;
    // Describes the final request, not those in the history.
    bool isMain;
    bool shown;
    // Outcome of the first rewarded ad to load; any later one falls back to the watched default of
    // EverythingLoads.
    eng::ScriptedShow rewardedShow = eng::ScriptedShow::Watched;
    // With 0 here the song minimum is met from the start, so most rows test time alone.
    int songsBefore = 0;
    int songsStarted = 0;
};
void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }

class AdsPacing : public AdsTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(AdsPacing, GateAnswersAsTheHistoryAllows) {
    const PacingCase& c = GetParam();
    AppConstants::SONGS_BEFORE_INTERSTITIAL = c.songsBefore;
    PlayerStats::SetPlaySongCount(c.songsStarted);
    // Queued before MakeAds, because the rewarded ad is already loaded during start-up.
    network.Script(eng::AdFormat::Rewarded, {true, c.rewardedShow});
    EverythingLoads();
    MakeAds();

    for (const Step& step : c.history) {
        switch (step.kind) {
            case Step::Wait: Wait(step.seconds); break;
            case Step::MainAd:
            case Step::OtherAd: {
                bool shown = false;
                ads->ShowAdsAndLoading(step.kind == Step::MainAd, [&](bool s) { shown = s; });
                // Checked before any frame has run, since the answer must come within the call. A
                // blocked request here would leave a history other than the one the row describes.
                ASSERT_TRUE(shown) << "the history's interstitial must show";
                Settle();
                break;
            }
            case Step::Rewarded: {
                // The callbacks point into this local object, so Settle must deliver the outcome
                // before the block ends; exactly one of the three may run.
                Outcomes outcomes;
                ads->ShowRewardedAd(outcomes.Success(), outcomes.Fail(), outcomes.Skip(), true);
                Settle();
                ASSERT_EQ(outcomes.total(), 1);
                break;
            }
        }
    }

    int answers = 0;
    // Starts as the opposite of the expected answer, so a callback that never ran cannot pass.
    bool shown = !c.shown;
    ads->ShowAdsAndLoading(c.isMain, [&](bool s) {
        ++answers;
        shown = s;
    });
    EXPECT_EQ(answers, 1) << "the answer comes at once";
    EXPECT_EQ(shown, c.shown);
    if (c.shown) {
        Settle();
        // No wait lies between the show and this question, so the same kind of request must now be
        // refused.
        EXPECT_FALSE(ads->CanShowInterstitial(c.isMain)) << "a shown interstitial restarts the intervals";
    }
}

using S = Step;
// A watched reward moves the interval and a skipped one does not. After 60 s, a reward and 30 s
// more, another request is refused although 90 s have passed since the start, because only 30 s
// count. After 60 s, a skip and 5 s more it passes: 65 s count for the interval, and the 5 s gap
// after the ad is just over. With a minimum of 3 songs, 2 are refused and 3 are enough.
const PacingCase kPacing[] = {
    {"MainWaitsForTheRewardGapAfterStart", {{S::Wait, 4.9}}, true, false},
    {"MainPassesFiveSecondsAfterStart", {{S::Wait, 5.0}}, true, true},
    {"OtherWaitsSixtySecondsAfterStart", {{S::Wait, 59.8}}, false, false},
    {"OtherPassesSixtySecondsAfterStart", {{S::Wait, 60.0}}, false, true},
    {"MainWaitsFiveSecondsAfterAnInterstitial", {{S::Wait, 60}, {S::MainAd}, {S::Wait, 4.9}}, true, false},
    {"MainPassesFiveSecondsAfterAnInterstitial", {{S::Wait, 60}, {S::MainAd}, {S::Wait, 5.0}}, true, true},
    {"AMainInterstitialRestartsTheOtherInterval", {{S::Wait, 60}, {S::MainAd}, {S::Wait, 30}}, false, false},
    {"AnOtherInterstitialRestartsTheMainInterval", {{S::Wait, 60}, {S::OtherAd}, {S::Wait, 4.9}}, true, false},
    {"OtherPassesSixtySecondsAfterAnInterstitial", {{S::Wait, 60}, {S::OtherAd}, {S::Wait, 60}}, false, true},
    {"NothingForFiveSecondsAfterAReward", {{S::Wait, 60}, {S::Rewarded}, {S::Wait, 4.9}}, true, false},
    {"MainPassesFiveSecondsAfterAReward", {{S::Wait, 60}, {S::Rewarded}, {S::Wait, 5.0}}, true, true},
    {"ARewardRestartsTheOtherInterval", {{S::Wait, 60}, {S::Rewarded}, {S::Wait, 30}}, false, false},
    {"NothingForFiveSecondsAfterASkip",
     {{S::Wait, 60}, {S::Rewarded}, {S::Wait, 4.9}}, true, false, eng::ScriptedShow::ClosedEarly},
    {"ASkipLeavesTheOtherIntervalAlone",
     {{S::Wait, 60}, {S::Rewarded}, {S::Wait, 5.0}}, false, true, eng::ScriptedShow::ClosedEarly},
    {"AFailedRewardBlocksNothing", {{S::Wait, 60}, {S::Rewarded}}, true, true, eng::ScriptedShow::FailedToShow},
    {"TooFewSongsStarted", {{S::Wait, 60}}, true, false, eng::ScriptedShow::Watched, 3, 2},
    {"EnoughSongsStarted", {{S::Wait, 60}}, true, true, eng::ScriptedShow::Watched, 3, 3},
};

INSTANTIATE_TEST_SUITE_P(Table, AdsPacing, ::testing::ValuesIn(kPacing), [](const auto& tp) { return std::string(tp.param.name); });

// Passing the gate with nothing loaded: no advertisement, never a close, and the intervals
// restart all the same.
TEST_F(AdsTest, AnsweringNoneShownStillRestartsTheIntervals) {
    MakeAds();
    // Opens the gate for a request of either kind, so what follows is due to the missing ad and
    // not to pacing.
    Wait(60);
    // Drops the events of the failed start-up loads, leaving those of this one request to be
    // counted.
    analytics.Clear();
    bool shown = true;
    int closes = 0;
    ads->ShowAdsAndLoading(false, [&](bool s) { shown = s; }, [&] { ++closes; });
    Settle();
    EXPECT_FALSE(shown);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(DesignCount("Ads:FailedShow:Interstitial"), 1);
    // Both kinds are refused although the request was not a main one and no ad appeared.
    EXPECT_FALSE(ads->CanShowInterstitial(true));
    EXPECT_FALSE(ads->CanShowInterstitial(false));
    EXPECT_NEAR(ads->LastTimeShowAdsFullVideo(), ads->LastTimeShowAdsFullVideo2(), 1e-4f);
}

// A shown interstitial answers true at once, hides the banner under the overlay while it is up
// and closes once, on the frame after the network's close.
TEST_F(AdsTest, AShownInterstitialAnswersAtOnceAndClosesOnce) {
    network.Script(eng::AdFormat::Banner, {true});
    // Held leaves the ad on screen until the test ends it, so the answer and the close can be told
    // apart.
    network.Script(eng::AdFormat::Interstitial, {true, eng::ScriptedShow::Held});
    MakeAds();
    ASSERT_TRUE(network.bannerVisible());
    Wait(60);

    std::vector<std::string> order;
    ads->ShowAdsAndLoading(false, [&](bool s) { order.push_back(s ? "shown" : "none"); },
                           [&] { order.push_back("closed"); });
    // No frame has run since the call, so the answer alone may be in the list.
    EXPECT_EQ(order, std::vector<std::string>{"shown"});
    EXPECT_TRUE(network.HasOpenAd());
    EXPECT_FALSE(network.bannerVisible()) << "a full-screen ad hides the banner";
    EXPECT_TRUE(OverlayUp());
    EXPECT_EQ(DesignCount("Ads:ShowAds:NotMain"), 1);

    Settle(5);
    EXPECT_EQ(order.size(), 1u) << "no close while the ad is on screen";

    ASSERT_TRUE(network.FinishOpenAd(false));
    // FinishOpenAd ends the ad at the network, but the close callback waits for the next tick.
    EXPECT_EQ(order.size(), 1u) << "the close reaches the game in the next frame";
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"shown", "closed"}));
    EXPECT_TRUE(network.bannerVisible()) << "the banner comes back when the ad ends";
    // An ended overlay lingers for 0.5 s, so one frame of 1 s is enough to see it gone.
    Wait(1);
    EXPECT_FALSE(OverlayUp());
}

// No primary interstitial is scripted, so its load fails and the second network's video has to
// answer the request.
TEST_F(AdsTest, TheSecondNetworkStandsInForTheInterstitial) {
    network.StartSecond(true);
    network.ScriptSecond("video", {true, eng::ScriptedShow::Watched});
    MakeAds();
    ASSERT_TRUE(ads->isSecondVideoLoaded);
    Wait(60);
    bool shown = false;
    int closes = 0;
    ads->ShowAdsAndLoading(true, [&](bool s) { shown = s; }, [&] { ++closes; });
    Settle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(network.secondShowCount("video"), 1);
    EXPECT_EQ(DesignCount("Ads:ShowAds:NotMain"), 0) << "a main request is not counted as one";
}

// An interstitial that fails to show still ends: the caller's close runs, so a scene change
// waiting for it goes on.
TEST_F(AdsTest, AnInterstitialThatFailsToShowStillCloses) {
    // The ad loads and fails only when shown. The answer is therefore still true and a close
    // follows, unlike a request with nothing loaded, which answers false and never closes.
    network.Script(eng::AdFormat::Interstitial, {true, eng::ScriptedShow::FailedToShow});
    MakeAds();
    Wait(60);
    bool shown = false;
    int closes = 0;
    ads->ShowAdsAndLoading(false, [&](bool s) { shown = s; }, [&] { ++closes; });
    Settle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace bb::adstest
