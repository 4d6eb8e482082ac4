// Whole songs played headless: every player note touched at its moment, or nothing touched.
#include "game/battle/BattleTestSupport.h"

#include "game/progression/GameFinishedActivity.h"
#include "game/progression/GameOverActivity.h"

namespace bb::test {
namespace {

class WholeSongTest : public BattleTest, public ::testing::WithParamInterface<bool> {};

// Eleven player notes, each judged PERFECT: a tap scores combo + 4 (bonus combo + 3 - 1, normal
// difficulty 1, plus 1); the hold (5 units) is followed until its far end is half a note from
// the line, 4.2 units: ceil(4.2 / 1.6) = 3, plus its bonus 7 at combo 5 and the difficulty.
constexpr int kBasicPerfectScore = 5 + 6 + 7 + 8 + 11 + 10 + 11 + 12 + 13 + 14 + 15;

TEST_P(WholeSongTest, ExactTouchesOnEveryNoteEndPassedWithFullAccuracy) {
    const bool useKeys = GetParam();
    StartSong("battle-basic");
    RunToMusicStart();
    Play(ExactSteps(kBasicPlayerNotes), useKeys, [this] { return SongOver(); });

    ASSERT_EQ(battle->gameState, GameState::PRE_GAME_OVER);
    EXPECT_EQ(battle->perfectCount, static_cast<int>(kBasicPlayerNotes.size()));
    EXPECT_EQ(battle->missCount, 0);
    EXPECT_EQ(battle->goodCount + battle->coolCount + battle->badCount, 0);
    EXPECT_FLOAT_EQ(battle->GetAccuracy(), 100.f);
    EXPECT_EQ(battle->combo, static_cast<int>(kBasicPlayerNotes.size()));
    EXPECT_EQ(battle->score, kBasicPerfectScore);

    auto finished = PendingActivity<GameFinishedActivity>();
    ASSERT_TRUE(finished) << "a finished story song posts its record";
    ASSERT_TRUE(battle->matchRecorder);
    EXPECT_TRUE(battle->matchRecorder->Passed);
    EXPECT_FLOAT_EQ(battle->matchRecorder->Accuracy, 100.f);
    EXPECT_EQ(battle->matchRecorder->Score, kBasicPerfectScore);
    EXPECT_FALSE(PendingActivity<GameOverActivity>());
}

INSTANTIATE_TEST_SUITE_P(Input, WholeSongTest, ::testing::Values(false, true),
                         [](const auto& tp) { return tp.param ? std::string("LaneKeys") : std::string("Touches"); });

}  // namespace
}  // namespace bb::test
