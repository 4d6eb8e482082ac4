// One play through the level state: start, next, replay, scores, scene names, stage preload.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>

#include "LevelStateFixture.h"
#include "game/state/scene/SceneNames.h"

using namespace bb;
using namespace bb::test;

namespace {

// Weeks run from 0 to 3 without a gap and in order, so play weeks equal authored weeks here. Rows
// are t 0, a1 1, a2 2, b1 3, b2 4 and c1 5; tests that check or pass a row number depend on this.
std::shared_ptr<SongData> Catalogue() {
    return MakeCatalogue({
        {.id = "t", .week = 0, .weekId = "w0"},
        {.id = "a1", .week = 1, .weekId = "w1"},
        {.id = "a2", .week = 1, .weekId = "w1"},
        {.id = "b1", .week = 2, .weekId = "w2"},
        {.id = "b2", .week = 2, .weekId = "w2"},
        {.id = "c1", .week = 3, .weekId = "w3"},
    });
}

class LevelPlay : public LevelStateTest {
protected:
    void SetUp() override {
        LevelStateTest::SetUp();
        level = MakeLevel(Catalogue());
    }
    // Gives a readable marker when no song is selected, so a failing check reports a mismatch
    // instead of reading through null.
    std::string CurrentId() const { return level->GetCurrentSong() ? level->GetCurrentSong()->id : "<none>"; }

    // Owned by its game object in the test world; the fixture only borrows it.
    LevelController* level = nullptr;
};

// currentWeek is the week before the start and expectedWeek the one after it. fallback tells
// whether the lookup failed, was logged and ended on the first song.
struct StartCase {
    const char* name;
    GameMode mode;
    int currentWeek;
    std::string levelId;
    std::string expectedId;
    int expectedWeek;
    bool fallback;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Free play takes the week from the chosen song, so b1 sets week 2 and the fallback to t sets 0.
// The story leaves currentWeek as the caller set it: an empty id picks the first song of that
// week, and week 9, which has no songs, falls back to t while the week stays 9.
const StartCase kStarts[] = {
    {"FreePlayById", GameMode::FreePlay, 0, "b1", "b1", 2, false},
    {"FreePlayUnknownId", GameMode::FreePlay, 1, "nope", "t", 0, true},
    {"StoryById", GameMode::StoryMode, 1, "a2", "a2", 1, false},
    {"StoryEmptyIdTakesTheWeek", GameMode::StoryMode, 2, "", "b1", 2, false},
    {"StoryEmptyIdOnAnEmptyWeek", GameMode::StoryMode, 9, "", "t", 9, true},
    {"StoryUnknownId", GameMode::StoryMode, 1, "nope", "t", 1, true},
};

class StartGame : public LevelPlay, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartGame, SelectsTheSongAndClearsThePlay) {
    const StartCase& c = GetParam();
    level->currentWeek = c.currentWeek;
    // Every value is set to something other than its cleared state, so a reset that StartGame
    // skipped cannot pass unnoticed.
    level->currentScore = 500;
    level->weekScore = 300;
    level->lastScoredWeek = 2;
    level->numRevival = 2;
    level->isModeTwoDueler = true;
    level->isSwapCharacter = true;
    eng::LogCapture log;

    level->StartGame(c.mode, c.levelId, false);

