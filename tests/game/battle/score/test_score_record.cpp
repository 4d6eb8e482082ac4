// The match record of a song: its fields from start to end, its mode, its text form, and the
// activities the end of a song posts with it.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <vector>

#include "game/battle/JudgeFixture.h"
#include "game/progression/GameFinishedActivity.h"
#include "game/progression/GameOverActivity.h"
#include "game/progression/IGameActivityHandler.h"
#include "game/progression/MatchRecordView.h"

namespace bb::test {
namespace {

// Takes finished and lost songs, as the achievements do.
class SongEndHandler : public IGameActivityHandler {
public:
    // Static, because HandleActivity returns a reference to it, which has to stay valid after the
    // call.
    static inline const HandleActivityAttribute kinds = HandleActivityAttribute::Of<GameFinishedActivity, GameOverActivity>();
    const HandleActivityAttribute& HandleActivity() const override { return kinds; }
    // Keeping the shared pointer keeps the activity alive after the dispatch, so the test can look
    // into it later.
    void Handle(const std::shared_ptr<IGameActivity>& activity) override { received.push_back(activity); }
    std::vector<std::shared_ptr<IGameActivity>> received;
};

class RecordTest : public JudgeFixture {};

// A record counts as passed from the start, so a lost song has to clear the flag.
TEST_F(RecordTest, FreshRecordIsEmptyAndPassed) {
    MatchRecorder record;
    EXPECT_TRUE(record.Passed);
    EXPECT_EQ(record.Score, 0);
    EXPECT_EQ(record.PerfectCount + record.GoodCount + record.CoolCount + record.MissCount + record.Rating, 0);
    EXPECT_TRUE(record.pressedLanes.empty());
    EXPECT_EQ(record.GameMode(), MatchGameMode::FreePlay);
    EXPECT_TRUE(record.SongId.empty());
    EXPECT_FALSE(record.ClearWeek);
    EXPECT_FALSE(record.TryWeek);
}

// Checked in this order: two players first, then upward notes, then the game mode. Story mode with
// upward notes gives NodeUp; free play with upward notes and two players gives TwoDueler. The
// value 9 ends as FreePlay.
TEST_F(RecordTest, ModeOfTheRecord) {
    struct Case {
        GameMode mode;
        NoteDirection direction;
        bool twoPlayers;
        MatchGameMode expected;
    };
    const Case cases[] = {
        {GameMode::StoryMode, NoteDirection::UP_TO_DOWN, false, MatchGameMode::StoryMode},
        {GameMode::FreePlay, NoteDirection::UP_TO_DOWN, false, MatchGameMode::FreePlay},
        {GameMode::EventMode, NoteDirection::UP_TO_DOWN, false, MatchGameMode::EventMode},
        {GameMode::FreePlayShottingGame, NoteDirection::UP_TO_DOWN, false, MatchGameMode::FreePlayShottingGame},
        // Upward notes are a mode of their own, so story filters do not count them.
        {GameMode::StoryMode, NoteDirection::DOWN_TO_UP, false, MatchGameMode::NodeUp},
        // The two-player flag wins over the direction.
        {GameMode::FreePlay, NoteDirection::DOWN_TO_UP, true, MatchGameMode::TwoDueler},
        {static_cast<GameMode>(9), NoteDirection::UP_TO_DOWN, false, MatchGameMode::FreePlay},
    };
    for (const Case& c : cases) {
        MatchRecorder record;
        record.SetGameMode(c.mode, c.direction, c.twoPlayers);
        EXPECT_EQ(record.GameMode(), c.expected) << static_cast<int>(c.mode) << " " << static_cast<int>(c.direction);
    }
    // The description is a text of its own and need not match the name in the code:
    // FreePlayShottingGame reads "Shooting".
    EXPECT_EQ(CommonExtensions::GetEnumDescription(MatchGameMode::NodeUp), "Node Up");
    EXPECT_EQ(CommonExtensions::GetEnumDescription(MatchGameMode::FreePlayShottingGame), "Shooting");
}

TEST_F(RecordTest, EachLaneCountsOnce) {
    MatchRecorder record;
    // Repeats are dropped and the order of the first presses is kept, so these six presses leave
    // 2, 0, 3.
    for (int lane : {2, 0, 2, 2, 3, 0}) record.OnPressedLane(lane);
    EXPECT_EQ(record.pressedLanes, (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(record.PressedLaneCount(), 3);
}

TEST_F(RecordTest, TextForm) {
    MatchRecorder record;
    record.Accuracy = 68.75f;
    record.MissCount = 1;
    record.Rating = 37;
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so 4 is May and the text shows the month
    // first: 05/01/2024.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 4;
    when.tm_mday = 1;
    when.tm_hour = 18;
    when.tm_min = 30;
    // Lets mktime find out whether daylight saving applies; a fixed 0 could move the hour on
    // machines where it does.
    when.tm_isdst = -1;
    record.Date = std::chrono::system_clock::from_time_t(std::mktime(&when));
    record.Difficulty = DifficultMode::hard;
    record.Week = 2;
    record.SetGameMode(GameMode::StoryMode, NoteDirection::UP_TO_DOWN, false);
    record.SongId = "banh-xeo-boogie";
    record.OnPressedLane(1);
    record.OnPressedLane(3);
    // The last field is the number of lanes pressed, 2, not the lanes 1 and 3 themselves.
    EXPECT_EQ(record.ToString(),
              "accuracy: 68.75, miss 1, rating 37, date 05/01/2024 18:30, difficulty hard, week 2, game mode StoryMode, "
              "clear week False, song id banh-xeo-boogie, pressed lane 2");
    record.Accuracy = 100.f;
    record.ClearWeek = true;
    // The comma in the searched text matters: it shows that 100 is written without decimals.
    EXPECT_NE(record.ToString().find("accuracy: 100, "), std::string::npos);
    EXPECT_NE(record.ToString().find("clear week True"), std::string::npos);
}

TEST_F(RecordTest, MadeForTheSongAtItsStart) {
    const auto record = battle->CreateMatchRecorder("judge-song", 3, "week-3", DifficultMode::easy);
    EXPECT_EQ(record->SongId, "judge-song");
    EXPECT_EQ(record->Week, 3);
    EXPECT_EQ(record->WeekId, "week-3");
    EXPECT_EQ(record->Difficulty, DifficultMode::easy);
    // Creating a record does not put it into the battle's hands here; this call does, and the same
    // object has to come back.
    battle->SetMatchRecorder(record);
    EXPECT_EQ(battle->GetMatchRecorder(), record);
}

// The values are set on the battle and must arrive in the record through FillMatchRecorder.
// Accuracy is (2 x 100 + 75) / 4 = 68.75 and the rating 37; upward notes turn story mode into
// NodeUp.
TEST_F(RecordTest, FilledFromThePlayAtTheEnd) {
    MakeLevel();
    level->gameMode = GameMode::StoryMode;
    level->gameNoteDirection = NoteDirection::DOWN_TO_UP;
    battle->perfectCount = 2;
    battle->goodCount = 1;
    battle->missCount = 1;
    battle->passedPlayerNoteCount = 4;
    battle->coolCount = 0;
    battle->score = 42;
    battle->FillMatchRecorder();
    const MatchRecorder& record = *battle->matchRecorder;
    EXPECT_EQ(record.GameMode(), MatchGameMode::NodeUp);
    EXPECT_EQ(record.Score, 42);
    EXPECT_EQ(record.PerfectCount, 2);
    EXPECT_EQ(record.GoodCount, 1);
    EXPECT_EQ(record.CoolCount, 0);
    EXPECT_EQ(record.MissCount, 1);
    EXPECT_FLOAT_EQ(record.Accuracy, 68.75f);
    EXPECT_EQ(record.Rating, 37);
    EXPECT_EQ(record.ClearWeek, level->IsClearWeek()) << "its only song clears the week";
    EXPECT_TRUE(record.ClearWeek);
    EXPECT_FALSE(record.TryWeek);
    // A default time_point is the clock's epoch, so anything later means the date was set.
    EXPECT_GT(record.Date, std::chrono::system_clock::time_point{}) << "stamped";
    EXPECT_TRUE(record.Passed);
}

TEST_F(RecordTest, SongEndsReachTheHandlerOnceWithTheirRecord) {
    struct Case {
        const char* name;
        // A member pointer lets one loop body run both ways a song can end.
        void (GameController::*post)();
        bool passed;
    };
    const Case cases[] = {
        {"finished", &GameController::RecordAndPushFinishedGame, true},
        {"lost", &GameController::PushGameOverActivity, false},
    };
    GameActivityCenter* bus = GameActivityCenter::GetOrCreate();
    SongEndHandler handler;
    // The bus is given the address of a local, so the handler has to live through all the frames
    // below.
    bus->Register(&handler);
    for (const Case& c : cases) {
        handler.received.clear();
        // A new record for each case, so the Passed flag and score of the first cannot show up in
        // the second.
        battle->matchRecorder = battle->CreateMatchRecorder("judge-song", 1, "week-1", DifficultMode::normal);
        // Set on the battle alone: the 9 found in the record later shows that the push fills the
        // record before it is handed over.
        battle->score = 9;
        eng::LogCapture log;
        (battle->*c.post)();
        EXPECT_TRUE(handler.received.empty()) << c.name << ": delivered at the next dispatch, not in the push";
        Frame();
        // The second frame is there to catch a repeat: an activity delivered twice would make the
        // count 2.
        Frame();
        ASSERT_EQ(handler.received.size(), 1u) << c.name;
        // The condition has to be a view of the record; the ASSERT below stops before a failed
        // cast is dereferenced.
        auto view = std::dynamic_pointer_cast<MatchRecordView>(handler.received.front()->Condition());
        ASSERT_TRUE(view) << c.name;
        // Compares pointers: the handler sees the battle's own record, not a copy.
        EXPECT_EQ(view->Recorder, battle->matchRecorder) << c.name;
        EXPECT_EQ(view->Recorder->Score, 9) << c.name;
        EXPECT_EQ(view->Recorder->Passed, c.passed) << c.name;
        if (c.passed) {
            // No note has passed in this play, which is why the logged accuracy is 100.
            EXPECT_TRUE(log.Contains("PushFinishedGameActivity: accuracy: 100, miss 0"));
        }
    }
    handler.Dispose();
}

}  // namespace
}  // namespace bb::test
