// The note feeder against a hand-driven clock: which frame each group comes out on, through
// pauses, seeks, skips and the song's own start and end.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Log.h"
#include "game/music/playback/MusicController.h"
#include "game/state/common/AppConstants.h"
#include "test_clock_fakes.h"

namespace bb {
namespace {

using test::ChartWithGroups;
using test::FakeClock;
using test::FakeHost;
using test::MakeSong;

// Frames of 1/64 s keep every play time exact.
constexpr float kFrame = 1.f / 64.f;

// The fixture joins a real MusicController to the hand-driven clock and host, so a group's frame
// depends only on the times a test sets. Most tests call Start and then Run or getNextNotes. Those
// that need Init without a finished music load fill host.stageCharts themselves.
class FeederTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = eng::GameObject::Create("music")->AddComponent<MusicController>();
        controller->SetMusicPlayer(&clock);
        // The fake host's SkipTime reads through both pointers without a check, and a song with a
        // start time reaches it while its load completes, so both are set before any test body
        // runs.
        host.clock = &clock;
        host.controller = controller;
    }

    // The chart comes from the stage's normal-difficulty text; the music loads at once.
    void Start(const std::string& chart, SongPtr song = MakeSong()) {
        host.stageCharts = {"", chart, ""};
        controller->Init(song, &host);
        controller->LoadMusic(song);
        // The fake player's LoadSongAudio only counts calls, so the completion event is fired by
        // hand. Play comes last because Advance leaves the time alone while the clock is not
        // playing.
        clock.onLoadMusicCompleted.Invoke();
        clock.Play();
    }

    // One frame: the clock moves, the world steps, the spawner asks once with the play time.
    const NoteGroup* Frame() {
        // The clock moves before the feeder is asked, so frame n is judged at n/64 s: a group at
        // 0.25 s comes out on frame 16.
        clock.Advance(kFrame);
        world.Tick(kFrame);
        return controller->getNextNotes(false, controller->GetCurrentTimePlay());
    }

    // The frames (counted from 1) on which groups came out, with each group's start time.
    std::vector<std::pair<int, float>> Run(int frames) {
        std::vector<std::pair<int, float>> out;
        for (int i = 1; i <= frames; ++i) {
            // The count lives in the fixture and goes on across Run calls, so frame numbers in a
            // second Run include the frames of the first.
            ++frame_;
            if (const NoteGroup* g = Frame()) out.emplace_back(frame_, g->StartTime());
        }
        return out;
    }

    eng::World world;
    FakeClock clock;
    FakeHost host;
    MusicController* controller = nullptr;
    int frame_ = 0;
};

using Out = std::vector<std::pair<int, float>>;

TEST_F(FeederTest, GroupsComeOutOnePerFrameOnceDue) {
    Start(ChartWithGroups({{0.5f, 0.5f, 1.f}}));
    // 0.5 s is frame 32; the second group due then waits for the next frame.
    EXPECT_EQ(Run(80), (Out{{32, 0.5f}, {33, 0.5f}, {64, 1.f}}));
}

TEST_F(FeederTest, GroupIsDueAtItsStartTimeNotBefore) {
    Start(ChartWithGroups({{10.f}}));
    EXPECT_EQ(controller->getNextNotes(false, 9.99f), nullptr);
    NoteGroup* group = controller->getNextNotes(false, 10.f);
    ASSERT_NE(group, nullptr);
    // The chart's own group, marked through its head.
    EXPECT_EQ(group, &controller->levelData->segments[0].notes[0]);
    EXPECT_TRUE(group->Head()->spawned);
    // The only group has been handed out, so even a much later time gives null rather than the
    // same group again.
    EXPECT_EQ(controller->getNextNotes(false, 100.f), nullptr);
}

TEST_F(FeederTest, SegmentsFollowEachOtherAndEmptyOnesArePassed) {
    Start(ChartWithGroups({{0.25f}, {}, {0.5f}}));
    EXPECT_EQ(Run(40), (Out{{16, 0.25f}, {32, 0.5f}}));
    // With three segments, index 3 is one past the last: the feeder has left the final segment
    // once its group is out.
    EXPECT_EQ(controller->currentSegmentIndex, 3);
}

