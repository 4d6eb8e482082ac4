// The bottom banner: created on the first wish, kept out of the game scene unless the
// configuration allows it there, and hidden under every full-screen ad.
#include <memory>

#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/Song.h"
#include "game/state/catalogue/SongData.h"
#include "test_ads_fixture.h"

namespace bb::adstest {
namespace {

// Scripts the answers of the banner loads, starts AdsManager and then compares what the network
// displays with the manager's own isShowBanner flag. The script has to be queued before MakeAds,
// because start-up already wishes for a banner and loads it. The fixture collects the ratios the
// manager reports and registers empty Home and Game scenes, so only the active scene's name
// changes between cases. Two tables vary the configuration switch and the number of songs started,
// one for showing and one for hiding.
class AdsBanner : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The sink is static and captures this fixture, so it must not outlive the test.
        // AdsTest::TearDown clears it after the world has shut down, while ratios still exists.
        AdsManager::bannerRatioSink = [this](float ratio) { ratios.push_back(ratio); };
        for (const char* name : {"Home", "Game"}) world.RegisterScene(name, [] {});
    }

    // The level state of a one-song catalogue, so the game scene has a name to be matched.
    void MakeLevel() {
        auto catalogue = std::make_shared<SongData>();
        catalogue->listSong.push_back(std::make_shared<Song>("song-a", "", "Song A", "", true, false, true, true));
        eng::GameObject::Create("level")->AddComponent<LevelController>(catalogue);
    }
    void Enter(const std::string& scene) {
        world.LoadScene(scene);
        // The scene change is polled for at most ten frames. A failed ASSERT below leaves only
        // this helper, not the test that called it.
        for (int i = 0; i < 10 && world.activeScene().name != scene; ++i) world.Tick();
        ASSERT_EQ(world.activeScene().name, scene);
    }

    std::vector<float> ratios;
};

TEST_F(AdsBanner, TheFirstWishCreatesTheBannerAndItShowsWhenLoaded) {
    network.Script(eng::AdFormat::Banner, {true});
    MakeAds();
    EXPECT_EQ(network.bannersCreated(), 1);
    EXPECT_EQ(DesignCount("Ads:FailedShow:bannerView"), 1) << "the wish came before any banner existed";
    EXPECT_TRUE(ads->isShowBanner);
    EXPECT_TRUE(network.bannerVisible());
    ASSERT_FALSE(ratios.empty());
    // 50 / 1280 is about 0.039. Only the newest report counts, so earlier ones do not matter here.
    EXPECT_FLOAT_EQ(ratios.back(), 50.f / 1280.f) << "height over width of the shown banner";
    EXPECT_FLOAT_EQ(ads->bannerHeightDivideWidth(), ratios.back());

    ads->hideBannerView(true);
    EXPECT_FALSE(network.bannerVisible());
    EXPECT_FALSE(ads->isShowBanner);
    // Hiding reports a ratio of 0 through the same sink.
    EXPECT_FLOAT_EQ(ratios.back(), 0.f);
}

TEST_F(AdsBanner, AHiddenWishIsKeptWhenTheBannerLoads) {
    network.Script(eng::AdFormat::Banner, {true});
    // Built by hand because MakeAds settles for three frames, which would let the banner finish
    // loading before the hide below.
    eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    ads = AdsManager::ins.get();
    world.Tick();  // start-up asked; its answer comes next frame
    world.Tick();  // the wish to show, the banner made and loading
    // The hide lands while the load is still open. Settle then delivers the successful load, which
    // must not bring the banner up.
    ads->hideBannerView(true);
    Settle();
    EXPECT_FALSE(network.bannerVisible());
}

TEST_F(AdsBanner, AFailedLoadIsForgottenAndTheNextWishMakesANewOne) {
    // The two answers are used in order: the failure goes to the start-up load, the success to the
    // wish made further down. bannersCreated counts both, hence 2.
    network.Script(eng::AdFormat::Banner, {false});
    network.Script(eng::AdFormat::Banner, {true});
    MakeAds();
    EXPECT_EQ(DesignCount("Ads:OnAdFailedToLoad:BannerView"), 1);
    EXPECT_EQ(ads->bannerView, nullptr);
    ads->showBannerView(false);
    Settle();
    EXPECT_EQ(network.bannersCreated(), 2);
    EXPECT_TRUE(network.bannerVisible());
}

// showBannerView(true) in the game scene needs both switches.
struct InGameShowCase {
    const char* name;
    int bannerInGame;
    int songsStarted;
    const char* scene;
    // Passed on to showBannerView; false skips the scene rule, so the banner shows in the game
    // even with the switch off and no songs started.
    bool checkGameScene;
    bool visible;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const InGameShowCase& c, std::ostream* os) { *os << c.name; }

