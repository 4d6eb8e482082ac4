// Loading a song's stage for the battle: which stage, singers and note skin the stored choices
// give (and what happens to bad ones), the preloaded stage, difficulty stages, asset-pack
// stages, sides, tap areas, the beat and the camera fit.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/core/scene/Screen.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/image/TexturePrefetch.h"
#include "engine/render/animation/Animator.h"
#include "game/GameWiring.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/setup/MapDataLoader.h"
#include "game/battle/stage/content/NoteThemeData.h"
#include "game/music/playback/ISongClockSource.h"
#include "game/music/playback/MusicController.h"

namespace bb::test {
namespace {

// Runs MapDataLoader in a small battle scene built by hand and checks what a load leaves behind. A
// test first sets its input (stored prefs, the level's swap, difficulty and preload fields, the
// loader's hooks), then Load calls Begin and ticks the world until one of the two callbacks
// answers. The result is read from the loader's mapData, tap areas and note templates. The
// Selection suite runs one table row per stored id, while the camera fit is also tested as a plain
// function without a scene.
class LoaderTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        level = MakeLevel();
        eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<eng::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.f;
        // 9:16 is narrower than the 0.6 limit, so a load with this camera gets size 3.2 / 0.5625 =
        // 5.6889 and scales the background by 5.6889 / 5 = 1.1378. Expected foot positions are
        // multiplied by that scale for this reason.
        camera->setAspect(0.5625f);
        background = eng::GameObject::Create("background");
        eng::GameObject* battle = eng::GameObject::Create("battle");
        loader = battle->AddComponent<MapDataLoader>();
        loader->background = background;
        loader->mainCamera = camera;
        // Counts the trips home, so a test can tell a direct return from an error box.
        loader->hooks.goToHome = [this] { ++wentHome; };
    }

    // Runs the whole load; true when it reported done.
    bool Load(const SongPtr& song) {
        // Both outcomes are cleared first because several tests load more than once on the same
        // loader.
        done = false;
        failure.reset();
        loader->Begin(
            song, [this](MapData&) { done = true; }, [this](const std::string& why) { failure = why; });
        // Stops at the first answer or after ten ticks. A false result can therefore mean a
        // reported failure or no answer at all, and tests that expect a failure also check the
        // failure text.
        for (int i = 0; i < 10 && !done && !failure; ++i) world.Tick();
        return done;
    }

    // Dereferences the loader's stage, so call it only after a Load that returned true; a first
    // load that fails leaves mapData empty.
    MapData& Stage() { return *loader->mapData; }
    std::string SkinOf(eng::GameObject* area) {
        auto* s = area ? area->GetComponent<TapAreaSkin>() : nullptr;
        return s && s->skin ? s->skin->path : "<none>";
    }

    LevelController* level = nullptr;
    eng::Camera* camera = nullptr;
    eng::GameObject* background = nullptr;
    MapDataLoader* loader = nullptr;
    bool done = false;
    // Holds the reason given by the failure callback. If it is empty while done is false, the load
    // ran out of ticks.
    std::optional<std::string> failure;
    int wentHome = 0;
};

// --- the selection table

struct SelectionCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* key;
    std::optional<std::string> stored;  // nullopt: no key at all
    const char* stage;
    const char* player;
    const char* partner;
    const char* opponent;
    const char* skin;
    const char* logged;  // "" for no particular line
    // Whether the pref is still there after the load; it is not looked at in the row that stores
    // nothing.
    bool keyKept;
};

