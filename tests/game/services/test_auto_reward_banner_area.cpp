// The automatic rewarded panel (count down, then the ad, or give up at once) and the banner
// area that lifts panels above the bottom banner.
#include "../scenes/test_ads_fixture.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/battle/hud/labels/TimeCountDown.h"
#include "game/battle/panels/RewardFullAutoShow.h"
#include "game/services/ads/BannerArea.h"

namespace bb::adstest {
namespace {

// The tests script the ad network, make the panel hidden, show it and let time pass; then they
// compare how often an ad was shown with the two counters. The counters are fed by the panel's own
// events, so a count of 1 also proves that the event did not fire twice.
class AutoRewardTest : public AdsTest {
protected:
    // The panel, hidden, with its count-down label.
    void MakePanel() {
        eng::GameObject* object = eng::GameObject::Create("RewardFullAutoShow");
        // Switched off before the panel component is added, so the label and both listeners are in
        // place when a test first shows it.
        object->SetActive(false);
        panel = object->AddComponent<RewardFullAutoShow>();
        eng::GameObject* label = eng::GameObject::Create("CountDown", object);
        label->AddComponent<eng::Text>();
        panel->txtCountDown = label->AddComponent<TimeCountDown>();
        // Both listeners point into the fixture, so it has to outlive the panel's events.
        panel->onAutoRun += [this] { ++autoRuns; };
        panel->onSkip += [this] { ++skips; };
    }
    bool PanelShown() const { return panel->gameObject()->activeSelf(); }

    RewardFullAutoShow* panel = nullptr;
    int autoRuns = 0;
    int skips = 0;
};

// The last two fields are the expected event counts. In each case one is 1 and the other 0: the
// player either gets the reward or gives up.
struct AutoCase {
    const char* name;
    bool adLoads;
    eng::ScriptedShow show;
    int autoRuns;
    int skips;
};

class AutoReward : public AutoRewardTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutoReward, CountsDownThenShowsTheAd) {
    const AutoCase& c = GetParam();
    // The script is set before MakeAds, so that a load started there already finds its answer.
    network.Script(eng::AdFormat::RewardedInterstitial, {c.adLoads, c.show});
    MakeAds();
    MakePanel();
    panel->gameObject()->SetActive(true);
    Settle();
    EXPECT_EQ(network.showCount(eng::AdFormat::RewardedInterstitial), 0) << "the count-down comes first";
    EXPECT_EQ(skips, 0);
    // Four one-second steps are enough to run the count-down out. The check before them shows that
    // the ad does not come at once.
    for (int second = 0; second < 4; ++second) Wait(1.0);
    Settle();
    EXPECT_EQ(network.showCount(eng::AdFormat::RewardedInterstitial), 1);
    EXPECT_EQ(autoRuns, c.autoRuns);
    EXPECT_EQ(skips, c.skips);
    EXPECT_FALSE(PanelShown());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AutoReward,
                         ::testing::Values(AutoCase{"WatchedRewards", true, eng::ScriptedShow::Watched, 1, 0},
                                           AutoCase{"ClosedEarlyGivesUp", true, eng::ScriptedShow::ClosedEarly, 0, 1},
                                           AutoCase{"FailedToShowGivesUp", true, eng::ScriptedShow::FailedToShow, 0,
                                                    1}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(AutoRewardTest, WithNoAdReadyItGivesUpAtOnceAndAsksForOne) {
    MakeAds();  // every load fails
    MakePanel();
    // MakeAds may already have tried to load, so the test compares with this number and expects
    // one more.
    const int loadsBefore = network.loadCount(eng::AdFormat::RewardedInterstitial);
    panel->gameObject()->SetActive(true);
    Settle();
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(autoRuns, 0);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(network.loadCount(eng::AdFormat::RewardedInterstitial), loadsBefore + 1);
    // Waits as long as a full count-down would take, to show that none was started and that the
    // skip is not reported again.
    for (int second = 0; second < 4; ++second) Wait(1.0);
    EXPECT_EQ(network.showCount(eng::AdFormat::RewardedInterstitial), 0);
    EXPECT_EQ(skips, 1);
}

TEST_F(AutoRewardTest, SkippingDuringTheCountDownStopsIt) {
    // An ad is ready here, so a show count of 0 at the end can only come from the skip.
    network.Script(eng::AdFormat::RewardedInterstitial, {true, eng::ScriptedShow::Watched});
    MakeAds();
    MakePanel();
    panel->gameObject()->SetActive(true);
    Settle();
    panel->Skip();
    for (int second = 0; second < 4; ++second) Wait(1.0);
    Settle();
    EXPECT_EQ(network.showCount(eng::AdFormat::RewardedInterstitial), 0);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(autoRuns, 0);
}

// A canvas with one panel and the area. A test changes the static ratio of banner height to width
// and ticks; the area then sets its own height and the bottom offset of the panels in its list.
class BannerAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ratio is static and would carry over from another test, so it is cleared before and
        // after.
        BannerArea::heightDevideWidth = 0.f;
        canvas = eng::GameObject::Create("Canvas");
        eng::RectTransform::Of(canvas);
        canvas->AddComponent<eng::Canvas>();
        // The area's object comes first; waking moves it over the panel.
        eng::GameObject* areaObject = eng::GameObject::Create("BannerArea", canvas);
        eng::GameObject* panelObject = eng::GameObject::Create("Panel", canvas);
        panel = eng::RectTransform::Of(panelObject);
        panel->StretchToParent();
        // The left offset is not zero, so a change of the bottom that also overwrites the left
        // side shows up.
        panel->setOffsetMin({12.f, 0.f});
        eng::RectTransform* rect = eng::RectTransform::Of(areaObject);
        rect->SetAnchors({0.f, 0.f}, {1.f, 0.f});
        rect->setPivot({0.5f, 0.f});
        rect->setAnchoredPosition({0.f, 4.f});
        area = areaObject->AddComponent<BannerArea>();
        area->listReposition.push_back(eng::Ref<eng::RectTransform>(panel));
        // This tick wakes the area and lays out the canvas; the width is read only afterwards.
        world.Tick();
        width = canvas->GetComponent<eng::Canvas>()->rectTransform().rect().width;
    }
    void TearDown() override {
        BannerArea::heightDevideWidth = 0.f;
        world.Shutdown();
    }
    float AreaHeight() const { return eng::RectTransform::Of(area->gameObject())->sizeDelta().y; }