    EXPECT_EQ(CurrentId(), c.expectedId);
    EXPECT_EQ(level->currentWeek, c.expectedWeek);
    EXPECT_EQ(level->gameMode, c.mode);
    EXPECT_EQ(level->currentScore, 0);
    EXPECT_EQ(level->weekScore, 0);
    // -1 means that no week has been scored yet. 0 would not do, as it is the tutorial week.
    EXPECT_EQ(level->lastScoredWeek, -1);
    EXPECT_EQ(level->numRevival, 0);
    EXPECT_FALSE(level->isModeTwoDueler);
    // The flag was set to true above: free play keeps the chosen side, the story puts it back to
    // false.
    EXPECT_EQ(level->isSwapCharacter, c.mode == GameMode::FreePlay) << "story starts on the own side";
    EXPECT_EQ(log.Contains(eng::LogLevel::Error, "Can not find level id " + c.levelId), c.fallback);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartGame, ::testing::ValuesIn(kStarts),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(LevelPlay, EventStartLooksOnlyInTheCurrentWeek) {
    // e1 is in the list twice, at row 0 in week 0 and at row 2 in week 1. With week 1 current the
    // start must pick row 2; a search over the whole list would stop at row 0.
    auto event = MakeCatalogue({{.id = "e1", .week = 0}, {.id = "e2", .week = 0}, {.id = "e1", .week = 1}});
    event->eventData.eventId = "ev-";
    level->eventSongData = event;
    level->EnterEventMode();
    level->currentWeek = 1;
    level->StartGame(GameMode::EventMode, "e1", false);
    // currentSongId is a row in listSong, not the id of a song.
    EXPECT_EQ(level->currentSongId, 2);
}

TEST_F(LevelPlay, NoteUpStartPlaysTheNoteUpList) {
    // Changed in the catalogue record before the start, so that the note-up list StartGame loads
    // leaves a1 out.
    level->GetSongData()->FindSong("a1")->hasNoteUpMode = false;
    level->gameNoteDirection = NoteDirection::DOWN_TO_UP;
    level->StartGame(GameMode::FreePlay, "a2", false);
    EXPECT_EQ(level->GetSong("a1"), nullptr);
    EXPECT_EQ(CurrentId(), "a2");
    // Stays raised after the start, because the note-up list has taken the place of the ordered
    // one, which is still to be rebuilt.
    EXPECT_TRUE(level->needUpdateListSong);
}

// storedUnlock and unlockAfter are the saved week unlock before and after the step. next is what
// NextSong returns, and weekAfter shows whether the play has moved on to another week.
struct NextCase {
    const char* name;
    GameMode mode;
    bool tryWeek;
    std::string startId;
    int storedUnlock;
    int maxWeek;
    std::optional<std::string> next;  // nullopt: none
    int unlockAfter;
    int weekAfter;
};
void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }

// Finishing a week's last song in the story raises the unlock to that week plus one, but never
// lowers it: a2 in week 1 turns 1 into 2 and leaves 3 alone, and c1 in week 3 turns 3 into 4
// although no song follows. The cap stops the step to b1 but not the unlock. A trial ends with its
// week and free play crosses weeks, both without touching the unlock.
const NextCase kNexts[] = {
    {"StoryWithinTheWeek", GameMode::StoryMode, false, "a1", 1, 100000, "a2", 1, 1},
    {"StoryRunsOnIntoALockedWeek", GameMode::StoryMode, false, "a2", 1, 100000, "b1", 2, 2},
    {"StoryIntoAnUnlockedWeek", GameMode::StoryMode, false, "a2", 3, 100000, "b1", 3, 2},
    {"StoryAfterTheLastSong", GameMode::StoryMode, false, "c1", 3, 100000, std::nullopt, 4, 3},
    {"StoryPastTheWeekCap", GameMode::StoryMode, false, "a2", 1, 1, std::nullopt, 2, 1},
    {"TrialEndsWithItsWeek", GameMode::StoryMode, true, "a2", 0, 100000, std::nullopt, 0, 1},
    {"TrialWithinTheWeek", GameMode::StoryMode, true, "a1", 0, 100000, "a2", 0, 1},
    {"FreePlayOnToTheNextWeek", GameMode::FreePlay, false, "a2", 0, 100000, "b1", 0, 2},
    {"FreePlayAfterTheLastSong", GameMode::FreePlay, false, "c1", 0, 100000, std::nullopt, 0, 3},
};

class NextSong : public LevelPlay, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextSong, StepsOnAndStoresTheWeekUnlock) {
    const NextCase& c = GetParam();
    LevelController::SetCurrentWeekUnlock("", c.storedUnlock, NoteDirection::UP_TO_DOWN);
    AppConstants::MAX_WEEK = c.maxWeek;
    level->StartGame(c.mode, c.startId, c.tryWeek);
    // A story start does not move currentWeek to the song's week, so it is aligned here. Otherwise
    // the step would begin from the week left by the fixture.
    level->currentWeek = level->GetCurrentSong()->week;
    // Set to 1 so the reset can be seen; it is expected in all cases, also when there is no next
    // song.
    level->numRevival = 1;