// The rows also pin which keys survive a load. An opponent pick is removed whether it was loaded,
// unknown or refused, and only default-op stays. A stage pick is removed when it was loaded or not
// found but kept when refused. Player, partner and skin picks stay in every row.
const SelectionCase kSelections[] = {
    // nothing stored: the song's own stage with its own singers and skin
    {"nothing", "InUseCharacter", std::nullopt, "maps/song-1", "sample-pl", "sample-pt", "sample-op",
     "notes/sample-note", "", false},
    {"defaultIds", "OP-InUseCharacter", "default-op", "maps/song-1", "sample-pl", "sample-pt", "sample-op",
     "notes/sample-note", "", true},
    // present: the pick is loaded
    {"stagePresent", "MAP-InUseCharacter", "picked-map", "maps/picked-map", "sample-pl", "sample-pt", "sample-op",
     "notes/default-note", "", false},  // the picked stage has no skin: the scene's
    {"playerPresent", "InUseCharacter", "picked-pl", "maps/song-1", "picked-pl", "sample-pt", "sample-op",
     "notes/sample-note", "", true},
    {"partnerPresent", "PT-InUseCharacter", "picked-pt", "maps/song-1", "sample-pl", "picked-pt", "sample-op",
     "notes/sample-note", "", true},
    {"opponentPresent", "OP-InUseCharacter", "picked-op", "maps/song-1", "sample-pl", "sample-pt", "picked-op",
     "notes/sample-note", "", false},
    {"skinPresent", "NOTE-InUseCharacter", "picked-note", "maps/song-1", "sample-pl", "sample-pt", "sample-op",
     "notes/picked-note", "", true},
    // unknown: an error and the stage's own
    {"stageUnknown", "MAP-InUseCharacter", "ghost", "maps/song-1", "sample-pl", "sample-pt", "sample-op",
     "notes/sample-note", "Picked stage not found :: maps/ghost", false},
    {"playerUnknown", "InUseCharacter", "ghost", "maps/song-1", "sample-pl", "sample-pt", "sample-op",
     "notes/sample-note", "Character is not found :: chars/ghost", true},
    {"partnerUnknown", "PT-InUseCharacter", "ghost", "maps/song-1", "sample-pl", "sample-pt", "sample-op",
     "notes/sample-note", "Character is not found :: chars/ghost", true},
    {"opponentUnknown", "OP-InUseCharacter", "ghost", "maps/song-1", "sample-pl", "sample-pt", "sample-op",
     "notes/sample-note", "Character is not found :: chars/ghost", false},
    {"skinUnknown", "NOTE-InUseCharacter", "ghost", "maps/song-1", "sample-pl", "sample-pt", "sample-op",
     "notes/sample-note", "Note skin is not found :: notes/ghost", true},
    // pointing outside the resources: refused, the stage's own
    {"stageOutside", "MAP-InUseCharacter", "../maps/song-11", "maps/song-1", "sample-pl", "sample-pt", "sample-op",
     "notes/sample-note", "Stored selection refused", true},
    {"playerOutside", "InUseCharacter", "../chars/picked-pl", "maps/song-1", "sample-pl", "sample-pt", "sample-op",
     "notes/sample-note", "Stored selection refused", true},
    {"partnerOutside", "PT-InUseCharacter", "/etc/passwd", "maps/song-1", "sample-pl", "sample-pt", "sample-op",
     "notes/sample-note", "Stored selection refused", true},
    {"opponentOutside", "OP-InUseCharacter", "..", "maps/song-1", "sample-pl", "sample-pt", "sample-op",
     "notes/sample-note", "Stored selection refused", false},
    {"skinOutside", "NOTE-InUseCharacter", "sub/picked-note", "maps/song-1", "sample-pl", "sample-pt", "sample-op",
     "notes/sample-note", "Stored selection refused", true},
};

