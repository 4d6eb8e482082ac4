// Score, combo and the judgement text of hits, through real touches.
#include <gtest/gtest.h>

#include <string>

#include "game/battle/JudgeFixture.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/labels/TextScoreBonusEffect.h"
#include "game/screens/SettingController.h"

namespace bb::test {
namespace {

using eng::TouchPhase;

class ScorePointsTest : public JudgeFixture {
protected:
    // Every test here gets a level, because the points depend on its difficulty and its slow-down
    // boost.
    void SetUp() override {
        JudgeFixture::SetUp();
        MakeLevel();
    }
};

// PERFECT pays the combo plus 2: 3 at combo 1, 12 at combo 10. The other ratings are tried at
// combo 10 too and stay at 2, 1 and 0.
TEST_F(ScorePointsTest, BonusOfEachRating) {
    struct Case {
        TouchState state;
        int combo;
        int bonus;
    };
    const Case cases[] = {
        {TouchState::PERFECT, 1, 3}, {TouchState::PERFECT, 10, 12}, {TouchState::GOOD, 10, 2},
        {TouchState::COOL, 10, 1},   {TouchState::BAD, 10, 0},
    };
    for (const Case& c : cases) {
        battle->combo = c.combo;
        EXPECT_EQ(battle->GetScoreTouchedBonus(c.state), c.bonus) << ToString(c.state) << " at combo " << c.combo;
    }
}

// Points are the rating's bonus plus 1 on easy, 2 on normal and 3 on hard. Perfect at combo 10 on
// normal gives 12 + 2 = 14, good on hard 2 + 3 = 5, and a bad hit on normal still earns its 2.
TEST_F(ScorePointsTest, TapsScoreByRatingComboDifficultyAndBoost) {
    struct Case {
        const char* name;
        float share;  // where the note stands at the touch, in windows
        // The hit joins the combo before its bonus is worked out, so 9 here is paid as combo 10.
        int comboBefore;
        DifficultMode difficulty;
        bool slowDown;
        int points;
    };
    const Case cases[] = {
        {"perfect at combo 10, normal", 0.f, 9, DifficultMode::normal, false, 14},
        {"perfect at combo 1, easy", 0.f, 0, DifficultMode::easy, false, 4},
        {"good on hard", 0.6f, 9, DifficultMode::hard, false, 5},
        {"cool on normal", -0.8f, 9, DifficultMode::normal, false, 3},
        {"bad on normal", 1.2f, 9, DifficultMode::normal, false, 2},
        {"perfect slowed down", 0.f, 9, DifficultMode::normal, true, 11},  // 14 x 0.8, cut
    };
    int lane = 0;
    for (const Case& c : cases) {
        level->gameDifficultMode = c.difficulty;
        level->isBoostSpeedDown = c.slowDown;
        battle->combo = c.comboBefore;
        // The score runs on through the cases, so each one is measured by its difference.
        const int before = battle->score;
        // Placing the note in shares of the window keeps the expected rating the same if the
        // window's size changes.
        Spawn(lane, c.share * battle->GetJudgeWindow());
        Tap(lane);
        EXPECT_EQ(battle->score - before, c.points) << c.name;
        // The record is compared after every hit: it has to follow the score during the play, not
        // just at its end.
        EXPECT_EQ(battle->matchRecorder->Score, battle->score) << c.name;
        EXPECT_EQ(battle->combo, c.comboBefore + 1) << c.name;
        // Each tap goes to another lane than the one before, so neighbouring cases do not meet in
        // one lane.
        lane = (lane + 1) % 4;
    }
}

TEST_F(ScorePointsTest, MissEndsTheComboABadHitDoesNot) {
    Spawn(0, 0.f);
    Tap(0);
    // Beyond one window but still touchable: this is judged BAD, not missed.
    Spawn(1, 1.2f * battle->GetJudgeWindow());
    Tap(1);
    EXPECT_EQ(battle->badCount, 1);
    EXPECT_EQ(battle->combo, 2) << "BAD still counts in the combo";
    Spawn(2, -3.f);  // passed: missed by its own step
    Frame();
    EXPECT_EQ(battle->combo, 0);
    Spawn(3, 0.f);
    Tap(3);
    EXPECT_EQ(battle->combo, 1);
}

TEST_F(ScorePointsTest, HitCountersReachTheRecord) {
    // The two 0.8 shares lie on opposite sides of the line and both count as COOL, so the rating
    // goes by distance, not direction.
    const float w = battle->GetJudgeWindow();
    const float shares[] = {0.f, 0.1f, 0.6f, -0.8f, 0.8f};  // 2 PERFECT, 1 GOOD, 2 COOL
    int lane = 0;
    for (float share : shares) {
        Spawn(lane, share * w);
        Tap(lane);
        lane = (lane + 1) % 4;
    }
    // Nothing has filled the record from the battle here; its counts come from the hits
    // themselves.
    const MatchRecorder& record = *battle->matchRecorder;
    EXPECT_EQ(record.PerfectCount, 2);
    EXPECT_EQ(record.GoodCount, 1);
    EXPECT_EQ(record.CoolCount, 2);
    EXPECT_EQ(battle->perfectCount + battle->goodCount + battle->coolCount, 5);
}

// With noteStartTime 1 the note is due at 1.225 s. A hit at 1.237345 s is 12.345 ms late and shows
// 12.34ms; one at 1.2125 s shows -12.5ms, with no trailing zero.
TEST_F(ScorePointsTest, JudgementTextShowsTheComboAndTheTimingError) {
    struct Case {
        float musicTime;  // when the note, due at 1.225 s, is hit
        const char* timing;
    };
    // Milliseconds cut towards zero to two decimals: 12.345 ms late, 12.5 ms early.
    const Case cases[] = {{1.237345f, "12.34ms"}, {1.2125f, "-12.5ms"}, {1.225f, "0ms"}};
    int lane = 0;
    for (const Case& c : cases) {
        clock.time = c.musicTime;
        // The note stands on the line in each case, so the rating is PERFECT throughout, while the
        // timing text follows noteStartTime and the clock.
        BoxBase* box = Spawn(lane, 0.f);
        box->noteStartTime = 1.f;
        Tap(lane);
        // Checked before back(), which is undefined on an empty list.
        ASSERT_FALSE(battle->textTouchEffPool.inUseObjects.empty());
        const auto* text = battle->textTouchEffPool.inUseObjects.back()->GetComponent<TextScoreBonusEffect>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->mainText, c.timing) << c.musicTime;
        EXPECT_EQ(text->comboText, std::to_string(battle->combo));
        EXPECT_EQ(text->state, TouchState::PERFECT);
        ++lane;
    }
}

// The 50 ms move the due time from 1.225 to 1.275 s, so a hit at 1.287345 s is again 12.345 ms
// late. Without the delay the text would read 62.34ms.
TEST_F(ScorePointsTest, TimingTextAllowsForThePlayersNoteDelay) {
    eng::Prefs::SetFloat("timeNoteDelay", 50.f);  // the player moved the notes 50 ms later
    clock.time = 1.287345f;
    BoxBase* box = Spawn(0, 0.f);
    box->noteStartTime = 1.f;
    Tap(0);
    const auto* text = battle->textTouchEffPool.inUseObjects.back()->GetComponent<TextScoreBonusEffect>();
    EXPECT_EQ(text->mainText, "12.34ms");
}

// The notes of a play keep the delay they were placed with; so does the timing text of their
// hits when the setting moves during the play.
TEST_F(ScorePointsTest, TimingTextUsesTheDelayThePlaysNotesWerePlacedWith) {
    SettingController::setTimeNoteDelay(50.f);
    battle->ResetGame();  // a play starts: the highway takes the player's settings
    // Changed after the reset on purpose: a text that read the setting at the time of the hit
    // would show 62.34ms instead.
    SettingController::setTimeNoteDelay(0.f);
    clock.time = 1.287345f;
    BoxBase* box = Spawn(0, 0.f);
    box->noteStartTime = 1.f;
    Tap(0);
    const auto* text = battle->textTouchEffPool.inUseObjects.back()->GetComponent<TextScoreBonusEffect>();
    EXPECT_EQ(text->mainText, "12.34ms") << "50 ms later than the chart, as the note stood";
}

// A second hit while the first text still fades takes its place: one text on screen, one
// object, reused again once it has faded.
TEST_F(ScorePointsTest, JudgementTextsReplaceOneAnotherAndAreReusedOnceFaded) {
    Spawn(0, 0.f);
    Tap(0);
    Spawn(1, 0.f);
    Tap(1);
    ASSERT_EQ(battle->textTouchEffPool.inUseObjects.size(), 1u) << "two texts stacked";
    const auto* shown = battle->textTouchEffPool.inUseObjects.back()->GetComponent<TextScoreBonusEffect>();
    EXPECT_EQ(shown->comboText, "2") << "the latest judgement is the one shown";
    EXPECT_EQ(battle->textTouchEffPool.freeObjects.size(), 0u) << "the second hit made a second text";
    // Long enough for the text to fade and leave the in-use list.
    Frame(90);
    EXPECT_TRUE(battle->textTouchEffPool.inUseObjects.empty());
    Spawn(2, 0.f);
    Tap(2);
    // Counts both lists, since the one object may be in either; a total of 2 would mean the faded
    // text was not taken up again.
    EXPECT_EQ(battle->textTouchEffPool.inUseObjects.size() + battle->textTouchEffPool.freeObjects.size(), 1u)
        << "no further object made";
}

// Called directly, without a touch: the battle's count and combo go up, but the record's count
// does not, unlike for a tapped note.
TEST_F(ScorePointsTest, RatingDecidedElsewhereCountsWithoutTheRecord) {
    battle->PlayBoxTouchedEffectTextByState(TouchState::GOOD);
    EXPECT_EQ(battle->goodCount, 1);
    EXPECT_EQ(battle->combo, 1);
    EXPECT_EQ(battle->matchRecorder->GoodCount, 0);
}

TEST_F(ScorePointsTest, ScoreLineFollowsEveryChange) {
    auto* hud = eng::GameObject::Create("HUD")->AddComponent<GameUI>();
    battle->gameUI = hud;
    // The first call checks nothing by itself; together the two show that points add up, 7 + 5 =
    // 12, in the battle and in the record alike.
    battle->AddScore(7);
    battle->AddScore(5);
    EXPECT_EQ(battle->score, 12);
    EXPECT_EQ(battle->matchRecorder->Score, 12);
    EXPECT_FLOAT_EQ(battle->GetSpeedRate(), 1.f);
    // The rate is the note speed over the base speed, so twice the base gives 2.
    SetSpeed(2.f * AppConstants::BASE_NOTE_SPEED);
    EXPECT_FLOAT_EQ(battle->GetSpeedRate(), 2.f);
}

}  // namespace
}  // namespace bb::test