    SongPtr next = level->NextSong();

    if (c.next) {
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->id, *c.next);
        EXPECT_EQ(CurrentId(), *c.next);
    } else {
        EXPECT_EQ(next, nullptr);
    }
    // Read back from the saved value, which shows that the step stored the unlock and did not just
    // keep it in memory.
    EXPECT_EQ(LevelController::GetCurrentWeekUnlock("", NoteDirection::UP_TO_DOWN), c.unlockAfter);
    EXPECT_EQ(level->currentWeek, c.weekAfter);
    EXPECT_EQ(level->numRevival, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NextSong, ::testing::ValuesIn(kNexts),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(LevelPlay, ReplayRestartsTheWholeWeekInTheStory) {
    // The replay goes to the first song of the current week, and a story start leaves that week to
    // the caller. Without this line b2 would be played under week 0.
    level->currentWeek = 2;
    level->StartGame(GameMode::StoryMode, "b2", false);
    level->AddScore(40);
    // The replayed week starts from nothing: the 40 points go from both totals, and lastScoredWeek
    // returns to -1.
    SongPtr replay = level->ReplaySong();
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->id, "b1");
    EXPECT_EQ(CurrentId(), "b1");
    EXPECT_EQ(level->currentScore, 0);
    EXPECT_EQ(level->weekScore, 0);
    EXPECT_EQ(level->lastScoredWeek, -1);
}

TEST_F(LevelPlay, ReplayInFreePlayKeepsTheSong) {
    level->StartGame(GameMode::FreePlay, "b2", false);
    EXPECT_EQ(level->ReplaySong()->id, "b2");
}

TEST_F(LevelPlay, PreviousAndNeighbours) {
    level->StartGame(GameMode::FreePlay, "a1", false);
    // GetNextSong only looks ahead. The play is still on a1 afterwards, which is why PreviousSong
    // then gives t and not a1.
    EXPECT_EQ(level->GetNextSong()->id, "a2");
    EXPECT_EQ(level->PreviousSong()->id, "t");
    // At the first row it returns null and leaves the selection on t.
    EXPECT_EQ(level->PreviousSong(), nullptr);
    EXPECT_EQ(CurrentId(), "t");
    level->StartGame(GameMode::FreePlay, "c1", false);
    EXPECT_EQ(level->GetNextSong(), nullptr);
    // The pick may be any song in the list, so the test checks only that it belongs there and that
    // the current song has not changed.
    SongPtr random = level->SetRandomSong();
    ASSERT_NE(random, nullptr);
    EXPECT_NE(level->GetSong(random->id), nullptr);
    EXPECT_EQ(CurrentId(), "c1") << "a random pick does not move the play";
}

// Steps of one run: start (id, empty = go on with AddScore only) and the points scored.
struct ScoreStep {
    // The word next is a command here, not a song id: it calls NextSong and so carries the running
    // totals on, while an id starts a new run from zero.
    std::string startId;
    int points;
    std::vector<std::pair<std::string, int>> stored;  // key and expected best afterwards
};