// Joins the loader fixture with the table, so each row gets a new scene from SetUp and no stored
// id from another row decides its result.
class Selection : public LoaderTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(Selection, GivesTheStageSingersAndSkin) {
    const SelectionCase& c = GetParam();
    if (c.stored) eng::Prefs::SetString(c.key, *c.stored);
    // Has to exist before the load, since it can only catch lines written while it is alive.
    eng::LogCapture log;
    // Every row loads the same song, so a difference in the result comes from the stored id alone.
    ASSERT_TRUE(Load(MakeSong("song-1")));
    MapData& stage = Stage();
    EXPECT_EQ(stage.path, c.stage);
    ASSERT_TRUE(stage.myPlayer && stage.opPlayer && stage.partnerPlayer);
    EXPECT_EQ(stage.myPlayer->characterId, c.player);
    EXPECT_EQ(stage.partnerPlayer->characterId, c.partner);
    EXPECT_EQ(stage.opPlayer->characterId, c.opponent);
    // A picked singer is created apart from the stage file's own, so it must be checked to be
    // shown and to hang under the loaded stage.
    for (Character* s : {stage.myPlayer.get(), stage.opPlayer.get(), stage.partnerPlayer.get()}) {
        EXPECT_TRUE(s->gameObject()->activeInHierarchy()) << s->characterId;
        EXPECT_TRUE(s->transform().IsChildOf(&stage.transform())) << s->characterId;
    }
    EXPECT_EQ(SkinOf(loader->tTapArea.get()), c.skin);
    ASSERT_TRUE(loader->boxSquareTemplate && loader->boxSquareLongTemplate);
    // An empty text means the row expects no particular line; it does not claim that nothing was
    // logged.
    if (*c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    if (c.stored) {
        EXPECT_EQ(eng::Prefs::HasKey(c.key), c.keyKept);
    }
    // Only the loaded stage is left under the background.
    int stages = 0;
    // A destroyed object may still be listed under its parent until the world flushes it, so such
    // children count as zero.
    for (eng::Transform* child : background->transform().children()) stages += child->gameObject()->IsDestroyed() ? 0 : 1;
    EXPECT_EQ(stages, 1);
}

// The row's name ends the test's name, as in
// StoredIds/Selection.GivesTheStageSingersAndSkin/stageUnknown, which lets a single row be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(StoredIds, Selection, ::testing::ValuesIn(kSelections),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(LoaderTest, APickedStageTakesTheSongsSingersMusicAndPlaces) {
    eng::Prefs::SetString(MapDataLoader::kMapKey, "picked-map");
    std::shared_ptr<MapData> songTemplate = MapData::Load("maps/song-1");
    songTemplate->musicInst = nullptr;  // the fixture has no audio; the pointers are what matter
    ASSERT_TRUE(Load(MakeSong("song-1")));
    MapData& stage = Stage();
    EXPECT_FLOAT_EQ(stage.enemyDamage, 7.f);  // the picked stage's own values
    // The song's singers stand where the picked stage's did, in its drawing order.
    EXPECT_EQ(stage.myPlayer->GetFootPosition(), glm::vec3(2.f, 0.f, 0.f) * background->transform().localScale().x);
    // On song-1's own stage the opponent draws at 10, so 4 shows that the order came from the
    // picked stage.
    EXPECT_EQ(stage.opPlayer->GetSortingOrder(), 4);
    EXPECT_EQ(stage.partnerPlayer->GetSortingOrder(), 1);
}

TEST_F(LoaderTest, AStageThatForbidsChangesIgnoresEveryPickAndKeepsThem) {
    eng::Prefs::SetString(MapDataLoader::kMapKey, "picked-map");
    eng::Prefs::SetString(MapDataLoader::kPlayerKey, "picked-pl");
    // Both stored ids exist and would be used with song-1; only the stage's own rule keeps them
    // out here.
    ASSERT_TRUE(Load(MakeSong("locked")));
    EXPECT_EQ(Stage().path, "maps/locked");
    EXPECT_EQ(Stage().myPlayer->characterId, "sample-pl");
    EXPECT_EQ(eng::Prefs::GetString(MapDataLoader::kMapKey), "picked-map");  // for a later song
    EXPECT_EQ(eng::Prefs::GetString(MapDataLoader::kPlayerKey), "picked-pl");
}

TEST_F(LoaderTest, APickedCharacterStandsInTheOldOnesPlace) {
    eng::Prefs::SetString(MapDataLoader::kOpponentKey, "picked-op");
    ASSERT_TRUE(Load(MakeSong("song-1")));
    Character* op = Stage().opPlayer.get();
    // The stage's -1.6 is scaled with the background: at 9:16 that is -1.6 x 1.1378, about -1.82.
    EXPECT_EQ(op->GetFootPosition().x, -1.6f * background->transform().localScale().x);
    EXPECT_EQ(op->GetSortingOrder(), 10);
    EXPECT_FLOAT_EQ(op->transform().localScale().x, -1.f);  // facing as the stage's opponent did
}

// --- which stage