class AdsBannerInGame : public AdsBanner, public ::testing::WithParamInterface<InGameShowCase> {};

TEST_P(AdsBannerInGame, ShowsOnlyWhereAllowed) {
    const InGameShowCase& c = GetParam();
    network.Script(eng::AdFormat::Banner, {true});
    MakeLevel();
    MakeAds();
    // Start-up may already have put the banner up. Taking it down first means that a visible
    // banner at the end can only come from the show under test.
    ads->hideBannerView(true);
    AppConstants::BANNER_IN_GAME = c.bannerInGame;
    PlayerStats::SetPlaySongCount(c.songsStarted);
    Enter(c.scene);
    // Capturing starts after the scene change, so the skip message can only stem from the show
    // call below.
    eng::LogCapture log;
    ads->showBannerView(c.checkGameScene);
    EXPECT_EQ(network.bannerVisible(), c.visible);
    EXPECT_EQ(ads->isShowBanner, c.visible);
    EXPECT_EQ(log.Contains("Skip show banner ads in game because of config"), !c.visible);
}

// The rows with 19 and 20 songs differ in nothing else and pin the minimum at 20. Home shows the
// banner with both values at 0, since the rule concerns the game scene alone.
const InGameShowCase kInGameShows[] = {
    {"DefaultConfigKeepsItOutOfTheGame", 0, 25, "Game", true, false},
    {"SwitchOnButTooFewSongs", 1, 19, "Game", true, false},
    {"SwitchOffWithEnoughSongs", 0, 20, "Game", true, false},
    {"BothAllowIt", 1, 20, "Game", true, true},
    {"MenusAlwaysShowIt", 0, 0, "Home", true, true},
    {"WithoutTheCheckItShows", 0, 0, "Game", false, true},
};

// Row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, AdsBannerInGame, ::testing::ValuesIn(kInGameShows),
                         [](const auto& tp) { return std::string(tp.param.name); });

// A non-forced hide is ignored only where showing in the game scene would be allowed.
struct HideCase {
    const char* name;
    int bannerInGame;
    int songsStarted;
    bool force;
    bool stillVisible;
};
void PrintTo(const HideCase& c, std::ostream* os) { *os << c.name; }

class AdsBannerHide : public AdsBanner, public ::testing::WithParamInterface<HideCase> {};

// No scene is entered here: a soft hide is decided by the switch and the song count, not by where
// the player is.
TEST_P(AdsBannerHide, KeepsTheBannerOnlyWhenTheGameMayShowIt) {
    const HideCase& c = GetParam();
    network.Script(eng::AdFormat::Banner, {true});
    MakeAds();
    // Without a visible banner to start from, the rows that expect a hidden one would pass for
    // nothing.
    ASSERT_TRUE(network.bannerVisible());
    AppConstants::BANNER_IN_GAME = c.bannerInGame;
    PlayerStats::SetPlaySongCount(c.songsStarted);
    ads->hideBannerView(c.force);
    EXPECT_EQ(network.bannerVisible(), c.stillVisible);
    EXPECT_EQ(ads->isShowBanner, c.stillVisible);
}

// The last two rows share switch 1 and 20 songs, so force alone turns a kept banner into a hidden
// one.
const HideCase kHides[] = {
    {"DefaultConfigHides", 0, 0, false, false},
    {"ManySongsAloneDoNotKeepIt", 0, 25, false, false},
    {"TheSwitchAloneDoesNotKeepIt", 1, 5, false, false},
    {"BothKeepIt", 1, 20, false, true},
    {"ForceAlwaysHides", 1, 20, true, false},
};

INSTANTIATE_TEST_SUITE_P(Table, AdsBannerHide, ::testing::ValuesIn(kHides),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Full-screen ads hide the banner by force, even where the game may keep it, and bring it back.
TEST_F(AdsBanner, FullScreenAdsHideItByForceAndBringItBack) {
    // With the switch on and 30 songs a soft hide would be ignored, so a hidden banner below
    // proves that the hide was forced.
    AppConstants::BANNER_IN_GAME = 1;
    PlayerStats::SetPlaySongCount(30);
    network.Script(eng::AdFormat::Banner, {true});
    // Held keeps the ad open until FinishOpenAd, which gives the test a moment to look at the
    // banner in between.
    network.Script(eng::AdFormat::Rewarded, {true, eng::ScriptedShow::Held});
    MakeAds();
    ASSERT_TRUE(network.bannerVisible());
    Outcomes outcomes;
    ads->ShowRewardedAd(outcomes.Success(), outcomes.Fail(), outcomes.Skip(), true);
    EXPECT_FALSE(network.bannerVisible());
    network.FinishOpenAd(true);
    Settle();
    EXPECT_EQ(outcomes.Which(), "success");
    EXPECT_TRUE(network.bannerVisible());
}

}  // namespace
}  // namespace bb::adstest