// Plays the steps in order on one level, so totals and stored bests build up from step to step.
// The prefix goes between high_score_ and the key, which lets the same steps serve the story and
// an event.
void RunScoreSteps(LevelController* level, const std::string& prefix, const std::vector<ScoreStep>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ScoreStep& step = steps[i];
        if (step.startId == "next") {
            level->NextSong();
        } else if (!step.startId.empty()) {
            level->StartGame(GameMode::StoryMode, step.startId, false);
            // Keeps the current week in line with the started song, since the points are also
            // added up per week.
            level->currentWeek = level->GetCurrentSong()->week;
        }
        level->AddScore(step.points);
        for (const auto& [key, value] : step.stored)
            EXPECT_EQ(eng::Prefs::GetInt("high_score_" + prefix + key, -1), value) << "step " << i << " key " << key;
    }
}

// Each play counts towards three bests: song, mode and week. 100, 50 and 30 add up to 180 for the
// mode, but to 150 for week 1 and 30 for week 2. The second run reaches only 10 + 20 = 30 in week
// 1, so 150 and 180 stay. The third scores 400 with a1 alone and beats all three, while the 50 of
// a2 is left as it was.
const std::vector<ScoreStep> kScoreRun = {
    {"a1", 100, {{"a1", 100}, {"mode-story", 100}, {"week-1", 100}}},
    {"next", 50, {{"a2", 50}, {"mode-story", 150}, {"week-1", 150}}},
    // A new week starts its own total.
    {"next", 30, {{"b1", 30}, {"mode-story", 180}, {"week-1", 150}, {"week-2", 30}}},
    // A weaker run stores nothing.
    {"a1", 10, {{"a1", 100}, {"mode-story", 180}, {"week-1", 150}}},
    {"next", 20, {{"a2", 50}, {"mode-story", 180}, {"week-1", 150}}},
    // A better one replaces each best it beats.
    {"a1", 400, {{"a1", 400}, {"mode-story", 400}, {"week-1", 400}, {"a2", 50}}},
};

TEST_F(LevelPlay, ScoresAreKeptOnlyWhenHigher) {
    RunScoreSteps(level, "", kScoreRun);
    // The running totals belong to the last start only, which scored 400 in week 1; the earlier
    // runs live on just in the stored bests.
    EXPECT_EQ(level->currentScore, 400);
    EXPECT_EQ(level->weekScore, 400);
    EXPECT_EQ(level->lastScoredWeek, 1);
}

TEST_F(LevelPlay, EventScoresCarryTheEventPrefix) {
    // Only the id is set, without entering event mode, so the story songs and steps can be reused
    // and the prefix is the one difference.
    level->eventId = "ev-";
    RunScoreSteps(level, "ev-", kScoreRun);
    // The event run must not also write the plain story key, or it would overwrite a story best.
    EXPECT_FALSE(eng::Prefs::HasKey("high_score_a1"));
}

TEST_F(LevelPlay, WeekRules) {
    // With 1 stored and a2 the last song of week 1, clearing it can open week 2. Once 2 is stored
    // there is nothing left to open, although the week still counts as cleared.
    LevelController::SetCurrentWeekUnlock("", 1, NoteDirection::UP_TO_DOWN);
    level->StartGame(GameMode::StoryMode, "a2", false);
    EXPECT_TRUE(level->IsClearWeek());
    EXPECT_TRUE(level->CanUnlockNextWeek());
    LevelController::SetCurrentWeekUnlock("", 2, NoteDirection::UP_TO_DOWN);
    EXPECT_FALSE(level->CanUnlockNextWeek());
    level->StartGame(GameMode::StoryMode, "a1", false);
    EXPECT_FALSE(level->IsClearWeek());
    level->StartGame(GameMode::StoryMode, "c1", false);
    EXPECT_TRUE(level->IsClearWeek()) << "the last song clears its week";
    // c1 ends its week, yet no song comes after it and so there is no week to open.
    EXPECT_FALSE(level->CanUnlockNextWeek());
    level->StartGame(GameMode::StoryMode, "a2", true);
    EXPECT_FALSE(level->CanUnlockNextWeek()) << "a trial unlocks nothing";
    level->StartGame(GameMode::FreePlay, "a2", false);
    EXPECT_FALSE(level->IsClearWeek());

    EXPECT_FALSE(level->CanUnlockSong());
    // Two conditions must hold together: the setting is 1 and the mode is the story. The last
    // check changes only the mode, to show that free play was what held it back.
    AppConstants::SONG_UNLOCK_BY_PLAY = 1;
    EXPECT_FALSE(level->CanUnlockSong()) << "free play";
    level->StartGame(GameMode::StoryMode, "a2", false);
    EXPECT_TRUE(level->CanUnlockSong());
}

