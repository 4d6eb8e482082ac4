// The highway: which notes a chart's sections become, where they are placed, and that the
// moving container brings each to the line when the music says so.
#include "game/battle/BattleTestSupport.h"
#include "game/music/chart/LevelData.h"

#include <cfloat>
#include <cmath>
#include <map>

namespace bb::test {
namespace {

// What a note looked like while it was on the highway (the last values seen).
struct Seen {
    int lane = -1;
    int animIndex = -1;
    float start = 0.f;
    float sizeY = 0.f;
    bool shown = false;
    bool opponent = false;
    bool last = false;
    int partnerBoxId = 0;  // 0: none
    float heightError = 0.f;  // largest distance from where the music says it should be
};

class SpawnTest : public BattleTest {
protected:
    // Runs the song to its end with no input, watching every note on the highway each frame.
    std::map<int, Seen> WatchWholeSong() {
        std::map<int, Seen> seen;
        const float line = battle->tTapArea->transform().position().y;
        while (!SongOver()) {
            for (BoxBase* b : LiveNotes()) {
                Seen& s = seen[b->boxID];
                s.lane = b->lane;
                s.animIndex = b->animIndex;
                s.start = b->noteStartTime;
                s.sizeY = b->sizeY;
                s.shown = b->isShowNote;
                s.opponent = b->isOpponent;
                s.last = b->isLastBox;
                s.partnerBoxId = b->relationshipBox ? b->relationshipBox->boxID : 0;
                if (battle->isPlaying()) {
                    const float expected = line + (LineTime(b->noteStartTime) - MusicTime()) * battle->boxSpeed;
                    s.heightError = std::max(s.heightError, std::fabs(b->GetHeight() - expected));
                }
            }
            Tick();
        }
        return seen;
    }
};

struct Expected {
    int boxId;
    int lane;
    int animIndex;
    float start;
    float sizeY;
    bool shown;
    bool opponent;
    int partnerBoxId;
};

TEST_F(SpawnTest, SectionsBecomeTheNotesTheChartAsksFor) {
    StartSong("battle-spawn", GameMode::StoryMode, true);
    RunToMusicStart();
    std::map<int, Seen> seen = WatchWholeSong();

    const float v = AppConstants::BASE_NOTE_SPEED;
    const Expected expected[] = {
        {1, 0, 0, 1.0f, 1.6f, true, false, 0},
        // 2: the same lane 5 ms later, skipped but counted
        {3, 3, 3, 1.2f, 1.6f, false, true, 0},      // opponent right after a player note: hidden
        {4, 1, 1, 2.0f, 0.5f * v, true, false, 0},  // hold cut where the next hold of its lane starts
        {5, 1, 1, 2.5f, 1.0f * v, true, false, 0},
        {6, 2, 2, 4.0f, 1.0f * v, true, false, 0},
        // 7: a tap inside that hold, skipped but counted
        {8, 3, 3, 6.0f, 1.6f, true, true, 0},  // opponent after a gap: shown
        {9, 0, 0, 7.0f, 1.6f, true, false, 10},
        {10, 1, 1, 7.0f, 1.6f, true, false, 9},
        {11, 3, 3, 7.0f, 1.6f, true, false, 0},
        {12, 0, 0, 8.0f, 1.6f, true, false, 0},  // a group of two links nothing
        {13, 1, 1, 8.0f, 1.6f, true, false, 0},
        {14, 0, 0, 9.0f, 1.6f, true, false, 0},   // note id -1
        {15, 2, 6, 9.5f, 1.6f, true, false, 0},   // note id 6
        {16, 1, 1, 9.7f, 2.5f, true, false, 0},   // 0.4 s: a tap
        {17, 3, 3, 9.7f, 2.8125f, true, false, 0},  // 0.45 s: a hold
    };
    std::vector<int> ids;
    for (const auto& [id, s] : seen) ids.push_back(id);
    std::vector<int> expectedIds;
    for (const Expected& e : expected) expectedIds.push_back(e.boxId);
    EXPECT_EQ(ids, expectedIds);
    for (const Expected& e : expected) {
        SCOPED_TRACE("box " + std::to_string(e.boxId));
        const Seen& s = seen[e.boxId];
        EXPECT_EQ(s.lane, e.lane);
        EXPECT_EQ(s.animIndex, e.animIndex);
        EXPECT_FLOAT_EQ(s.start, e.start);
        EXPECT_NEAR(s.sizeY, e.sizeY, 1e-4);
        EXPECT_EQ(s.shown, e.shown);
        EXPECT_EQ(s.opponent, e.opponent);
        EXPECT_EQ(s.partnerBoxId, e.partnerBoxId);
        EXPECT_EQ(s.last, e.boxId == 17);
        // A frame of travel at most: the container carries every note to the line on time.
        EXPECT_LT(s.heightError, v * kFrame + 1e-3) << "off its place by " << s.heightError;
    }
    EXPECT_EQ(battle->generatedNoteCount, 17) << "skipped sections count, as the chart's note count does";
}

// A group whose first section is skipped lines up on the first note it actually made, and a
// first note at time 0 whose section came without a notes list is still made and playable.
TEST_F(SpawnTest, EdgeSectionsSpawnWhereTheirTimeSays) {
    StartSong("battle-edges", GameMode::StoryMode, true);
    RunToMusicStart();
    std::map<int, float> height;  // world height of each note on the highway, this frame
    std::vector<int> made;
    bool checked = false;
    const std::vector<ScriptNote> notes = {{0, 0.0f}, {0, 1.0f, 1.0f}, {1, 1.5f}, {2, 1.5f}, {3, 3.0f}};
    Play(ExactSteps(notes), false, [this] { return SongOver(); }, [&] {
        height.clear();
        for (BoxBase* b : LiveNotes()) {
            height[b->boxID] = b->GetHeight();
            if (std::find(made.begin(), made.end(), b->boxID) == made.end()) made.push_back(b->boxID);
        }
        if (checked || !height.count(4)) return;
        checked = true;
        const float line = battle->tTapArea->transform().position().y;
        const float expected = line + (LineTime(1.5f) - MusicTime()) * battle->boxSpeed;
        EXPECT_NEAR(height[4], expected, 0.02f);
        EXPECT_FLOAT_EQ(height[5], height[4]);
        ASSERT_TRUE(height.count(2));
        EXPECT_NEAR(height[4] - height[2], 0.5f * battle->boxSpeed, 0.02f)
            << "half a second above the hold, not on it";
    });
    EXPECT_TRUE(checked);
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<int>{1, 2, 4, 5, 6})) << "the skipped section (3) made no note";
    EXPECT_TRUE(checked);
    EXPECT_EQ(battle->perfectCount, 5) << "the note at time 0 was made and hit";
    EXPECT_EQ(battle->missCount, 0);
}

