// The window's stand-in ads: a full-screen test advertisement over everything, with a
// count-down and a close button, and a test banner strip at the bottom.
#include <gmock/gmock.h>

#include "engine/core/scene/Screen.h"
#include "engine/input/Input.h"
#include "engine/sdk/ads/PlaceholderAdNetwork.h"
#include "engine/sdk/ads/PlaceholderAdPanel.h"
#include "engine/ui/UI.h"
#include "test_ads_fixture.h"

namespace bb::adstest {
namespace {

// Runs the ads facade on the placeholder network, so what the player would see and tap is checked
// on real panels and not on a script. SetUp puts the placeholder in use, and MakeAds in each test
// then builds the facade on it. A show opens a panel, which the tests find through the network's
// openPanel(), and TapClose ends it with injected touches. From there the result travels back
// through the facade to the test's callbacks, usually after a Settle.
class AdsPlaceholder : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        savedScreen_ = eng::Screen::size();
        eng::Screen::SetSize(1280, 720);
        // One placeholder object fills both network slots. It goes in after the base set-up and
        // before MakeAds, so the facade meets it from the start.
        eng::AdNetworks::Use(&placeholder, &placeholder);
    }
    void TearDown() override {
        AdsTest::TearDown();
        eng::Screen::SetSize(savedScreen_.x, savedScreen_.y);
    }

    // Taps the panel's close button where it is drawn.
    void TapClose() {
        eng::PlaceholderAdPanel* panel = placeholder.openPanel();
        ASSERT_NE(panel, nullptr);
        const glm::vec2 at = panel->closeButton->GetComponent<eng::Image>()->rectTransform().GetScreenBounds().center();
        // The press and the release need a tick each: the input must see the finger go down in one
        // frame and up in a later one to make a click.
        eng::Input::InjectTouch(0, eng::TouchPhase::Began, at);
        world.Tick();
        eng::Input::InjectTouch(0, eng::TouchPhase::Ended, at);
        world.Tick();
    }

    static std::vector<std::string> TextsUnder(eng::GameObject* root) {
        std::vector<std::string> out;
        for (eng::Text* t : root->GetComponentsInChildren<eng::Text>()) out.push_back(t->text());
        return out;
    }

    // The ad counts as watched after 3 seconds, which is why the rewarded test waits 3.1.
    eng::PlaceholderAdNetwork placeholder{3.f};
    glm::ivec2 savedScreen_{};
};

TEST_F(AdsPlaceholder, AnInterstitialIsATestAdvertisementOverEverything) {
    MakeAds();
    // An interstitial is held back by the pacing gate just after start-up; a minute's wait opens
    // it.
    Wait(60);
    int closes = 0;
    bool shown = false;
    ads->ShowAdsAndLoading(true, [&](bool s) { shown = s; }, [&] { ++closes; });
    ASSERT_TRUE(shown);
    eng::PlaceholderAdPanel* panel = placeholder.openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_THAT(TextsUnder(panel->gameObject()), ::testing::Contains("Test advertisement"));
    eng::Canvas* canvas = panel->GetComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    for (AlphaLoading* overlay : eng::FindObjectsOfType<AlphaLoading>(true))
        EXPECT_GT(canvas->sortingOrder, overlay->GetComponentInParent<eng::Canvas>()->sortingOrder);

    Settle(5);
    EXPECT_EQ(closes, 0) << "the ad stays until the player closes it";
    TapClose();
    Settle();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(placeholder.openPanel(), nullptr);
}

TEST_F(AdsPlaceholder, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    MakeAds();
    for (bool watch : {false, true}) {
        Outcomes outcomes;
        ads->ShowRewardedAd(outcomes.Success(), outcomes.Fail(), outcomes.Skip(), true);
        ASSERT_NE(placeholder.openPanel(), nullptr);
        if (watch) Wait(3.1);
        // Read before the tap, because the panel is gone once it has closed.
        const bool watchedToEnd = placeholder.openPanel()->watchedToEnd();
        EXPECT_EQ(watchedToEnd, watch);
        TapClose();
        Settle();
        EXPECT_EQ(outcomes.Which(), watch ? "success" : "skip");
        Settle();
    }
}

TEST_F(AdsPlaceholder, TheBannerIsATestStripAtTheBottom) {
    MakeAds();
    eng::GameObject* strip = placeholder.bannerStrip();
    ASSERT_NE(strip, nullptr) << "start-up shows the banner";
    EXPECT_THAT(TextsUnder(strip), ::testing::Contains("Test banner"));
    eng::Image* bar = strip->GetComponentInChildren<eng::Image>();
    ASSERT_NE(bar, nullptr);
    // Screen y grows upwards from 0 at the bottom edge, so a lower bound of 0 means the strip
    // touches it.
    EXPECT_NEAR(bar->rectTransform().GetScreenBounds().y, 0.f, 1e-3f);
    ads->hideBannerView(true);
    EXPECT_EQ(placeholder.bannerStrip(), nullptr);
    ads->showBannerView(false);
    EXPECT_NE(placeholder.bannerStrip(), nullptr);
}

}  // namespace
}  // namespace bb::adstest