// The speed boosts multiply instead of replacing one another: down alone gives 0.8, and up on top
// of it gives 0.8 * 2 = 1.6. The health boost doubles its rate, and the reset clears all four
// flags.
TEST_F(LevelPlay, BoostRates) {
    EXPECT_FLOAT_EQ(level->GetBoostSpeedRate(), 1.f);
    EXPECT_FLOAT_EQ(level->GetBoostHealthRate(), 1.f);
    level->isBoostSpeedDown = true;
    EXPECT_FLOAT_EQ(level->GetBoostSpeedRate(), 0.8f);
    level->isBoostSpeedUp = true;
    EXPECT_FLOAT_EQ(level->GetBoostSpeedRate(), 1.6f);
    level->isBoostHealth = true;
    level->isGhostTapping = true;
    EXPECT_FLOAT_EQ(level->GetBoostHealthRate(), 2.f);
    level->ResetBoostEffect();
    EXPECT_FALSE(level->isBoostHealth || level->isBoostSpeedDown || level->isBoostSpeedUp || level->isGhostTapping);

    for (GameMode mode : {GameMode::FreePlay, GameMode::StoryMode, GameMode::SkyStepFreePlay,
                          GameMode::FreePlayShottingGame}) {
        level->gameMode = mode;
        // The item depends on the mode alone: the flag was cleared just before, yet two of the
        // modes still offer it.
        EXPECT_EQ(level->HasGhostTappingItem(),
                  mode != GameMode::SkyStepFreePlay && mode != GameMode::FreePlayShottingGame);
    }
}

struct SceneCase {
    GameMode mode;
    bool twoDueler;
    NoteDirection direction;
    const char* scene;
};

TEST_F(LevelPlay, GameSceneNamePerMode) {
    // The order of precedence shows in the mixed rows. Sky step and shotting game win over
    // everything, two duelers win over the note direction, and the direction decides only when
    // neither applies.
    const SceneCase cases[] = {
        {GameMode::StoryMode, false, NoteDirection::UP_TO_DOWN, SceneNames::SCENE_GAME},
        {GameMode::FreePlay, false, NoteDirection::DOWN_TO_UP, SceneNames::SCENE_GAME_NOTE_UP},
        {GameMode::FreePlay, true, NoteDirection::DOWN_TO_UP, SceneNames::SCENE_GAME_TWO_DUELER},
        {GameMode::SkyStepFreePlay, true, NoteDirection::DOWN_TO_UP, SceneNames::SCENE_GAME_SKY_STEP},
        {GameMode::FreePlayShottingGame, true, NoteDirection::DOWN_TO_UP, SceneNames::SCENE_GAME_SHOTTING_GAME},
    };
    for (const SceneCase& c : cases) {
        level->gameMode = c.mode;
        level->isModeTwoDueler = c.twoDueler;
        level->gameNoteDirection = c.direction;
        EXPECT_EQ(LevelController::GetSceneGameName(), c.scene);
    }
    // Compares characters, not pointers. It pins the spelling, because a scene is loaded by its
    // name and a tidied-up spelling would no longer match.
    EXPECT_STREQ(SceneNames::SCENE_GAME_SHOTTING_GAME, "ShottingGame");
    EXPECT_STREQ(SceneNames::SCENE_LEVEL_SELECT, "LevelSelect2");
}

