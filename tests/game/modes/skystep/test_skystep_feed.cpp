// The ball mode's note feeder and the controller's use of it: the player's and the opponent's
// cursors, the reset before a round, the opponent singing by time (hold poses included), the
// side swap and the wrong-press health.
#include <gtest/gtest.h>

#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/Song.h"
#include "game/modes/skystep/SkyStepFixture.h"

namespace bb::test {
namespace {

class SkyStepFeedTest : public SkyStepFixture {};

// Gives -1 for no note, so an empty result can be compared like any other index.
int IndexOf(const SkyStepNoteData* note) { return note ? note->index : -1; }

TEST_F(SkyStepFeedTest, CursorsHandOutEachSideOnceInListOrder) {
    // Player notes 0, 2, 3; opponent notes 1 (t 1.0) and 4 (t 0.5, listed late).
    LoadChart({{0, 1.f}, {1, 1.f, false}, {2, 2.f}, {3, 3.f}, {0, 0.5f, false}});
    ASSERT_EQ(skyMusic->currentNoteIndex, -1) << "no note lies before the chart's start";
    struct Step {
        const char* call;
        float time;
        int expected;
    };
    // "temp" only looks ahead: it gives 2 in the third step, and the following "next" still gives
    // 2, stepping over opponent note 1. At 0.9 only note 4 is due for the opponent, as note 1
    // waits until 1.0.
    const Step steps[] = {
        {"temp", 0.f, 0},  {"next", 0.f, 0},  {"temp", 0.f, 2},  {"op", 0.9f, 4},  // 4 is due first by time
        {"op", 2.f, -1},   // the cursor moved past 1: it is never sung
        {"next", 0.f, 2},  {"next", 0.f, 3},  {"next", 0.f, -1}, {"temp", 0.f, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.call << " at " << s.time);
        const std::string call = s.call;
        SkyStepNoteData* got = call == "next"   ? skyMusic->GetNextNote(true)
                               : call == "temp" ? skyMusic->GetNextNoteTemp(true)
                                                : skyMusic->GetOpNoteByTime(s.time, true);
        EXPECT_EQ(IndexOf(got), s.expected);
    }
    // Running out of notes leaves the cursor on the last one handed out instead of moving it past
    // the end.
    EXPECT_EQ(skyMusic->currentNoteIndex, 3);
    EXPECT_EQ(skyMusic->currentOpNoteIndex, 4);
}

TEST_F(SkyStepFeedTest, ResetClearsHandOutsAndPutsThePlayerCursorBeforeTheStart) {
    SkyStepLevelData& chart = LoadChart({{0, 0.5f}, {1, 1.f}, {2, 2.f}, {3, 0.2f, false}});
    // These two calls mark notes as handed out, so that the reset has something to clear.
    skyMusic->GetNextNote(true);
    skyMusic->GetOpNoteByTime(5.f, true);
    chart.notes[0].triggered = true;
    // Notes 0, 1 and 3 lie before 1.5 and note 2 after it. The last match in the list counts, so
    // the cursor lands on 3 although that note is early in time and the opponent's.
    chart.startTime = 1.5f;
    clock.time = 9.f;
    skyMusic->resetData();
    EXPECT_EQ(skyMusic->currentNoteIndex, 3) << "the last note before the start, in list order";
    EXPECT_EQ(skyMusic->currentOpNoteIndex, 0);
    EXPECT_FLOAT_EQ(clock.time, 1.5f) << "the song is set to the chart's start";
    for (const SkyStepNoteData& n : chart.notes) EXPECT_FALSE(n.handedOut);
    EXPECT_TRUE(chart.notes[0].triggered) << "focus marks stay";
    EXPECT_FALSE(skyMusic->canStartGame) << "not startable before the song's audio has loaded";
}

TEST_F(SkyStepFeedTest, OpponentSingsOneDueNotePerFrame) {
    MakeStage();
    // At 1.5 s the first two opponent notes are both overdue, so a call that sang everything due
    // would record two poses at once.
    LoadChart({{1, 1.f, false}, {2, 1.f, false}, {3, 4.f, false}, {0, 1.f}});
    clock.time = 1.5f;
    sky->SingOpponentNote();
    EXPECT_EQ(op->calls, std::vector<std::string>{"sing 1"});
    sky->SingOpponentNote();
    EXPECT_EQ(op->calls, (std::vector<std::string>{"sing 1", "sing 2"})) << "the second in the next frame";
    sky->SingOpponentNote();
    EXPECT_EQ(op->calls.size(), 2u) << "the third is not due";
    EXPECT_TRUE(me->calls.empty()) << "the player's note is the ball's";
}

TEST_F(SkyStepFeedTest, OpponentHoldsTakeTheHoldPoseOnlyFromTwoUnits) {
    struct Case {
        float length;
        std::vector<std::string> calls;
    };
    // The cases fit one piece per 0.2 s, rounded down: 0.39 gives one, 0.4 and 0.41 give two, 0.6
    // gives three. Each piece sings, while the start and end poses come only above 0.4 s, just
    // before the first and the last piece's "sing".
    const Case cases[] = {
        {0.39f, {"sing 2"}},
        {0.4f, {"sing 2", "sing 2"}},
        {0.41f, {"start 2", "sing 2", "end 2", "sing 2"}},
        {0.6f, {"start 2", "sing 2", "sing 2", "end 2", "sing 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hold of " << c.length << " s");
        MakeStage();
        LoadChart({{2, 1.f, false, c.length}});
        // Late enough for every piece to be due. With one piece per call, six calls outlast the
        // longest case's three, and the spare ones must add nothing.
        clock.time = 5.f;
        for (int frame = 0; frame < 6; ++frame) sky->SingOpponentNote();
        EXPECT_EQ(op->calls, c.calls);
    }
}

TEST_F(SkyStepFeedTest, SwappedSidesTurnTheOpponentsSectionsIntoPlatforms) {
    MakeLevel();
    auto song = std::make_shared<Song>("sky-song", "", "Sky Song", "", false, false, true, true);
    sky->currentSong = song;
    for (bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "swapped" : "as charted");
        // Set before the chart is loaded and laid out, since the layout decides whose notes become
        // platforms.
        level->isSwapCharacter = swap;
        LoadChart({{0, 1.f, true}, {1, 2.f, false}, {2, 3.f, false}});
        sky->SetUpMapData();  // the round is laid out at its end
        std::vector<int> ids;
        // Starts at 1 because platform 0 is the start; platforms without a note are skipped.
        for (size_t i = 1; i < generator->platforms().size(); ++i)
            if (const SkyStepNoteData* n = generator->platforms()[i]->noteData) ids.push_back(n->noteId);
        EXPECT_EQ(ids, swap ? (std::vector<int>{1, 2}) : std::vector<int>{0});
    }
}

TEST_F(SkyStepFeedTest, AWrongPressCostsTheStagesHealthUnlessGhostTapping) {
    MakeLevel();
    MakeStage();
    sky->mapData->hpReduceWhenPressWrong = 3;
    const float full = health->currentHealth;
    const float loss = 3.f * static_cast<float>(AppConstants::HEALTH_LOSS_FACTOR);
    sky->MissPressButton(0, false);
    EXPECT_FLOAT_EQ(health->currentHealth, full - loss);
    EXPECT_EQ(sky->missCount, 1);
    // With ghost tapping on, the same press must leave both health and the miss count as the first
    // press left them.
    level->isGhostTapping = true;
    sky->MissPressButton(0, false);
    EXPECT_FLOAT_EQ(health->currentHealth, full - loss);
    EXPECT_EQ(sky->missCount, 1);
}

}  // namespace
}  // namespace bb::test
