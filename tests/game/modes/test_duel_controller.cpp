// The duel's controller on its two highways: who is credited for what, and each half's
// geometry.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/state/scene/SceneNames.h"
#include "game/modes/DuelFixture.h"

namespace bb::test {
namespace {

using DuelTest = DuelFixture;

// Seating x half x a hit or a wrong press: the press is made anywhere on the half (not on the
// line), and only the player of that half moves.
TEST_F(DuelTest, HitsAndWrongPressesAreCreditedToThePlayerOfTheirHalf) {
    // The credit rule the table spells out is one comparison: the second player owns a half
    // exactly when upper == selectPlayer1. With player 1 on the opponent's side (selectPlayer1
    // false), the lower half is therefore the second player's.
    MakeLevel();
    struct Case {
        bool selectPlayer1, upper, hit;
        bool secondPlayerCredited;
    };
    const Case cases[] = {
        {true, false, true, false},  {true, true, true, true},   {true, false, false, false},
        {true, true, false, true},   {false, false, true, true}, {false, true, true, false},
        {false, false, false, true}, {false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player 1 sings the " << (c.selectPlayer1 ? "player" : "opponent")
                                        << ", " << (c.upper ? "upper" : "lower") << " half, "
                                        << (c.hit ? "hit" : "wrong press"));
        level->isSelectPlayer1 = c.selectPlayer1;
        // The expectations below are absolute counts, so each case needs a match whose counters
        // start from zero.
        SetMatch(20, 20);
        if (c.hit) {
            // The note sits exactly on its line while the press lands away from it. PERFECT is
            // therefore earned by the note's distance to the line, not the finger's.
            ASSERT_TRUE(SpawnOn(c.upper, 1, 0.f, AppConstants::NOTE_SIZE, /*opponent=*/c.upper == c.selectPlayer1));
        }
        // Halfway between the split line and the half's own tap line.
        PressAt(1, c.upper ? 2.f : -2.f);
        ITwoDuelerPlayerStats& credited = c.secondPlayerCredited ? Second() : First();
        ITwoDuelerPlayerStats& other = c.secondPlayerCredited ? First() : Second();
        if (c.hit) {
            EXPECT_EQ(credited.Hits(), 1);
            EXPECT_EQ(credited.Perfect(), 1);
            EXPECT_EQ(credited.Misses(), 0);
        } else {
            EXPECT_EQ(credited.Misses(), 1);
            // A wrong press adds a miss and also takes back a hit unit, so a player who has hit
            // nothing yet goes to -1.
            EXPECT_EQ(credited.Hits(), -1);
        }
        EXPECT_EQ(other.Hits(), 0);
        EXPECT_EQ(other.Misses(), 0);
        // All eight cases use lane 1, so a note left over from one case could be hit by the next
        // case's wrong press.
        battle->ResetBoard(false);
    }
}

TEST_F(DuelTest, ThePressAtTheSplitLineIsTheUpperHalfsAndALaneOutsideTheAnchorsIsIgnored) {
    MakeLevel();
    // The upper note is still 0.3 short of its line while the lower one is exactly on its own.
    // Choosing by closeness would return the lower note, so finding the upper one shows that the
    // press's y picks the half.
    BoxBase* upper = SpawnOn(true, 2, 0.3f);
    BoxBase* lower = SpawnOn(false, 2, 0.f);
    const std::vector<BoxBase*>& found = duel->getBoxTouched({kLaneX[2], 0.f, 0.f}, false, false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(), upper) << "y = 0 is the upper half";
    EXPECT_NE(found.front(), lower);

    duel->CheckMissPress({kLaneX[0], 0.f}, {});
    EXPECT_EQ(Second().Misses(), 1) << "with player 1 below, the upper half is the second player's";
    EXPECT_EQ(First().Misses(), 0);

    // Only defaulBoxPos is emptied, not defaulBoxPos2, yet the press at y = 2 must be ignored as
    // well. The second player's count stays at the 1 from the earlier press.
    for (auto& anchor : battle->defaulBoxPos) anchor = nullptr;
    duel->CheckMissPress({kLaneX[0], -2.f}, {});
    duel->CheckMissPress({kLaneX[0], 2.f}, {});
    EXPECT_EQ(First().Misses(), 0);
    EXPECT_EQ(Second().Misses(), 1);
}

TEST_F(DuelTest, APressAfterTheHalfsOwnNoteHasPassedCountsNoMissAndThePassedNoteChangesNothing) {
    MakeLevel();
    // A tap counts as passed from 2.3 units beyond its line (0.8 + 1.5), so 3 units is clearly
    // over.
    SpawnOn(false, 0, -3.f);  // well past the lower line, untouched
    Frame();                  // the notes' checks: its pass is seen
    EXPECT_EQ(First().Hits(), 0);
    EXPECT_EQ(First().Misses(), 0);
    // The press is in lane 3 while the passed note was in lane 0: one passed note excuses a wrong
    // press in another lane of its half.
    PressAt(3, -2.f);
    EXPECT_EQ(First().Misses(), 0) << "a late press belongs to the passed note";
    PressAt(3, 2.f);
    EXPECT_EQ(Second().Misses(), 1) << "the other half has nothing passed";
    // Ten points a unit: 60 against 40.
    EXPECT_FLOAT_EQ(duel->match->GetFirstPlayerHealth(), 0.6f);
}

TEST_F(DuelTest, OpponentNotesAreRealNotesAndNothingPlaysItself) {
    MakeLevel();
    // The note starts 0.2 past its line, so anything that played opponent notes by itself would
    // have had its moment within the next three frames. It is also still inside the 0.5 PERFECT
    // window.
    BoxBase* upper = SpawnOn(true, 0, -0.2f, AppConstants::NOTE_SIZE, /*opponent=*/true);
    Frame(3);
    EXPECT_FALSE(upper->isTouched) << "the opponent's note waits for its player";
    PressAt(0, 3.f);
    EXPECT_TRUE(upper->isTouched);
    EXPECT_EQ(Second().Hits(), 1);
}

// Each half's lines and tests, with the note `before` units short of its own line.
TEST_F(DuelTest, EachHalfHasItsOwnLineAndItsTestsLookItsWay) {
    struct Case {
        // A negative value means the note is already past its line. The length still trailing
        // behind is size - 0.8, so a 1.6 tap is passed beyond 2.3 (2.2 is not, 2.4 is) and a 4.8
        // hold beyond 5.5 (5.4 is not, 5.6 is).
        float before, size;
        // atLine is one-sided while the rating uses the distance either way: at 0.3 short a press
        // is already PERFECT, though the note has not reached the line.
        bool atLine, passed;
        TouchState rating;
    };
    // Judge window 1: PERFECT within 0.5, GOOD 0.75, COOL 0.9; a tap passes 0.8 + 1.5 past the
    // line, a 4.8 hold 4.0 + 1.5.
    const Case cases[] = {
        {0.3f, 1.6f, false, false, TouchState::PERFECT}, {0.f, 1.6f, true, false, TouchState::PERFECT},
        {-0.6f, 1.6f, true, false, TouchState::GOOD},    {-0.85f, 1.6f, true, false, TouchState::COOL},
        {-1.f, 1.6f, true, false, TouchState::BAD},      {-2.2f, 1.6f, true, false, TouchState::BAD},
        {-2.4f, 1.6f, true, true, TouchState::BAD},      {-5.4f, 4.8f, true, false, TouchState::BAD},
        {-5.6f, 4.8f, true, true, TouchState::BAD},
    };
    for (bool upper : {false, true}) {
        EXPECT_FLOAT_EQ(battle->PerfectLineY(upper), LineOf(upper));
        // Addresses are compared, so a copy holding equal anchors would not pass.
        EXPECT_EQ(&duel->GetDefaultBoxPos(upper), upper ? &duel->defaulBoxPos2 : &duel->defaulBoxPos);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (upper ? "upper" : "lower") << " half, " << c.before
                                            << " before the line, size " << c.size);
            BoxBase* box = SpawnOn(upper, 1, c.before, c.size);
            ASSERT_TRUE(box);
            // The two containers scroll in opposite directions, so a note under the wrong parent
            // would travel away from its own line.
            EXPECT_EQ(box->transform().parent(), &battle->GetBoxsContainer(upper)->transform());
            EXPECT_EQ(duel->IsBoxPassTouchArea(box), c.passed);
            EXPECT_EQ(duel->GetTouchRating(box), c.rating);
            EXPECT_EQ(duel->IsBoxOverLine(box, 0.f), c.atLine);
            EXPECT_EQ(duel->isTriggerPerfect(box), c.atLine);
            // Read after the isTriggerPerfect call above: the flag on the note has to agree with
            // the answer the controller just gave.
            EXPECT_EQ(box->isTriggerPerfect, c.atLine);
            battle->ResetBoard(false);
        }
    }
}