TEST_F(LevelPlay, DeveloperCommandsSelectAndReload) {
    eng::LogCapture log;
    int reloads = 0;
    // The commands reload through the hub's hook, so a hub must exist before the first of them. It
    // shares the level's own catalogue.
    GameStatic* hub = MakeHub(level->GetSongData());
    hub->reloadGameScene = [&] { ++reloads; };
    LevelController::ChangeLevelId("b2");
    EXPECT_EQ(CurrentId(), "b2");
    LevelController::ChangeWeek(3);
    EXPECT_EQ(CurrentId(), "c1");
    LevelController::NextLevel();
    EXPECT_EQ(CurrentId(), "c1") << "already the last song";
    // The argument is a row in the list, so 1 means a1, whereas ChangeWeek takes a week and
    // selects its first song.
    LevelController::ChangeLevel(1);
    EXPECT_EQ(CurrentId(), "a1");
    // Four commands but three reloads: the NextLevel on the last song has nowhere to go and asks
    // for none.
    EXPECT_EQ(reloads, 3);
    LevelController::ChangeLevelId("nope");
    // An unknown id puts the selection back on row 0 and logs the error, but does not reload the
    // scene.
    EXPECT_EQ(level->currentSongId, 0);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Can not find level id nope"));
    EXPECT_EQ(reloads, 3);
    LevelController::UnlockWeek(4);
    EXPECT_EQ(LevelController::GetCurrentWeekUnlock("", NoteDirection::UP_TO_DOWN), 4);
}

class LevelInstances : public LevelStateTest {};

// The first instance survives scene loads. A copy that wakes later passes its event catalogue to
// the kept one and then goes away, so a scene can bring an event without resetting the play.
TEST_F(LevelInstances, FirstCopyIsKeptAcrossLoadsAndLaterCopiesHandOverTheirEvent) {
    auto event = MakeCatalogue({{.id = "e1", .week = 0}});
    world.RegisterScene("First", [&] { eng::GameObject::Create("level")->AddComponent<LevelController>(Catalogue()); });
    world.RegisterScene("Event", [&] {
        eng::GameObject::Create("level")->AddComponent<LevelController>(Catalogue(), event);
    });
    world.LoadScene("First");
    // Loading takes some frames to finish. The scene name is asserted next, so too few frames
    // would fail there and not in the checks on the instance.
    world.RunFrames(4);
    ASSERT_EQ(world.activeScene().name, "First");
    LevelController* kept = LevelController::ins.get();
    ASSERT_NE(kept, nullptr);

    world.LoadScene("Event");
    world.RunFrames(4);
    ASSERT_EQ(world.activeScene().name, "Event");
    // The same address as before the load shows that the object itself was kept, not replaced by
    // an equal one.
    EXPECT_EQ(LevelController::ins.get(), kept);
    EXPECT_EQ(kept->eventSongData, event);
    EXPECT_EQ(eng::FindObjectsOfType<LevelController>().size(), 1u);
}

TEST_F(LevelInstances, WakeWithoutCatalogueLoadsTheBuiltInOne) {
    // Null means that no catalogue was assigned, and the wake then loads the built-in one. An
    // empty but non-null catalogue is kept as it is, which the next test relies on.
    LevelController* level = MakeLevel(nullptr);
    ASSERT_NE(level->GetSongData(), nullptr);
    ASSERT_FALSE(level->listSong.empty());
    EXPECT_EQ(level->listSong.front()->id, Song::TutorialId);
}

// With no songs there is no first song to fall back on, so the calls that return a song must give
// null, and AddScore has to cope without a current song. The highest week reads as 0.
TEST_F(LevelInstances, EmptyCatalogueNeverCrashesThePlay) {
    eng::LogCapture log;
    LevelController* level = MakeLevel(std::make_shared<SongData>());
    level->StartGame(GameMode::StoryMode, "", false);
    EXPECT_EQ(level->GetCurrentSong(), nullptr);
    EXPECT_EQ(level->NextSong(), nullptr);
    EXPECT_EQ(level->ReplaySong(), nullptr);
    EXPECT_EQ(level->SetRandomSong(), nullptr);
    level->AddScore(10);
    EXPECT_EQ(level->GetMaxWeekLocal(), 0);
    EXPECT_TRUE(log.Contains("Can not find level id "));
}

