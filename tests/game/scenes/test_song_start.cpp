// Starting a song from a menu: difficulty and song into the level state, the asset-pack step
// for songs that are not built in (its progress on the overlay, a failure that reloads the
// menu with a toast), the game scene the level state names, and the interstitial gate.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

namespace bb::test {
namespace {

using SC = SceneController;

// Runs StartSongRoutine on the level-select controller and follows a song from the pack request to
// the active game scene. SetUp creates the level state with three songs, enters the menu and keeps
// references to both. Only this song is not built in, so it is the one that goes through the pack
// step, where a test sets the progress and then calls Succeed or Fail on `delivery`. The level
// state shows which song, mode and difficulty were stored, and the `built` counts show which
// scenes were made.
constexpr const char* kPackSong = "far-away";
// The weekId of the pack song, and so the name expected in the delivery request and in the failure
// log.
constexpr const char* kPackWeek = "week-pack-3";

std::shared_ptr<SongData> Catalogue() {
    auto data = std::make_shared<SongData>();
    auto add = [&](const char* id, int week, bool builtIn, const char* weekId) {
        auto song = std::make_shared<Song>(id, "", id, "", true, false, true, true);
        song->week = song->authoredWeek = week;
        // Decides whether a start goes through the pack step; weekId then names the pack to ask
        // for.
        song->isIncludeInBuild = builtIn;
        song->weekId = weekId;
        data->listSong.push_back(song);
    };
    add("tutorial", 0, true, "week-0");
    add("home-grown", 1, true, "week-1");
    add(kPackSong, 2, false, kPackWeek);
    return data;
}

class SongStartTest : public SceneWorldTest {
protected:
    void SetUp() override {
        SceneWorldTest::SetUp();
        // The level state comes before Enter, so the menu wakes with it in place. `menu` is taken
        // after Enter, once `controller` belongs to the new scene.
        level = MakeLevel(Catalogue());
        Enter(SC::SCENE_LEVEL_SELECT);
        menu = controller;
    }

    void Start(const char* id, GameMode mode = GameMode::FreePlay, DifficultMode difficulty = DifficultMode::hard) {
        SongPtr song = level->GetSong(id);
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(song) << id;
        // The routine runs on the menu over several frames, so Start returns long before the scene
        // changes and callers must run frames to see a result.
        menu->StartRoutine(menu->StartSongRoutine(song, mode, difficulty, false));
    }

    SceneLoading& Overlay() { return *SceneLoading::Instance(); }
    std::string OverlayText() { return Overlay().loadingText->text(); }

    eng::Ref<LevelController> level;
    // Tests false once the menu's scene is gone, whereas `controller` moves on to the controller
    // of the scene entered next.
    eng::Ref<SceneController> menu;
};

TEST_F(SongStartTest, APackThatFailsReloadsTheMenuUsableWithTheToast) {
    eng::LogCapture log;
    Start(kPackSong);
    ASSERT_TRUE(RunUntil([&] { return delivery->last != nullptr; }, 200));
    EXPECT_EQ(delivery->asked, std::vector<std::string>{kPackWeek}) << "the pack of the song's week";
    EXPECT_TRUE(log.Contains(std::string("This song is load from server ") + kPackSong));

    delivery->Fail();
    // Stops on either outcome, flag cleared or menu gone; the assertion after it then accepts only
    // the first.
    ASSERT_TRUE(RunUntil([&] { return !menu || !menu->isChangingScene; }, 5));
    ASSERT_TRUE(menu) << "cleared before the reload";
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, std::string("Couldn't load pack ") + kPackWeek + " : NetworkError"));

    // SetUp's Enter built this scene once, so a count of 2 means the failed start has reloaded it.
    ASSERT_TRUE(RunUntil([&] { return built[SC::SCENE_LEVEL_SELECT] == 2; }, 20));
    world.RunFrames(1);
    EXPECT_EQ(ActiveScene(), SC::SCENE_LEVEL_SELECT);
    EXPECT_EQ(built[SC::SCENE_GAME], 0);
    EXPECT_EQ(VisibleToasts(), std::vector<std::string>{SC::kLoadAssetFailText}) << "on the reloaded menu";
    world.RunFrames(30);
    EXPECT_FALSE(Overlay().bg->activeSelf());

    // The fresh menu takes the player's next tap, and its overlay counts again instead of
    // keeping the download's text.
    ASSERT_TRUE(controller);
    EXPECT_FALSE(controller->isChangingScene);
    controller->LoadScene(SC::SCENE_HOME);
    world.RunFrames(30);
    EXPECT_TRUE(Overlay().bg->activeSelf());
    // A counter stuck at its start would still read 0% after half a second; the next check rules
    // out the download's wording.
    EXPECT_NE(OverlayText(), "0%");
    EXPECT_EQ(OverlayText().find("Downloading"), std::string::npos);
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_HOME; }, 200));
}