// --------------------------------------------------------------------------- speed

struct SpeedCase {
    const char* name;
    bool speedUp, speedDown;
    float speed, timeMoving;
};

class SpeedTest : public BattleTest, public ::testing::WithParamInterface<SpeedCase> {};

// The speed boosts change how fast and how long notes travel; the notes still meet the line
// with the music, so exact touches stay PERFECT.
TEST_P(SpeedTest, NotesMeetTheLineOnTimeAtEverySpeed) {
    StartSong("battle-basic");
    level->isBoostSpeedUp = GetParam().speedUp;
    level->isBoostSpeedDown = GetParam().speedDown;
    RunToMusicStart();
    EXPECT_FLOAT_EQ(battle->boxSpeed, GetParam().speed);
    EXPECT_FLOAT_EQ(battle->timeMoving, GetParam().timeMoving);
    EXPECT_FLOAT_EQ(battle->distanceMoving, BattleScene::kSpawnY - AppConstants::TAP_LINE_Y);
    Play(ExactSteps(kBasicPlayerNotes), false, [this] { return SongOver(); });
    EXPECT_EQ(battle->perfectCount, static_cast<int>(kBasicPlayerNotes.size()));
    EXPECT_EQ(battle->missCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Boosts, SpeedTest,
                         ::testing::Values(SpeedCase{"Base", false, false, 6.25f, 1.f},
                                           SpeedCase{"SpeedUp", true, false, 12.5f, 0.5f},
                                           SpeedCase{"SpeedDown", false, true, 5.f, 1.25f}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// --------------------------------------------------------------------------- tempo

struct TempoCase {
    const char* song;
    float focusInterval;
    bool zooms;
};

class TempoTest : public BattleTest, public ::testing::WithParamInterface<TempoCase> {};

// The camera turns every four beats and zooms in for the intro by the tempo; a chart without
// a tempo does neither, and plays normally.
TEST_P(TempoTest, FocusAndIntroZoomFollowTheTempo) {
    StartSong(GetParam().song, GameMode::StoryMode, true);
    ASSERT_TRUE(TickUntil([this] { return battle->gameUI->countDownShown > 0; }));
    EXPECT_FLOAT_EQ(battle->focusInterval, GetParam().focusInterval);
    EXPECT_TRUE(std::isfinite(battle->focusInterval));
    float smallest = battle->mainCamera->orthographicSize;
    ASSERT_TRUE(TickUntil([&] {
        smallest = std::min(smallest, battle->mainCamera->orthographicSize);
        return battle->IsMusicStarted();
    }));
    EXPECT_TRUE(battle->isIntroZoomDone);
    if (GetParam().zooms)
        EXPECT_NEAR(smallest, battle->baseCameraSize / 1.4f, 0.01f);
    else
        EXPECT_FLOAT_EQ(smallest, battle->baseCameraSize);
    ASSERT_TRUE(TickUntil([this] { return SongOver(); }));
    EXPECT_EQ(battle->gameState, GameState::PRE_GAME_OVER);
}

INSTANTIATE_TEST_SUITE_P(Charts, TempoTest,
                         ::testing::Values(TempoCase{"battle-basic", 2.f, true}, TempoCase{"battle-nobpm", 0.f, false}),
                         [](const auto& tp) {
                             std::string n = tp.param.song;
                             std::erase(n, '-');
                             return n;
                         });

// --------------------------------------------------------------------------- time skip

// A song with a start time skips to it as its music loads: the notes before it never appear,
// the rest meet the line with the music.
TEST_F(BattleTest, SongWithAStartTimeSkipsItsOpening) {
    StartSong("battle-basic");
    const float skip = 3.0f;
    level->GetCurrentSong()->startTime = skip;
    RunToMusicStart();
    EXPECT_NEAR(MusicTime(), skip, 2.0 * kFrame);
    std::vector<ScriptNote> after;
    for (const ScriptNote& n : kBasicPlayerNotes)
        if (n.start > skip) after.push_back(n);
    float earliest = 1e9f;
    Play(ExactSteps(after), false, [this] { return SongOver(); }, [&] {
        for (BoxBase* b : LiveNotes()) earliest = std::min(earliest, b->noteStartTime);
    });
    EXPECT_GT(earliest, skip);
    EXPECT_EQ(battle->perfectCount, static_cast<int>(after.size()));
    EXPECT_EQ(battle->missCount, 0);
}

TEST_F(SpawnTest, HoldAtTheFloatLimitStaysFiniteAndTheSongStillEnds) {
    StartSong("battle-basic");
    ASSERT_TRUE(TickUntil([this] { return battle->musicController && battle->musicController->levelData; }));
    // The chart reader's value for a length past the float range.
    ChartSection* hold = nullptr;
    for (ChartSegment& segment : battle->musicController->levelData->segments)
        for (NoteGroup& group : segment.notes)
            for (ChartSection& section : group.sections)
                if (section.start_time == 3.5f) hold = &section;
    ASSERT_NE(hold, nullptr);
    hold->length = FLT_MAX;
    RunToMusicStart();
    std::map<int, Seen> seen = WatchWholeSong();
    EXPECT_TRUE(SongOver());
    const Seen* longest = nullptr;
    for (const auto& [id, s] : seen)
        if (s.start == 3.5f) longest = &s;
    ASSERT_NE(longest, nullptr);
    EXPECT_TRUE(std::isfinite(longest->sizeY)) << longest->sizeY;
    EXPECT_GT(longest->sizeY, 60.f * battle->boxSpeed) << "still longer than the song";
}

}  // namespace
}  // namespace bb::test
