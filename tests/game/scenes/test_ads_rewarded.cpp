// Rewarded shows: the fallbacks in order (primary rewarded, second network's rewarded, an
// interstitial standing in, the second network's video, none), and exactly one outcome each.
#include <optional>
#include <vector>

#include "test_ads_fixture.h"

namespace bb::adstest {
namespace {

using Show = eng::ScriptedShow;

// One row of the fallback table, for tests that script what each ad source holds, start the
// facade, ask for a reward and compare who showed and what was reported. An empty optional means
// that source has nothing loaded; a value means an ad is loaded and ends that way. Later tests use
// Held shows instead, which stay open until the test ends them, to send events in awkward orders
// or to overlap two shows. Scripts go in before MakeAds, since start-up already loads ads.
struct FallbackCase {
    const char* name;
    std::optional<Show> rewarded;      // primary rewarded ad, loaded, with this show
    std::optional<Show> secondReward;  // second network's rewarded placement
    std::optional<Show> interstitial;  // primary interstitial
    std::optional<Show> secondVideo;   // second network's video placement
    const char* outcome;
    const char* shownBy;  // "rewarded", "secondReward", "interstitial", "secondVideo" or "none"
};
// GoogleTest finds this by argument lookup and prints the row's name in failure messages in place
// of its raw bytes.
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class AdsRewardedFallback : public AdsTest, public ::testing::WithParamInterface<FallbackCase> {
protected:
    // Names the sources that showed an ad, joined with "+". Had the rewarded ad failed and the
    // interstitial followed, this would give "rewarded+interstitial" and match no row, so a second
    // show cannot slip through.
    std::string ShownBy() const {
        std::vector<std::string> by;
        if (network.showCount(eng::AdFormat::Rewarded)) by.push_back("rewarded");
        if (network.secondShowCount("rewardedVideo")) by.push_back("secondReward");
        if (network.showCount(eng::AdFormat::Interstitial)) by.push_back("interstitial");
        if (network.secondShowCount("video")) by.push_back("secondVideo");
        if (by.empty()) return "none";
        std::string out = by.front();
        for (size_t i = 1; i < by.size(); ++i) out += "+" + by[i];
        return out;
    }
};

TEST_P(AdsRewardedFallback, TakesTheFirstAvailableAndReportsOneOutcome) {
    const FallbackCase& c = GetParam();
    // Turns a table cell into a script: a value becomes a loaded ad with that show, an empty cell
    // an ad that does not load.
    auto script = [](std::optional<Show> show) { return show ? eng::ScriptedAd{true, *show} : eng::ScriptedAd{false}; };
    network.Script(eng::AdFormat::Banner, {true});
    network.Script(eng::AdFormat::Rewarded, script(c.rewarded));
    network.Script(eng::AdFormat::Interstitial, script(c.interstitial));
    // The second network is started only for rows that use it, so the other rows also cover a
    // facade whose second network never started. When one placement is used, the other is scripted
    // as not loaded.
    if (c.secondReward || c.secondVideo) {
        network.StartSecond(true);
        network.ScriptSecond("rewardedVideo", script(c.secondReward));
        network.ScriptSecond("video", script(c.secondVideo));
    }
    MakeAds();
    // Drops the events of start-up, so the count below covers this show alone.
    analytics.Clear();

    Outcomes outcomes;
    ads->ShowRewardedAd(outcomes.Success(), outcomes.Fail(), outcomes.Skip(), true);
    Settle(10);

    EXPECT_EQ(ShownBy(), c.shownBy);
    EXPECT_EQ(outcomes.Which(), c.outcome);
    EXPECT_FALSE(ads->HasPendingRewardOutcome());
    // The event marks that no source had an ad. An ad that was picked but failed to show still
    // reports "fail" to the caller, yet counts 0 here. The std::string makes this a comparison of
    // text, not of pointers.
    EXPECT_EQ(DesignCount("Ads:FailedShow:RewardedVideo"), std::string(c.shownBy) == "none" ? 1 : 0);
    EXPECT_TRUE(network.bannerVisible()) << "the banner shows again after every outcome";
    Wait(1);
    EXPECT_FALSE(OverlayUp()) << "the overlay ends with the show";
}

const FallbackCase kFallbacks[] = {
    {"RewardedWatched", Show::Watched, {}, Show::Watched, {}, "success", "rewarded"},
    {"RewardedClosedEarly", Show::ClosedEarly, {}, Show::Watched, {}, "skip", "rewarded"},
    {"RewardedFailsToShow", Show::FailedToShow, {}, Show::Watched, {}, "fail", "rewarded"},
    {"SecondRewardWatched", {}, Show::Watched, Show::Watched, Show::Watched, "success", "secondReward"},
    {"SecondRewardSkipped", {}, Show::ClosedEarly, {}, {}, "skip", "secondReward"},
    {"SecondRewardUndetermined", {}, Show::Undetermined, {}, {}, "fail", "secondReward"},
    {"SecondRewardFailsToShow", {}, Show::FailedToShow, {}, {}, "fail", "secondReward"},
    {"InterstitialStandsIn", {}, {}, Show::Watched, Show::Watched, "success", "interstitial"},
    {"ClosingTheStandInEarlyStillCounts", {}, {}, Show::ClosedEarly, {}, "success", "interstitial"},
    {"AStandInThatFailsToShowIsAFail", {}, {}, Show::FailedToShow, {}, "fail", "interstitial"},
    {"SecondVideoStandsIn", {}, {}, {}, Show::Watched, "success", "secondVideo"},
    {"SecondVideoFailsToShow", {}, {}, {}, Show::FailedToShow, "fail", "secondVideo"},
    {"NothingAvailable", {}, {}, {}, {}, "fail", "none"},
};

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, AdsRewardedFallback, ::testing::ValuesIn(kFallbacks),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The stand-ins skip the pacing gate: a reward is asked for by the player.
TEST_F(AdsTest, TheInterstitialStandInIgnoresThePacingGate) {
    network.Script(eng::AdFormat::Interstitial, {true, Show::Watched});
    MakeAds();
    // The gate must really be shut here, or the success below would say nothing about ignoring it.
    ASSERT_FALSE(ads->CanShowInterstitial(false));
    Outcomes outcomes;
    ads->ShowRewardedAd(outcomes.Success(), outcomes.Fail(), outcomes.Skip(), true);
    Settle();
    EXPECT_EQ(outcomes.Which(), "success");
}

// Whatever the SDK sends after the first outcome (repeats, contradictions, the close after a
// failure), nothing more reaches the caller.
struct EventOrderCase {
    const char* name;
    std::vector<char> events;  // R reward, S skip, E error, C the ad closes, W watched to the end
    const char* outcome;
};
void PrintTo(const EventOrderCase& c, std::ostream* os) { *os << c.name; }

class AdsRewardedEvents : public AdsTest, public ::testing::WithParamInterface<EventOrderCase> {};

TEST_P(AdsRewardedEvents, TheFirstOutcomeClearsTheOtherTwo) {
    const EventOrderCase& c = GetParam();
    // A held ad stays open until FinishOpenAd, so the test decides when the close comes among the
    // other events.
    network.Script(eng::AdFormat::Rewarded, {true, Show::Held});
    MakeAds();
    Outcomes outcomes;
    ads->ShowRewardedAd(outcomes.Success(), outcomes.Fail(), outcomes.Skip(), true);
    Settle();
    ASSERT_TRUE(network.HasOpenAd());
    for (char e : c.events) {
        // R, S and E call the facade directly, as a late or repeated SDK event would; C and W end
        // the ad through the network.
        switch (e) {
            case 'R': ads->Reward(); break;
            case 'S': ads->RewardSkip(); break;
            case 'E': ads->RewardError(); break;
            case 'C': network.FinishOpenAd(false); break;
            case 'W': network.FinishOpenAd(true); break;
            default: FAIL() << "unknown event " << e;
        }
        // Each event is delivered in full before the next is sent, so the order in the row is the
        // order the facade sees.
        Settle();
    }
    EXPECT_EQ(outcomes.Which(), c.outcome);
}

// In WatchedThenSkipAndError, W ends the ad as watched and gives "success"; S and E then find no
// outcome left to run. In CloseThenLateReward the early close has already given "skip", so the
// reward that follows changes nothing.
const EventOrderCase kEventOrders[] = {
    {"ErrorThenClose", {'E', 'C'}, "fail"},
    {"ErrorThenLateReward", {'E', 'R', 'C'}, "fail"},
    {"SkipThenLateReward", {'S', 'R'}, "skip"},
    {"CloseThenLateReward", {'C', 'R'}, "skip"},
    {"RewardTwice", {'R', 'R', 'C'}, "success"},
    {"RewardThenError", {'R', 'E'}, "success"},
    {"WatchedThenSkipAndError", {'W', 'S', 'E'}, "success"},
};

INSTANTIATE_TEST_SUITE_P(Table, AdsRewardedEvents, ::testing::ValuesIn(kEventOrders),
                         [](const auto& tp) { return std::string(tp.param.name); });

// A new rewarded show replaces the stored outcomes: the old ones never run.
TEST_F(AdsTest, ANewRewardedShowReplacesTheOldOutcomes) {
    // Only one ad is scripted. The first show takes it and holds it open, which leaves the second
    // show with nothing to fall back on.
    network.Script(eng::AdFormat::Rewarded, {true, Show::Held});
    MakeAds();
    Outcomes first;
    ads->ShowRewardedAd(first.Success(), first.Fail(), first.Skip(), true);
    Settle();
    Outcomes second;
    ads->ShowRewardedAd(second.Success(), second.Fail(), second.Skip(), true);
    Settle();
    EXPECT_EQ(second.Which(), "fail") << "nothing else is loaded while the first ad is up";
    // The first ad is now watched to its end, but its callbacks were replaced by the second
    // request, and that one has already had its "fail". Neither caller hears of it.
    network.FinishOpenAd(true);
    Settle();
    EXPECT_EQ(first.Which(), "none");
    EXPECT_EQ(second.Which(), "fail");
}

// Rewarded interstitials keep the caller's callbacks as given and leave the banner alone.
struct RewardFullCase {
    const char* name;
    std::optional<Show> held;
    const char* outcome;
};
void PrintTo(const RewardFullCase& c, std::ostream* os) { *os << c.name; }

class AdsRewardedInterstitial : public AdsTest, public ::testing::WithParamInterface<RewardFullCase> {};

TEST_P(AdsRewardedInterstitial, ReportsOneOutcome) {
    const RewardFullCase& c = GetParam();
    network.Script(eng::AdFormat::Banner, {true});
    network.Script(eng::AdFormat::RewardedInterstitial, c.held ? eng::ScriptedAd{true, *c.held} : eng::ScriptedAd{false});
    MakeAds();
    ASSERT_EQ(ads->IsRewardedInterstitialAdReady(), c.held.has_value());
    analytics.Clear();
    // Hidden by the caller beforehand, so a show that brought the banner back, as ShowRewardedAd
    // does, would be caught at the end.
    ads->hideBannerView(true);

    Outcomes outcomes;
    ads->ShowRewardedInterstitialAd(outcomes.Success(), outcomes.Fail(), outcomes.Skip());
    Settle(10);

    EXPECT_EQ(outcomes.Which(), c.outcome);
    // Counted only when no ad was held. FailsToShow also ends in "fail" but had an ad to show, so
    // it expects 0.
    EXPECT_EQ(DesignCount("Ads:FailedShow:rewardedInterstitialAd"), c.held ? 0 : 1);
    EXPECT_FALSE(network.bannerVisible()) << "the banner is the caller's business here";
}

const RewardFullCase kRewardFull[] = {
    {"Watched", Show::Watched, "success"},
    {"ClosedEarly", Show::ClosedEarly, "skip"},
    {"FailsToShow", Show::FailedToShow, "fail"},
    {"NoneHeld", {}, "fail"},
};

INSTANTIATE_TEST_SUITE_P(Table, AdsRewardedInterstitial, ::testing::ValuesIn(kRewardFull),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(AdsTest, AskingForARewardedInterstitialLoadsOneForNextTime) {
    // The two scripts are used in turn: the load at start-up brings nothing, the next one brings
    // an ad.
    network.Script(eng::AdFormat::RewardedInterstitial, {false});
    network.Script(eng::AdFormat::RewardedInterstitial, {true, Show::Watched});
    MakeAds();
    const int loads = network.loadCount(eng::AdFormat::RewardedInterstitial);
    // The question itself starts a load when none is held. It still answers false, as the ad
    // arrives only after the Settle below.
    EXPECT_FALSE(ads->IsRewardedInterstitialAdReady());
    EXPECT_EQ(network.loadCount(eng::AdFormat::RewardedInterstitial), loads + 1);
    Settle();
    EXPECT_TRUE(ads->IsRewardedInterstitialAdReady());
    EXPECT_EQ(network.loadCount(eng::AdFormat::RewardedInterstitial), loads + 1) << "a held one is not asked for again";
}

}  // namespace
}  // namespace bb::adstest