TEST_F(FeederTest, GroupsOutOfTimeOrderComeOutInListOrder) {
    Start(ChartWithGroups({{0.5f, 0.25f, 0.375f}}));
    // The group at 0.5 s stands first and holds back the other two, though they fall due on frames
    // 16 and 24. From frame 32 the list empties one group per frame.
    EXPECT_EQ(Run(40), (Out{{32, 0.5f}, {33, 0.25f}, {34, 0.375f}}));
}

TEST_F(FeederTest, PauseHoldsTheFeederAndPlayGoesOnFromThere) {
    Start(ChartWithGroups({{0.5f, 1.f}}));
    // Twenty frames reach 0.3125 s, still short of the first group.
    EXPECT_TRUE(Run(20).empty());
    controller->PauseMusic();
    EXPECT_TRUE(Run(100).empty());
    EXPECT_FLOAT_EQ(controller->GetCurrentTimePlay(), 20 * kFrame);
    controller->PlayMusic();
    // The second Run used 100 frame numbers without moving the time. Twelve more frames reach 0.5
    // s, giving 20 + 100 + 12 = 132, and 32 more reach 1 s on frame 164.
    EXPECT_EQ(Run(50), (Out{{132, 0.5f}, {164, 1.f}}));
}

TEST_F(FeederTest, SeekForwardHandsOutOverdueGroupsAndSeekBackRewindsNothing) {
    Start(ChartWithGroups({{1.f, 2.f, 3.f}}));
    // A plain seek moves the music but passes no notes, unlike SkipNoteToTime. The groups at 1 s
    // and 2 s are therefore overdue at once and come out on successive frames.
    controller->SetTimePlayMusic(2.5f);
    EXPECT_EQ(clock.seeks, (std::vector<float>{2.5f}));
    EXPECT_EQ(Run(3), (Out{{1, 1.f}, {2, 2.f}}));
    controller->SetTimePlayMusic(0.f);
    // Handed-out groups stay handed out; the feeder waits for the next one's time.
    EXPECT_TRUE(Run(150).empty());
    // After the seek back, 3 s is 192 frames away. Three frames ran before it, so the group comes
    // out on frame 195; the 150 silent frames reached only 2.34 s.
    EXPECT_EQ(Run(50), (Out{{195, 3.f}}));
}

TEST_F(FeederTest, SkipPassesEveryDueGroupAcrossSegments) {
    Start(ChartWithGroups({{1.f, 2.f}, {3.f, 4.f}, {6.f}}));
    // Passing a group marks its head as spawned, just as handing it out does. At 3.5 s this covers
    // the whole first segment and the group at 3 s, but not the one at 4 s.
    controller->SkipNoteToTime(3.5f);
    const auto& segments = controller->levelData->segments;
    EXPECT_TRUE(segments[0].notes[0].Head()->spawned);
    EXPECT_TRUE(segments[0].notes[1].Head()->spawned);
    EXPECT_TRUE(segments[1].notes[0].Head()->spawned);
    EXPECT_FALSE(segments[1].notes[1].Head()->spawned);
    // Nothing skipped is handed out; the next group is the first due after the time.
    const NoteGroup* next = controller->getNextNotes(false, 10.f);
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->StartTime(), 4.f);
}

TEST_F(FeederTest, SkipIncludesGroupsDueExactlyThenAndStopsAtTheNextSegmentsStart) {
    Start(ChartWithGroups({{1.f, 2.f}, {5.f}}));
    controller->SkipNoteToTime(2.f);
    // The group at exactly 2 s counts as due, which uses up segment 0. The position moves to
    // segment 1, group 0, and stays there because 5 s is later than the skip time.
    EXPECT_EQ(controller->currentSegmentIndex, 1);
    EXPECT_EQ(controller->currentNoteIndex, 0);
    controller->SkipNoteToTime(100.f);
    EXPECT_EQ(controller->getNextNotes(false, 100.f), nullptr);
}