class StagePreload : public LevelPlay {
protected:
    // A stand-in stage: the level state only holds it, so any non-null handle will do.
    static std::shared_ptr<MapData> FakeStage() {
        // The aliasing constructor shares ownership of the int while handing out a MapData pointer
        // to it. On release only the int is destroyed. The pointer may be stored and compared but
        // never dereferenced, as no MapData exists behind it.
        auto owner = std::make_shared<int>(0);
        return std::shared_ptr<MapData>(owner, reinterpret_cast<MapData*>(owner.get()));
    }
    // Two frames more than the time needs, so an event due exactly at the end has also happened:
    // 1.5 seconds are 92 frames.
    void RunSeconds(double seconds) { world.RunFrames(static_cast<int>(seconds * 60) + 2); }
};

TEST_F(StagePreload, LoadsTheWeeksFirstStageOnceAndThenAnswersAtOnce) {
    std::vector<std::string> requested;
    auto stage = FakeStage();
    // The hook captures locals by reference and records each request, which is how the test tells
    // a real load from an answer out of the preload.
    LevelController::stageHooks.load = [&](const std::string& path) {
        requested.push_back(path);
        return stage;
    };
    std::vector<bool> results;
    level->currentWeek = 2;
    level->LoadMapData(false, [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty()) << "the preload waits a second first";
    RunSeconds(1.5);
    // Week 2 starts with b1, and the path is maps/ followed by that song's id.
    EXPECT_EQ(requested, (std::vector<std::string>{"maps/b1"}));
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(level->mapPreload, stage);
    EXPECT_EQ(level->mapPreloadId, "b1");

    // No frames run after this call, so the second result can only come from the stage already
    // held: the callback fires inside LoadMapData and the hook sees no new request.
    level->LoadMapData(false, [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(StagePreload, ReportsFalseForMissingAndAssetPackStages) {
    int loads = 0;
    // Returns null for any path, which stands for a stage that does not exist. The count shows
    // whether the lookup was tried at all.
    LevelController::stageHooks.load = [&](const std::string&) {
        ++loads;
        return std::shared_ptr<MapData>();
    };
    std::vector<bool> results;
    level->currentWeek = 1;
    level->LoadMapData(false, [&](bool ok) { results.push_back(ok); });
    RunSeconds(1.5);
    // Changed before the second call, since it decides where the stage is looked for. The built-in
    // hook is not asked then, so the count stays at 1 and the callback still gets false.
    level->GetSongData()->FindSong("b1")->isIncludeInBuild = false;
    level->currentWeek = 2;
    level->LoadMapData(true, [&](bool ok) { results.push_back(ok); });
    RunSeconds(1.5);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(loads, 1) << "an asset-pack stage is not looked for in the built-in resources";
    EXPECT_EQ(level->mapPreload, nullptr);
}

TEST_F(StagePreload, ANewWeekStopsTheRunningPreload) {
    std::vector<std::string> requested;
    LevelController::stageHooks.load = [&](const std::string& path) {
        requested.push_back(path);
        return FakeStage();
    };
    level->currentWeek = 1;
    // A null callback is allowed; the preload runs without reporting.
    level->LoadMapData(false, nullptr);
    // Ten frames are well inside the one-second wait, so the first preload is still pending when
    // the week changes.
    world.RunFrames(10);
    level->currentWeek = 2;
    level->LoadMapData(false, nullptr);
    // Long enough for both preloads to come due. Had the first not been stopped, maps/a1 would
    // also be in the list.
    RunSeconds(1.5);
    EXPECT_EQ(requested, (std::vector<std::string>{"maps/b1"}));
}

}  // namespace
