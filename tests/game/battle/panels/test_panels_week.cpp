// A story week played song after song to its week-clear panel: the week's score shown holds
// every song of the week, the last one too, and each score reaches the totals once.
#include "game/battle/PanelsTestSupport.h"

#include "game/state/common/StringUtils.h"

namespace bb::test {
namespace {

class WeekClearTest : public PanelsTest {};

TEST_F(WeekClearTest, TheLastSongOfAWeekEndsInTheWeeksScoreAndTheNextWeeksSongs) {
    // Two weeks of two songs each, starting at the first song, so the week's total has to be
    // carried from one battle to the next.
    StartCatalogue({{"battle-nobpm", 1, "Sơn ca"}, {"battle-basic", 1, "Bé tư"}, {"battle-dense", 2, "đen đá"},
                    {"battle-edges", 2, "đen đá"}},
                   "battle-nobpm");
    RunToMusicStart();
    Play(ExactSteps(kNoBpmPlayerNotes), false, [this] { return SongOver(); });
    // Kept now, because after the click on Next the battle is replaced by the next song's.
    const int first = battle->score;
    ASSERT_GT(first, 0);
    Click(Result().btnNext);
    ASSERT_TRUE(WaitForNextBattle());
    ASSERT_EQ(battle->songID, "battle-basic");

    RunToMusicStart();
    Play(ExactSteps(kBasicPlayerNotes), false, [this] { return SongOver(); });
    const int last = battle->score;
    ASSERT_GT(last, 0);
    Click(Result().btnNext);
    ASSERT_TRUE(Shown(Ui().gWeekClear)) << "the last song of the week ends in the week-clear panel";
    EXPECT_FALSE(Shown(Ui().gGameResult));
    EXPECT_EQ(level->weekScore, first + last);

    // The panel's texts are read only once it reports itself shown.
    ASSERT_TRUE(TickUntil([this] { return WeekClear().isShown; }));
    // Nothing was played before, so the week's score is also its high score and the same text is
    // expected twice. The names must come out in capitals with their accents, "Bé tư" as "BÉ TƯ".
    const std::string week = StringUtils::getNumberDot(first + last);
    EXPECT_EQ(TextOf(WeekClear().txtResult),
              "BÉ TƯ - NORMAL\nScore:" + week + " - <color=#FBEF73>High score: " + week + "</color>");
    EXPECT_TRUE(Shown(WeekClear().gUnlockWeek));
    EXPECT_EQ(TextOf(WeekClear().txtResult2), "<color=#FBEF73>ĐEN ĐÁ</color>\nbattle-dense - battle-edges");

    Click(Ui().gWeekClear->transform().Find("Box/BtnContinue")->gameObject());
    ASSERT_TRUE(WaitForNextBattle());
    EXPECT_EQ(battle->songID, "battle-dense");
    // With 300 and 200 points the level has 500; counting the last song again on leaving the panel
    // would give 700.
    EXPECT_EQ(level->currentScore, first + last) << "the last song counted once";
    EXPECT_EQ(GameStatic::getHighScore("week-0"), first + last);
    EXPECT_EQ(GameStatic::getHighScore("mode-story"), first + last);
    EXPECT_EQ(GameStatic::getHighScore("battle-basic"), last);
    // Weeks count from 0 here and in the "week-0" key, so 1 is the catalogue's week 2.
    EXPECT_EQ(LevelController::GetCurrentWeekUnlock("", NoteDirection::UP_TO_DOWN), 1);
}

// The last week of the list has nothing to announce.
TEST_F(WeekClearTest, TheLastWeekAnnouncesNoNextWeek) {
    // Starts in the last week, whose only song ends it.
    StartCatalogue({{"battle-basic", 1}, {"battle-nobpm", 2}}, "battle-nobpm");
    RunToMusicStart();
    Play(ExactSteps(kNoBpmPlayerNotes), false, [this] { return SongOver(); });
    PressKey(SDLK_RETURN);
    ASSERT_TRUE(Shown(Ui().gWeekClear));
    ASSERT_TRUE(TickUntil([this] { return WeekClear().isShown; }));
    EXPECT_FALSE(Shown(WeekClear().gUnlockWeek));
    EXPECT_EQ(level->weekScore, battle->score);
}

}  // namespace
}  // namespace bb::test