TEST_F(SongStartTest, APackDownloadShowsItsProgressThenTheSongStarts) {
    Start(kPackSong, GameMode::FreePlay, DifficultMode::easy);
    ASSERT_TRUE(RunUntil([&] { return delivery->last != nullptr; }, 200));
    // 0.12345 is 12.345 percent, and the overlay shows it as the whole number 12.
    delivery->last->progress = 0.12345f;
    world.RunFrames(3);
    EXPECT_EQ(OverlayText(), "Downloading data...12%");
    EXPECT_EQ(built[SC::SCENE_GAME], 0) << "nothing loads before the pack is there";
    // The sound belongs to the scene change, not to the tap: it is still at 0 during the download
    // and reaches 1 after the pack has arrived.
    EXPECT_EQ(confirmSounds, 0);

    delivery->Succeed();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_GAME; }, 60));
    EXPECT_EQ(level->GetCurrentSong()->id, kPackSong);
    EXPECT_EQ(level->gameDifficultMode, DifficultMode::easy);
    EXPECT_EQ(level->gameMode, GameMode::FreePlay);
    EXPECT_EQ(confirmSounds, 1);
    EXPECT_TRUE(AssetDeliveryDownload::Instance()->HasLoadedMap());
}

TEST_F(SongStartTest, ABuiltInSongNeverAsksForAPack) {
    Start("home-grown", GameMode::StoryMode, DifficultMode::normal);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_GAME; }, 300));
    EXPECT_TRUE(delivery->asked.empty());
    EXPECT_EQ(level->GetCurrentSong()->id, "home-grown");
    EXPECT_EQ(level->gameMode, GameMode::StoryMode);
}

TEST_F(SongStartTest, WithoutAPackServiceEveryPackArrivesAtOnce) {
    // Removes the service that SetUp's world provides. The song still takes the pack path, but no
    // request has to be completed by the test before the scene loads.
    AssetDeliveryDownload::SetDelivery(nullptr);
    eng::LogCapture log;
    Start(kPackSong);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_GAME; }, 300));
    EXPECT_TRUE(log.Contains("All asset packs loaded"));
    EXPECT_EQ(level->GetCurrentSong()->id, kPackSong);
}

struct DirectionCase {
    const char* name;
    NoteDirection direction;
    const char* scene;
};

class SongStartSceneTest : public SongStartTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(SongStartSceneTest, LoadsTheGameSceneTheLevelStateNames) {
    level->gameNoteDirection = GetParam().direction;  // the menu's choice, made before the start
    Start("home-grown");
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == GetParam().scene; }, 300));
}

INSTANTIATE_TEST_SUITE_P(Directions, SongStartSceneTest,
                         ::testing::Values(DirectionCase{"Downward", NoteDirection::UP_TO_DOWN, SC::SCENE_GAME},
                                           DirectionCase{"Upward", NoteDirection::DOWN_TO_UP, SC::SCENE_GAME_NOTE_UP}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Both later requests come from the same menu two frames into the first start, one as a song and
// one as a plain scene change, so they must meet the same guard.
TEST_F(SongStartTest, ASecondStartOrSceneChangeWhileOneRunsIsDropped) {
    Start("home-grown");
    world.RunFrames(2);
    Start("tutorial");
    menu->LoadScene(SC::SCENE_HOME);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_GAME; }, 300));
    world.RunFrames(120);
    EXPECT_EQ(ActiveScene(), SC::SCENE_GAME);
    EXPECT_EQ(built[SC::SCENE_GAME], 1);
    EXPECT_EQ(built[SC::SCENE_HOME], 0);
    // The second start has to be refused before it writes to the level state; otherwise the right
    // scene would open with the song "tutorial".
    EXPECT_EQ(level->GetCurrentSong()->id, "home-grown");
}

TEST_F(SongStartTest, TheSongIsChosenBeforeTheInterstitialAndTheSceneWaitsForIt) {
    // Equal to the threshold, the lowest count at which the gate holds a scene.
    PlayerStats::SetPlayGameCount(AppConstants::LAUNCHES_BEFORE_SCENE_ADS);
    network.Script(eng::AdFormat::Interstitial, {true, eng::ScriptedShow::Held}, 3);
    MakeAds();
    // The start must wait for this, because with no advertisement loaded the scene would go ahead
    // at once. The null test comes first, as the interstitial may not exist yet.
    ASSERT_TRUE(RunUntil([&] { return AdsManager::ins->interstitialAd && AdsManager::ins->interstitialAd->IsLoaded(); },
                         10));

    Start("home-grown");
    ASSERT_TRUE(RunUntil([&] { return network.HasOpenAd(); }, 300));
    EXPECT_EQ(level->GetCurrentSong()->id, "home-grown") << "StartGame runs before the activation";
    world.RunFrames(60);
    EXPECT_EQ(ActiveScene(), SC::SCENE_LEVEL_SELECT);
    ASSERT_TRUE(network.FinishOpenAd(true));
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_GAME; }, 10));
}

}  // namespace
}  // namespace bb::test