TEST_F(FeederTest, SongStartTimeSkipsToItWhenTheMusicHasLoaded) {
    SongPtr song = MakeSong();
    song->startTime = 30.f;
    // The capture must exist before Start, because the messages checked below are logged while the
    // load completes.
    eng::LogCapture log;
    Start(ChartWithGroups({{10.f, 30.f, 31.f}}), song);
    // The skip is a distance from the current play time, here 0, so the host gets 30. It then
    // passes the groups at 10 s and 30 s, the latter because the limit is inclusive, and leaves 31
    // s as the next.
    EXPECT_EQ(host.skips, (std::vector<float>{30.f}));
    EXPECT_EQ(host.starts, (std::vector<int>{1}));
    EXPECT_TRUE(controller->CanStartGame());
    EXPECT_TRUE(log.Contains("SongAudioLoadFinished"));
    EXPECT_TRUE(log.Contains("totalTime :: 60"));
    const NoteGroup* next = controller->getNextNotes(false, 31.f);
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->StartTime(), 31.f);
}

TEST_F(FeederTest, SongEndsTwoFramesAndATenthBeforeItsEnd) {
    struct Row {
        float endTime;  // 0: the music's length (60 s)
        float end;
    };
    // Both rows run on the same controller, so Start must also clear the ended state that the
    // first row leaves behind.
    for (Row row : {Row{0.f, 60.f}, Row{42.f, 42.f}}) {
        SCOPED_TRACE(row.endTime);
        SongPtr song = MakeSong();
        song->endTime = row.endTime;
        Start(ChartWithGroups({{1.f}}), song);
        // This tick sets the frame length that the two frames in the threshold are measured in.
        // For a 60 s song the threshold is 60 - 0.0333 - 0.1, about 59.867 s.
        world.Tick(1.0 / 60.0);
        const float threshold = row.end - 2.f / 60.f - 0.1f;

        clock.time = threshold - 1.01f;
        EXPECT_FALSE(controller->CheckEndSong());
        EXPECT_TRUE(controller->CanGenerateNextNote());
        // The last second hands out no groups.
        clock.time = threshold - 0.99f;
        EXPECT_FALSE(controller->CheckEndSong());
        EXPECT_FALSE(controller->CanGenerateNextNote());
        EXPECT_TRUE(clock.playing);

        clock.time = threshold - 0.001f;
        EXPECT_FALSE(controller->CheckEndSong());
        clock.time = threshold;
        // The threshold itself counts as the end, and reaching it also pauses the player. Asking
        // again must still answer true, so a caller that polls after the end gets the same answer.
        EXPECT_TRUE(controller->CheckEndSong());
        EXPECT_FALSE(clock.playing);
        EXPECT_TRUE(controller->CheckEndSong());
    }
}

TEST_F(FeederTest, ChartThatFailedToReadNeverStarts) {
    eng::LogCapture log;
    // The section inside the group has no "notes" array of its own, which the reader reports as an
    // error. Start still fires the completed music load, so only the chart can be what blocks the
    // song.
    Start(R"({"songName":"Half","track_1":[{"notes":[[{"note_id":1,"start_time":1,"extra_notes":[]}]]}]})");
    EXPECT_TRUE(controller->IsChartLoadFailed());
    EXPECT_NE(controller->GetChartLoadError().find("no \"notes\""), std::string::npos);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "failed to load, the song cannot start"));
    // The music loaded, but nothing may start a song that would end as a normal finish.
    EXPECT_FALSE(controller->CanStartGame());
    EXPECT_TRUE(host.starts.empty());
    EXPECT_EQ(controller->getNextNotes(false, 100.f), nullptr);
}