TEST_F(DuelTest, NotesLeaveAtTheirOwnFarEndAndTheTwoContainersMoveApart) {
    // Counted from the half's own line, -(7 - kDuelLine) puts the head 7 units from the split
    // line. Adding 1 leaves it at 6, where neither the entering nor the leaving check may fire
    // yet.
    BoxBase* lower = SpawnOn(false, 0, -(7.f - kDuelLine) + 1.f);   // head 1 above the bottom line
    BoxBase* upper = SpawnOn(true, 0, -(7.f - kDuelLine) + 1.f);    // head 1 below the far line
    EXPECT_FALSE(duel->isTriggerExitBottom1(lower));
    EXPECT_FALSE(duel->isTriggerExitBottom1(upper));
    EXPECT_FALSE(duel->isTriggerEnterBottom1(lower));
    EXPECT_FALSE(duel->isTriggerEnterBottom1(upper));
    battle->ResetBoard(false);
    lower = SpawnOn(false, 0, -(7.f - kDuelLine) - 1.7f);  // the whole body past
    upper = SpawnOn(true, 0, -(7.f - kDuelLine) - 1.7f);
    EXPECT_TRUE(duel->isTriggerExitBottom1(lower));
    EXPECT_TRUE(duel->isTriggerExitBottom1(upper));

    // The moving time is set by hand, so one second of travel is exactly boxSpeed, with no frame
    // timing involved: down for the lower container, up for the upper.
    battle->movingTime = 1.f;
    duel->MoveBoxsContainer();
    EXPECT_FLOAT_EQ(battle->boxsContainer->transform().localPosition().y, -battle->boxSpeed);
    EXPECT_FLOAT_EQ(duel->boxsContainer2->transform().localPosition().y, battle->boxSpeed);
    battle->ResetBoard(false);
    // The reset has to bring the second container back as well, or notes placed afterwards would
    // start out shifted by the old travel.
    EXPECT_FLOAT_EQ(duel->boxsContainer2->transform().localPosition().y, 0.f);
}