TEST_F(LoaderTest, ThePreloadedStageIsUsedOnlyForItsOwnSongAtNormal) {
    struct Case {
        const char* preloadId;
        DifficultMode difficulty;
        const char* expected;
    } cases[] = {
        {"song-11", DifficultMode::normal, "maps/song-1"},     // "song-11" ends with "1" but is another song
        {"1", DifficultMode::normal, "maps/song-1"},           // "song-1" ends with "1"
        {"xsong-1", DifficultMode::normal, "maps/song-1"},     // ends with "song-1" but is another song
        {"song-1", DifficultMode::normal, "maps/song-11"},     // the preloaded copy (of song-11's file)
        {"song-1", DifficultMode::hard, "maps/song-1-hard"},   // not at other difficulties
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.preloadId) + " " + std::to_string(static_cast<int>(c.difficulty)));
        // Made from song-11's file on purpose: the path then tells whether the battle took the
        // preloaded stage or loaded song-1's own.
        level->mapPreload = MapData::Load("maps/song-11");
        level->mapPreloadId = c.preloadId;
        // Set again for every case, as are the two preload fields, because the load clears those
        // and the level lives through the whole loop.
        level->gameDifficultMode = c.difficulty;
        ASSERT_TRUE(Load(MakeSong("song-1")));
        EXPECT_EQ(Stage().path, c.expected);
        // Cleared in every case, also when the preloaded stage was not used, so it cannot turn up
        // in a later battle.
        EXPECT_FALSE(level->mapPreload);  // cleared once the battle has its stage
        EXPECT_TRUE(level->mapPreloadId.empty());
        eng::Object::Destroy(Stage().gameObject());
        // Destroy alone leaves the object waiting; the flush removes it before the next case
        // loads.
        world.FlushDestroyed();
    }
}

TEST_F(LoaderTest, DifficultyStagesReplaceTheNormalOneWhenTheyExist) {
    const std::pair<DifficultMode, const char*> cases[] = {
        {DifficultMode::easy, "maps/song-1"}, {DifficultMode::normal, "maps/song-1"}, {DifficultMode::hard, "maps/song-1-hard"}};
    for (auto [difficulty, expected] : cases) {
        level->gameDifficultMode = difficulty;
        ASSERT_TRUE(Load(MakeSong("song-1")));
        EXPECT_EQ(Stage().path, expected);
    }
    // Easy does have a suffix, so the easy case above ends at the plain stage by falling back, not
    // because no other name exists for it.
    EXPECT_EQ(MapDataLoader::DifficultySuffix(DifficultMode::easy), "-easy");
}