    eng::World world;
    eng::GameObject* canvas = nullptr;
    eng::RectTransform* panel = nullptr;
    BannerArea* area = nullptr;
    float width = 0.f;
};

TEST_F(BannerAreaTest, TheAreaIsTheCurrentOneAndDrawnLast) {
    EXPECT_EQ(BannerArea::ins.get(), area);
    EXPECT_EQ(canvas->transform().GetChild(canvas->transform().childCount() - 1), &area->transform());
}

// The bottom offset is the canvas width times the ratio, plus 10, and the area's height is that
// less its own position of 4. On a canvas 320 wide, a 50/320 banner gives 50 + 10 = 60 for the
// panel and 56 for the area; a ratio of 0 gives 10 and 6.
TEST_F(BannerAreaTest, SizesFollowTheBannersShape) {
    ASSERT_GT(width, 0.f);
    struct Case {
        float ratio;
        float lift;  // the panels' bottom, in canvas units
    };
    // A 320 x 50 banner, a taller one, then hidden again.
    for (const Case c : {Case{0.f, 10.f}, Case{50.f / 320.f, width * 50.f / 320.f + 10.f},
                         Case{0.25f, width * 0.25f + 10.f}, Case{0.f, 10.f}}) {
        BannerArea::heightDevideWidth = c.ratio;
        world.Tick();
        EXPECT_FLOAT_EQ(panel->offsetMin().y, c.lift) << "ratio " << c.ratio;
        EXPECT_FLOAT_EQ(panel->offsetMin().x, 12.f) << "the left offset stays";
        EXPECT_FLOAT_EQ(AreaHeight(), c.lift - 4.f) << "the area's own position is taken off";
    }
}

TEST_F(BannerAreaTest, AppliesOnlyWhenTheRatioChangesAndSkipsGonePanels) {
    BannerArea::heightDevideWidth = 0.1f;
    world.Tick();
    // A value the area would not compute itself: if the same ratio were applied again, the 77
    // would be overwritten.
    panel->setOffsetMin({12.f, 77.f});
    world.Tick();
    EXPECT_FLOAT_EQ(panel->offsetMin().y, 77.f) << "the same ratio is not applied again";
    // The list still holds a reference to the destroyed panel. The next change of ratio has to
    // pass over it and still size the area.
    eng::Object::Destroy(panel->gameObject());
    world.Tick();
    BannerArea::heightDevideWidth = 0.2f;
    world.Tick();
    EXPECT_FLOAT_EQ(AreaHeight(), width * 0.2f + 10.f - 4.f);
}

}  // namespace
}  // namespace bb::adstest