TEST_F(FeederTest, MusicLoadErrorLeavesTheSongUnstartable) {
    host.stageCharts = {"", ChartWithGroups({{1.f}}), ""};
    SongPtr song = MakeSong();
    controller->Init(song, &host);
    // Start is not used here because it would report the load as complete. The chart reads well,
    // so the load error alone keeps the song from starting.
    controller->LoadMusic(song);
    EXPECT_EQ(clock.loads, 1);
    EXPECT_FALSE(controller->IsChartLoadFailed());
    eng::LogCapture log;
    clock.onLoadMusicError.Invoke();
    EXPECT_TRUE(log.Contains("SongAudioLoadError"));
    EXPECT_FALSE(controller->CanStartGame());
    EXPECT_TRUE(host.starts.empty());
}

TEST_F(FeederTest, DisposeReleasesThePlayerAndItsLoadEvents) {
    host.stageCharts = {"", ChartWithGroups({{1.f}}), ""};
    SongPtr song = MakeSong();
    controller->Init(song, &host);
    controller->LoadMusic(song);
    controller->Dispose();
    EXPECT_EQ(clock.disposals, 1);
    // A completion that arrives after Dispose must find no listener, or it would start a song on a
    // controller that has let its player go.
    clock.onLoadMusicCompleted.Invoke();
    EXPECT_FALSE(controller->CanStartGame());
    EXPECT_TRUE(host.starts.empty());
}

TEST_F(FeederTest, ResetRewindsTheFeederAndClearsEveryMark) {
    eng::LogCapture log;
    Start(ChartWithGroups({{0.f, 0.f}}));
    NoteGroup* first = controller->getNextNotes(false, 0.f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(controller->getNextNotes(false, 0.f), nullptr);
    // Generation is switched off first so that the check after the reset shows resetData turning
    // it on again.
    controller->SetCanGenerateNextNote(false);
    controller->resetData();
    EXPECT_TRUE(log.Contains("Reset music controller"));
    EXPECT_EQ(controller->currentSegmentIndex, 0);
    EXPECT_EQ(controller->currentNoteIndex, 0);
    EXPECT_FALSE(controller->CanStartGame());
    EXPECT_TRUE(controller->CanGenerateNextNote());
    EXPECT_FALSE(first->Head()->spawned);
    // The same pointer comes back, so the reset rewinds and unmarks the loaded chart instead of
    // reading it anew. CanStartGame is false again even though the music had loaded.
    EXPECT_EQ(controller->getNextNotes(false, 0.f), first);
}

TEST_F(FeederTest, RevivalReplayCountsTheSectionsHandedOut) {
    world.Tick(1.0 / 60.0);
    host.stageCharts = {"", ChartWithGroups({{0.1f, 0.2f, 5.f}}, 120, 2), ""};
    controller->Init(MakeSong(), &host);
    // The replay to 1 s passes the groups at 0.1 s and 0.2 s with two sections each, so it returns
    // 4, not 2. It also makes the song startable without a LoadMusic call.
    EXPECT_EQ(controller->resetDataForRevival(1.f), 4);
    EXPECT_TRUE(controller->CanStartGame());
    const NoteGroup* next = controller->getNextNotes(false, 5.f);
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->StartTime(), 5.f);
}

TEST_F(FeederTest, BonusAllowanceHoldsForAnyNoteCount) {
    struct Case {
        const char* numNote;
        // The allowance is count * 150 / 400, rounded down. 14316557 * 150 is 2147483550, which
        // still fits an int, and gives 5368708; one note more gives 2147483700, which does not
        // fit, and must still yield 5368709.
        int bonus;
    };
    // Past 14,316,557 notes the count times 150 leaves the int range; past INT_MAX the reader clamps.
    for (const Case c : {Case{"14316557", 5368708}, Case{"14316558", 5368709}, Case{"2147483647", 805306367},
                         Case{"3e12", 805306367}}) {
        std::string chart = ChartWithGroups({{1.f}});
        const std::string field = R"("num_note":100)";
        chart.replace(chart.find(field), field.size(), std::string(R"("num_note":)") + c.numNote);
        host.stageCharts = {"", chart, ""};
        controller->Init(MakeSong(), &host);
        EXPECT_EQ(controller->levelData->HasError(), false) << c.numNote;
        EXPECT_EQ(controller->maxNoteBonus, c.bonus) << c.numNote;
    }
}