// The battle scene starts its stage's pictures while it builds: those of the stage the load
// reads first, none for a pack's song or a preloaded stage; the load takes them and lets go.
TEST_F(LoaderTest, TheStagesPicturesStartEarlyAndTheLoadTakesThem) {
    const std::filesystem::path pl = StageFixtures() / "chars" / "sample-pl.png";
    const std::filesystem::path note = StageFixtures() / "notes" / "sample-note.png";
    struct Case {
        const char* name;
        SongPtr song;
        DifficultMode difficulty;
        bool preloaded;
        // Whether PrefetchStage returns an object at all; null means that there is nothing to load
        // early.
        bool started;
        bool noteSkin;  // only song-1's own stage has one
    } cases[] = {
        {"its own stage", MakeSong("song-1"), DifficultMode::normal, false, true, true},
        {"its difficulty's stage", MakeSong("song-1"), DifficultMode::hard, false, true, false},
        {"the default stage", MakeSong("song-without-stage"), DifficultMode::normal, false, true, false},
        {"a pack's song", MakeSong("song-1", false, "week4"), DifficultMode::normal, false, false, false},
        {"a preloaded stage", MakeSong("song-1"), DifficultMode::normal, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Null and an empty id are written for the other cases too, so a preloaded stage cannot
        // leak from one case into the next.
        level->mapPreload = c.preloaded ? MapData::Load("maps/song-1") : nullptr;
        level->mapPreloadId = c.preloaded ? "song-1" : "";
        // The song and difficulty are passed in, but a preloaded stage is found through the
        // level's fields: the first and last cases pass the same arguments and differ only there.
        std::unique_ptr<eng::TexturePrefetch> early = MapDataLoader::PrefetchStage(*c.song, c.difficulty);
        ASSERT_EQ(early != nullptr, c.started);
        // Cases that start nothing end here, before any stage is made, so they have nothing to
        // clean up.
        if (!early) continue;
        // A prefetch made now leaves out what the early one holds.
        EXPECT_EQ(eng::TexturePrefetch({pl}).size(), 0u);
        // Zero means the early prefetch already holds the picture, one that this temporary
        // prefetch had to take it itself. The check only works while the early one is alive, hence
        // before it is handed to the loader.
        EXPECT_EQ(eng::TexturePrefetch({note}).size(), c.noteSkin ? 0u : 1u);
        level->gameDifficultMode = c.difficulty;
        // Ownership moves to the loader, and early is null from here on.
        loader->stagePictures = std::move(early);
        ASSERT_TRUE(Load(c.song));
        EXPECT_FALSE(loader->stagePictures) << "let go once the stage is loaded";
        ASSERT_TRUE(Stage().myPlayer);
        eng::Object::Destroy(Stage().gameObject());
        world.FlushDestroyed();
        // Drops the loaded resources after the stage is gone, so the next case's prefetch begins
        // without this case's pictures.
        eng::Resources::UnloadAll();
    }
}

TEST_F(LoaderTest, ASongWithoutAStageGetsTheDefaultStage) {
    eng::LogCapture log;
    // A missing stage is not a failed load: the error is logged, and done is still reported with
    // the default stage.
    ASSERT_TRUE(Load(MakeSong("song-without-stage")));
    EXPECT_EQ(Stage().path, "maps/default-map");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Map is not found song-without-stage"));
}

TEST_F(LoaderTest, AnAssetPackStageThatIsNotThereEndsTheLoad) {
    int errorBoxes = 0;
    eng::LogCapture log;
    // The third argument is the week whose asset pack holds the song's stage. With no pack hooks
    // set, the load has nowhere to get it and does not fall back to song-1's own stage.
    EXPECT_FALSE(Load(MakeSong("song-1", false, "week4")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(wentHome, 1);  // no message box: straight home
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Map is not found from downloaded asset week4"));
    EXPECT_FALSE(loader->mapData);

    // With this hook set, a failed load shows the box and no longer goes home by itself, which is
    // why wentHome stays at 1 below.
    loader->hooks.showLoadError = [&] { ++errorBoxes; };
    // Asked with the song's week before the stage is taken: week4 is turned down here, week5 is
    // let through.
    loader->hooks.assetPackHasWeek = [](const std::string& week) { return week == "week5"; };
    // Receives the stage name with the difficulty already added, "song-1-hard" in the last load,
    // and not the song's plain id.
    loader->hooks.assetPackLoadMap = [](const std::string& name) { return MapData::Load("maps/" + name); };
    EXPECT_FALSE(Load(MakeSong("song-1", false, "week4")));  // the pack holds another week
    EXPECT_EQ(errorBoxes, 1);
    EXPECT_EQ(wentHome, 1);

    level->gameDifficultMode = DifficultMode::hard;
    EXPECT_TRUE(Load(MakeSong("song-1", false, "week5")));
    EXPECT_EQ(Stage().path, "maps/song-1-hard");
}

TEST_F(LoaderTest, NoBackgroundNoStage) {
    loader->background = nullptr;
    EXPECT_FALSE(Load(MakeSong("song-1")));
    // Shows that the loader reported the problem, rather than giving no answer within the ten
    // ticks.
    EXPECT_TRUE(failure);
}

// --- sides

TEST_F(LoaderTest, SidesSwapOnlyWhenTheSongAllowsIt) {
    level->isSwapCharacter = true;
    ASSERT_TRUE(Load(MakeSong("song-1")));  // swapping is locked for this song
    EXPECT_EQ(Stage().myPlayer->characterId, "sample-pl");
    // The load clears a swap that it refuses, so the flag tells the rest of the battle the real
    // sides. It has to be set again for the second load.
    EXPECT_FALSE(level->isSwapCharacter);

    level->isSwapCharacter = true;
    // Unlocks swapping for every song, so the second load differs from the first only in this
    // permission.
    Song::isSwapCharacterFreeByDefault = [](const std::string&) { return true; };
    ASSERT_TRUE(Load(MakeSong("song-1")));
    EXPECT_EQ(Stage().myPlayer->characterId, "sample-op");
    EXPECT_EQ(Stage().opPlayer->characterId, "sample-pl");
    EXPECT_TRUE(level->isSwapCharacter);
}

// --- tap areas

TEST_F(LoaderTest, TheStagesTapAreaIsTakenOverAndHidden) {
    eng::GameObject* battle = loader->gameObject();
    ASSERT_TRUE(Load(MakeSong("song-1")));
    eng::GameObject* area = loader->tTapArea.get();
    ASSERT_TRUE(area);
    // The area moves from the stage to the object that carries the loader, so it is no longer
    // found among the stage's children.
    EXPECT_EQ(area->transform().parent(), &battle->transform());
    EXPECT_FALSE(area->activeSelf());  // shown by the HUD after the intro
    // With notes going one way there is a single area, and the perfect area is that same object,
    // not a copy.
    EXPECT_EQ(loader->perfectArea, loader->tTapArea);
    EXPECT_FALSE(loader->tTapArea2);
    // The templates the battle makes its notes from are the stage's own, compared here by pointer.
    EXPECT_EQ(loader->boxSquareTemplate, Stage().shortNote);
    ASSERT_EQ(area->transform().childCount(), 4);
    // A local position, so it stays 2.4 even though the camera fit gives a ratio of 1.1378 here.
    EXPECT_FLOAT_EQ(area->transform().GetChild(3)->localPosition().x, 2.4f);
}

TEST_F(LoaderTest, UpwardNotesGetASecondTapAreaAtThePerfectLineOffset) {
    // Must be set before the load, which decides then whether to build the second area.
    loader->isNoteDownToUp = true;
    eng::Prefs::SetString(MapDataLoader::kNoteKey, "picked-note");
    ASSERT_TRUE(Load(MakeSong("song-11")));  // a stage without a skin of its own
    ASSERT_TRUE(loader->tTapArea && loader->tTapArea2);
    EXPECT_NE(loader->tTapArea, loader->tTapArea2);
    // The second area is an object of its own and has to be given the chosen skin as well.
    EXPECT_EQ(SkinOf(loader->tTapArea2.get()), "notes/picked-note");
    // The line constants are meant for a camera of size 5, so they are scaled by the fitted size:
    // at 9:16 r is 5.6889 / 5 = 1.1378.
    const float r = loader->baseCameraSize / 5.f;
    EXPECT_NEAR(loader->tTapArea->transform().localPosition().y, AppConstants::TAP_LINE_Y * r, 1e-4f);
    EXPECT_NEAR(loader->tTapArea2->transform().localPosition().y, AppConstants::PERFECT_LINE_OFFSET * r, 1e-4f);
}

TEST_F(LoaderTest, AStageWithoutASkinUsesTheScenesDefault) {
    ASSERT_TRUE(Load(MakeSong("song-11")));
    EXPECT_EQ(SkinOf(loader->tTapArea.get()), "notes/default-note");
    ASSERT_TRUE(loader->boxSquareTemplate);
    // Compares pointers: the loader must use the very template object that loading the skin by its
    // path gives.
    EXPECT_EQ(loader->boxSquareTemplate, NoteSkinData::Load("notes/default-note")->shortNote);
}

// --- the beat

TEST_F(LoaderTest, TheStagesSingersFollowTheBeatUntilRemoved) {
    eng::GameObject* clock = eng::GameObject::Create("music");
    auto* music = clock->AddComponent<MusicController>();
    // Set before the load, because the singers are subscribed to the beat while the stage is
    // loaded.
    loader->musicController = music;
    ASSERT_TRUE(Load(MakeSong("song-1")));
    MapData& stage = Stage();
    Character* player = stage.myPlayer.get();
    music->onBPMTick.Invoke(120);
    // At 120 beats a minute a beat lasts 0.5 seconds, and length / 0.5 makes the idle clip run
    // once per beat. A clip of one second would play at speed 2.
    EXPECT_FLOAT_EQ(player->animator->GetFloat("IdleSpeed"), player->idleClip->length / 0.5f);
    EXPECT_FLOAT_EQ(stage.opPlayer->GetIdleSpeed(), stage.opPlayer->idleClip->length / 0.5f);
    EXPECT_FLOAT_EQ(stage.partnerPlayer->GetIdleSpeed(), stage.partnerPlayer->idleClip->length / 0.5f);
    loader->AddTick(stage);  // twice: still one subscription each
    // A single removal must be enough after two additions; a doubled subscription would leave one
    // listener behind.
    loader->RemoveTick(stage);
    music->onBPMTick.Invoke(60);
    // Still the speed for 120. A listener left behind would have set length / 1 on the tick for
    // 60.
    EXPECT_FLOAT_EQ(player->animator->GetFloat("IdleSpeed"), player->idleClip->length / 0.5f);
}

// --- the camera

struct FitCase {
    // Width divided by height, so narrow screens have the smaller values.
    float aspect;
    // Half of the visible height in world units, as an orthographic camera takes it.
    float size;
};

TEST(CameraFit, ShowsSixPointFourUnitsAcrossOnNarrowScreens) {
    const FitCase cases[] = {
        {9.f / 16.f, 5.6889f},   // phone 9:16
        {9.f / 19.5f, 6.9333f},  // tall phone
        {9.f / 21.f, 7.4667f},
        {0.6f, 5.3333f},         // exactly the cap
        {0.75f, 5.3333f},        // tablet 3:4
        {16.f / 9.f, 5.3333f},   // landscape window
        {0.f, 5.3333f},          // no screen yet
        {-1.f, 5.3333f},
    };
    for (const auto& c : cases) {
        const float size = MapDataLoader::CameraSizeFor(c.aspect);
        EXPECT_NEAR(size, c.size, 1e-3f) << c.aspect;
        if (c.aspect > 0.f && c.aspect < 0.6f) {
            // The visible width is twice the size times the aspect: 2 x 5.6889 x 0.5625 = 6.4.
            // Wider screens see more, for example 8 units at 0.75, so they are left out.
            EXPECT_NEAR(2.f * size * c.aspect, 6.4f, 1e-4f);
        }
    }
}

TEST_F(LoaderTest, TheLoadFitsTheCameraAndScalesTheBackground) {
    // Other tests leave this unset, so a load has to work without it too.
    loader->bottom1Transform = eng::GameObject::Create("bottom");
    loader->bottom1Transform->transform().setLocalPosition({0.f, -6.f, 0.f});
    // Wider than 0.6, so the capped size applies: 3.2 / 0.6 = 5.3333, which makes r 1.0667 and
    // moves the bottom from -6 to -6.4.
    camera->setAspect(0.75f);
    ASSERT_TRUE(Load(MakeSong("song-1")));
    const float expected = 3.2f / 0.6f;
    EXPECT_NEAR(camera->orthographicSize, expected, 1e-4f);
    EXPECT_NEAR(loader->baseCameraSize, expected, 1e-4f);
    const float r = expected / 5.f;
    EXPECT_NEAR(background->transform().localScale().x, r, 1e-4f);
    EXPECT_NEAR(loader->bottom1Transform->transform().localPosition().y, -6.f * r, 1e-4f);
    // The camera ratio goes into the background's transform only; these two factors stay at 1 and
    // must not contain it as well.
    EXPECT_FLOAT_EQ(loader->baseMapScale, 1.f);
    EXPECT_FLOAT_EQ(loader->mapZoom, 1.f);
}

// --- hooks for the rest of the game

TEST_F(LoaderTest, TheLevelStateAndMusicPlayerReachStagesThroughTheHooks) {
    // Fills the static hooks; until then stageHooks.load cannot be relied on to be set.
    WireGame();
    ASSERT_TRUE(LevelController::stageHooks.load);
    std::shared_ptr<MapData> stage = LevelController::stageHooks.load("maps/song-1");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->path, "maps/song-1");
    // This way in returns null for an unknown stage, with no fallback to the default one as in a
    // battle's load.
    EXPECT_FALSE(LevelController::stageHooks.load("maps/nothing-here"));
    StageMedia media = MusicPlayer::MediaOf(stage.get());
    EXPECT_EQ(media.musicInst, stage->musicInst);
}

TEST_F(LoaderTest, HooksRunInTheirPlaceInTheLoad) {
    std::vector<std::string> calls;
    loader->hooks.initMusic = [&](const SongPtr& s, MapData&) { calls.push_back("music " + s->id); };
    // Records nothing, so the test does not pin when or how often the tempo is asked for.
    loader->hooks.songBpm = [&] { return 150.f; };
    loader->hooks.resetGame = [&] { calls.push_back("reset"); };
    // The text tells whether the stage already had its tap area when the hook ran; a hook called
    // too early would show up in the list.
    loader->hooks.stageReady = [&](MapData& m) { calls.push_back(m.tapArea ? "ready" : "ready without tap area"); };
    loader->hooks.afterCameraFit = [&] { calls.push_back("fitted"); };
    loader->hooks.startAfterLoad = [&](MapData&) { calls.push_back("start"); };
    eng::LogCapture log;
    ASSERT_TRUE(Load(MakeSong("song-1")));
    // Music comes before the reset, the stage is ready before the camera is fitted, and the battle
    // starts last. Code hung on a hook may count on the steps before it.
    EXPECT_EQ(calls, (std::vector<std::string>{"music song-1", "reset", "ready", "fitted", "start"}));
    // Four beats at the song's tempo: 4 x 60 / 150 = 1.6 seconds, the same number that the log
    // line shows.
    EXPECT_FLOAT_EQ(loader->focusInterval, 4.f * 60.f / 150.f);
    EXPECT_TRUE(log.Contains(" time change focus num 1.6 + bpm 150 "));
}

}  // namespace
}  // namespace bb::test
