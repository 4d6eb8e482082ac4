// Failures reach analytics as design events under their names, and the ads the game shows are
// reported as ad events with their network and placement.
#include <functional>

#include "test_ads_fixture.h"

namespace bb::adstest {
namespace {

// With nothing to fill them every start-up request fails; each failure is reported once and
// the failed ad forgotten.
TEST_F(AdsTest, LoadFailuresAreReportedOnceEachAndForgotten) {
    MakeAds();
    for (const char* name : {"Ads:OnAdFailedToLoad:Interstitial", "Ads:OnAdFailedToLoad:rewardBasedVideo",
                             "Ads:OnAdFailedToLoad:rewardedInterstitialAd", "Ads:OnAdFailedToLoad:BannerView"})
        EXPECT_EQ(DesignCount(name), 1) << name;
    EXPECT_EQ(ads->interstitialAd, nullptr);
    EXPECT_EQ(ads->rewardedAd, nullptr);
    EXPECT_EQ(ads->rewardedInterstitialAd, nullptr);
    EXPECT_EQ(ads->bannerView, nullptr);
}

struct ShowFailureCase {
    const char* name;
    std::function<void(AdsManager&)> ask;
    const char* event;
};
void PrintTo(const ShowFailureCase& c, std::ostream* os) { *os << c.name; }

class AdsShowFailures : public AdsTest, public ::testing::WithParamInterface<ShowFailureCase> {};

TEST_P(AdsShowFailures, AShowWithNothingLoadedIsReported) {
    MakeAds();
    Wait(60);  // the interstitial gate is open
    analytics.Clear();
    GetParam().ask(*ads);
    Settle();
    EXPECT_EQ(DesignCount(GetParam().event), 1);
}

const ShowFailureCase kShowFailures[] = {
    {"Interstitial", [](AdsManager& a) { a.ShowAdsAndLoading(true); }, "Ads:FailedShow:Interstitial"},
    {"Rewarded", [](AdsManager& a) { a.ShowRewardedAd(nullptr, nullptr, nullptr, true); },
     "Ads:FailedShow:RewardedVideo"},
    {"RewardedInterstitial", [](AdsManager& a) { a.ShowRewardedInterstitialAd(nullptr, nullptr, nullptr); },
     "Ads:FailedShow:rewardedInterstitialAd"},
    {"Banner", [](AdsManager& a) { a.showBannerView(false); }, "Ads:FailedShow:bannerView"},
};

INSTANTIATE_TEST_SUITE_P(Table, AdsShowFailures, ::testing::ValuesIn(kShowFailures),
                         [](const auto& tp) { return std::string(tp.param.name); });

// A closed gate is not a failure to show.
TEST_F(AdsTest, AClosedGateReportsNothing) {
    MakeAds();
    analytics.Clear();
    bool shown = true;
    ads->ShowAdsAndLoading(false, [&](bool s) { shown = s; });
    EXPECT_FALSE(shown);
    EXPECT_EQ(DesignCount("Ads:FailedShow:Interstitial"), 0);
}

// The placements come from the configuration asset.
TEST_F(AdsTest, ShownAdsAreReportedWithTheirNetworkAndPlacement) {
    AdsData::ins = std::make_shared<AdsData>();
    ASSERT_TRUE(AdsData::ins->ReadJson(R"({"pelta_full_video_id": "unit-full", "VELTO_ADS_ID": "4400123"})"));
    network.Script(eng::AdFormat::Interstitial, {true, eng::ScriptedShow::Watched});
    network.StartSecond(true);
    network.ScriptSecond("video", {true, eng::ScriptedShow::Watched});
    network.ScriptSecond("rewardedVideo", {true, eng::ScriptedShow::Watched});
    MakeAds();
    Wait(60);
    analytics.Clear();

    ads->ShowAdsAndLoading(false);  // the primary interstitial
    Settle();
    Wait(60);
    ads->ShowAdsAndLoading(true);  // nothing primary left: the second network's video
    Settle();
    ads->ShowRewardedAd(nullptr, nullptr, nullptr, true);  // the second network's reward
    Settle();

    using E = eng::AnalyticsEvent;
    const std::vector<E> expected = {
        E::Ad(eng::AdAction::Show, eng::AdType::Interstitial, "pelta", "unit-full"),
        E::Ad(eng::AdAction::Show, eng::AdType::Interstitial, "velto", "4400123"),
        E::Ad(eng::AdAction::Show, eng::AdType::RewardedVideo, "velto", "VeltoReward"),
    };
    EXPECT_EQ(AdEvents(), expected);
    auto events = analytics.recorded();
    auto notMain = std::find_if(events.begin(), events.end(), [](const E& e) { return e.name == "Ads:ShowAds:NotMain"; });
    ASSERT_NE(notMain, events.end());
    EXPECT_EQ(notMain->value, 1.f);
    EXPECT_EQ(DesignCount("Ads:ShowAds:NotMain"), 1) << "only the request made outside a song";
}

TEST(AdsConfiguration, BadOrPartialJsonKeepsTheDefaults) {
    AdsData data;
    EXPECT_FALSE(data.ReadJson("not json"));
    EXPECT_FALSE(data.ReadJson("[1, 2]"));
    EXPECT_TRUE(data.ReadJson(R"({"pelta_banner_id": "unit-banner", "velto_full_video_id": 7})"));
    EXPECT_EQ(data.pelta_banner_id, "unit-banner");
    EXPECT_EQ(data.velto_full_video_id, "video") << "a value that is not a text is ignored";
    EXPECT_EQ(data.velto_full_reward_id, "rewardedVideo");
}

}  // namespace
}  // namespace bb::adstest