TEST_F(DuelTest, AHoldCreditsTheUnitsItWasHeldForNeverPastItsLength) {
    MakeLevel();
    // A hold earns its units while it runs on under the finger, so the notes have to move in this
    // test.
    driver->scroll = true;
    // 4.8 long: three units. Its head at the lower line.
    BoxBase* hold = SpawnOn(false, 2, 0.f, 4.8f);
    Touch(1, eng::TouchPhase::Began, kLaneX[2], -3.f);
    Frame();
    EXPECT_TRUE(hold->isTouched);
    EXPECT_EQ(First().Hits(), 0) << "the head counts its rating; the units come with the hold";
    EXPECT_EQ(First().Perfect(), 1);
    // The limit of 120 frames turns a hold that never ends into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 120 && !hold->IsTouchEnd(); ++i) Frame();
    ASSERT_TRUE(hold->IsTouchEnd());
    EXPECT_EQ(First().Hits(), 3);
    EXPECT_EQ(Second().Hits(), 0);
    // Lifting the finger after the hold has ended must not credit it again: the count stays at 3.
    Touch(1, eng::TouchPhase::Ended, kLaneX[2], -3.f);
    Frame();
    EXPECT_EQ(First().Hits(), 3);

    // Let go after about one unit of the upper half's hold: one unit, for the player above.
    BoxBase* early = SpawnOn(true, 1, 0.f, 4.8f);
    Touch(2, eng::TouchPhase::Began, kLaneX[1], 3.f);
    Frame();
    ASSERT_TRUE(early->isTouched);
    // Release comes well before the tail, so only the part already held is paid: 1 unit of the 3,
    // while the head's PERFECT stays counted.
    Frame(16);
    Touch(2, eng::TouchPhase::Ended, kLaneX[1], 3.f);
    Frame();
    ASSERT_TRUE(early->IsTouchEnd());
    EXPECT_EQ(Second().Hits(), 1);
    EXPECT_EQ(Second().Perfect(), 1);
    EXPECT_EQ(First().Hits(), 3);
}

TEST_F(DuelTest, SeatsNameThePlayersAndTheDuelLeavesForItsSongList) {
    MakeLevel();
    // The first player is whoever sings the player's side, so the numbers swap with the seat. They
    // are static functions that follow the level's current choice at each call, with no match
    // needed.
    level->isSelectPlayer1 = true;
    EXPECT_EQ(TwoDuelerGameController::GetFirstPlayerNumber(), "1");
    EXPECT_EQ(TwoDuelerGameController::GetSecondPlayerNumber(), "2");
    level->isSelectPlayer1 = false;
    EXPECT_EQ(TwoDuelerGameController::GetFirstPlayerNumber(), "2");
    EXPECT_EQ(TwoDuelerGameController::GetSecondPlayerNumber(), "1");

    bool loadedList = false;
    world.RegisterScene(SceneNames::SCENE_LEVEL_SELECT_TWO_DUELER, [&] { loadedList = true; });
    // Set to true beforehand so that the final check can see the way home clear it.
    level->isModeTwoDueler = true;
    driver->StartRoutine(duel->GoToHomeCor());
    // 30 frames are half a second, short of the wait; the 60 that follow bring the total to 90, a
    // second and a half, which is past it.
    world.RunFrames(30);
    EXPECT_FALSE(loadedList) << "a second's wait first";
    world.RunFrames(60);
    EXPECT_TRUE(loadedList);
    ASSERT_TRUE(LevelController::ins);
    EXPECT_FALSE(LevelController::ins->isModeTwoDueler) << "the next song from another list is no duel";
}

}  // namespace
}  // namespace bb::test