TEST_F(FeederTest, InitTakesTheChartsTempoAndBonusAllowance) {
    host.stageCharts = {"", ChartWithGroups({{1.f}}, 150), ""};
    controller->Init(MakeSong(), &host);
    EXPECT_EQ(controller->bpm, 150);
    EXPECT_EQ(controller->levelData->chartId, "song");
    // The 150 here is the fixed factor, not this chart's tempo: the cases above use it with charts
    // at 120 bpm. The result is 15000 / 400 = 37 in whole numbers.
    EXPECT_EQ(controller->maxNoteBonus, 100 * 150 / 400);
    EXPECT_TRUE(controller->CanGenerateNextNote());
    EXPECT_FALSE(controller->CanStartGame());
}

TEST(MusicControllerChartName, FileIdAndDifficulty) {
    Song plain("id-a", "", "A", "", true, false, true, false);
    Song withFile("id-b", "file-b", "B", "", true, false, true, false);
    const struct {
        const Song* song;
        DifficultMode difficulty;
        const char* name;
    } rows[] = {
        {&plain, DifficultMode::normal, "id-a"},    {&plain, DifficultMode::easy, "id-a-easy"},
        {&plain, DifficultMode::hard, "id-a-hard"}, {&withFile, DifficultMode::normal, "file-b"},
        {&withFile, DifficultMode::hard, "file-b-hard"},
    };
    // A song's file id wins over its id when it is not empty, and normal difficulty adds no
    // suffix.
    for (const auto& row : rows) EXPECT_EQ(MusicController::ChartName(*row.song, row.difficulty), row.name);
}

TEST_F(FeederTest, SongDetailCountsUnitsPerSide) {
    // Lengths at speed 6.25: 0 -> one unit, 0.3 -> 1.875 (below a hold) -> one unit,
    // 0.5 -> 3.125 -> ceil(3.125 / 1.6) = 2 units, 1.0 -> 6.25 -> 4 units. Tagged sections are
    // events, not notes.
    host.stageCharts = {"", R"({"track_1":[{"notes":[[
        {"mustHitSection":true,"length":0,"notes":[{}],"extra_notes":[]},
        {"mustHitSection":true,"length":0.5,"notes":[{}],"extra_notes":[]},
        {"mustHitSection":false,"length":0.3,"notes":[{}],"extra_notes":[]},
        {"mustHitSection":false,"length":1.0,"notes":[{}],"extra_notes":[]},
        {"mustHitSection":true,"note_tag":"camera","length":1.0,"notes":[{}],"extra_notes":[]}]]}]})",
                        ""};
    controller->Init(MakeSong(), &host);
    SongDetail d = controller->GetSongDetail(false, AppConstants::BASE_NOTE_SPEED);
    // The player's side has the sections of length 0 and 0.5, so 1 + 2 = 3 units. The opponent's
    // has 0.3 and 1.0, so 1 + 4 = 5. Counting the camera section would add four units to the
    // player.
    EXPECT_EQ(d.PlayerNoteCount, 2);
    EXPECT_EQ(d.PlayerNoteUnits, 3);
    EXPECT_EQ(d.OpponentNoteCount, 2);
    EXPECT_EQ(d.OpponentNoteUnits, 5);
    // Passing true exchanges the sides. Both have two notes, so only the units show that the
    // exchange took place.
    SongDetail swapped = controller->GetSongDetail(true, AppConstants::BASE_NOTE_SPEED);
    EXPECT_EQ(swapped.PlayerNoteCount, 2);
    EXPECT_EQ(swapped.PlayerNoteUnits, 5);
    EXPECT_EQ(swapped.OpponentNoteUnits, 3);
}

}  // namespace
}  // namespace bb
