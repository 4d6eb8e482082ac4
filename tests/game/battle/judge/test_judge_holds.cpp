// Hold notes under a finger: held to the end, let go early, slid off, and the opponent's holds
// that play themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/JudgeFixture.h"
#include "game/battle/props/TouchEffect.h"

namespace bb::test {
namespace {

using eng::TouchPhase;

class JudgeHoldTest : public JudgeFixture {
protected:
    void SetUp() override {
        JudgeFixture::SetUp();
        MakeLevel();  // normal difficulty, no boosts
        driver->scroll = true;
    }

    // Frames until the note is no longer held (or the limit).
    int HoldUntilEnded(BoxBase* box, int limit = 240) {
        int frames = 0;
        while (!box->IsTouchEnd() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // Bonus of a PERFECT first hit at combo 1, plus normal difficulty.
    static constexpr int kPerfectAtFirstHit = 1 + 3 - 1;
    static constexpr int kNormal = 1;
};

TEST_F(JudgeHoldTest, HeldToTheEndScoresItsWholeLengthAndHeals) {
    // 4.8 units: three note lengths. The finger's search lets go once less than half a note
    // of the hold is left above the line, so the held distance ends just under 4.0.
    BoxBase* hold = Spawn(1, 0.f, 4.8f);
    ASSERT_TRUE(hold->IsLongNote());
    const float before = health->currentHealth;
    TouchLane(1, TouchPhase::Began, 1);
    Frame();
    ASSERT_TRUE(hold->isTouched);
    EXPECT_TRUE(hold->canTouchLong);
    EXPECT_EQ(hold->GetBoxState(), TouchState::PERFECT);
    EXPECT_EQ(battle->score, 0) << "a hold scores when it ends";

    HoldUntilEnded(hold);
    ASSERT_TRUE(hold->IsTouchEnd());
    EXPECT_GT(hold->maxHoldDistance, 3.2f);
    EXPECT_LE(hold->maxHoldDistance, 4.8f);
    EXPECT_EQ(battle->score, 3 + kPerfectAtFirstHit + kNormal);
    // +1 for the first hit, +ceil(4 / 3.2) - 1 = 1 for the length held.
    EXPECT_FLOAT_EQ(health->currentHealth, before + 2.f);
    EXPECT_EQ(battle->missCount, 0);
    TouchLane(1, TouchPhase::Ended, 1);
    Frame(90);
    EXPECT_EQ(battle->missCount, 0);
}

// The finger lifts while the battle is not taking touches (a pause, a panel): when play goes
// on with no finger down, the hold it left ends there and stops pressing its lane.
TEST_F(JudgeHoldTest, AHoldWhoseLiftCameOutsidePlayEndsWhenPlayGoesOn) {
    BoxBase* hold = Spawn(2, 0.f, 8.f);
    TouchLane(1, TouchPhase::Began, 2);
    Frame(5);
    ASSERT_TRUE(hold->isTouched);
    battle->gameState = GameState::PAUSE;
    TouchLane(1, TouchPhase::Ended, 2);
    Frame(3);
    ASSERT_FALSE(hold->IsTouchEnd()) << "nothing looks at touches outside play";
    battle->gameState = GameState::PLAYING;
    Frame();
    EXPECT_TRUE(hold->IsTouchEnd()) << "the hold stayed held without a finger";
    EXPECT_TRUE(battle->touchedBoxes.empty());
    EXPECT_EQ(battle->missCount, 0);
}

TEST_F(JudgeHoldTest, ReleasedEarlyScoresWhatWasHeldAndLeavesWithoutAMiss) {
    BoxBase* hold = Spawn(2, 0.f, 8.f);
    TouchLane(1, TouchPhase::Began, 2);
    Frame(10);  // about 1 unit held at the base speed
    TouchLane(1, TouchPhase::Ended, 2);
    Frame();
    ASSERT_TRUE(hold->IsTouchEnd());
    const float held = hold->maxHoldDistance;
    EXPECT_GT(held, 0.5f);
    EXPECT_LT(held, 1.6f);
    EXPECT_EQ(battle->score, 1 + kPerfectAtFirstHit + kNormal);

    // The rest of it scrolls past the line and off the highway: nothing more is scored or missed.
    Frame(240);
    EXPECT_EQ(battle->score, 1 + kPerfectAtFirstHit + kNormal);
    EXPECT_EQ(battle->missCount, 0);
    EXPECT_FLOAT_EQ(hold->maxHoldDistance, held);
}

TEST_F(JudgeHoldTest, SlidOffTheLaneEndsTheHoldThere) {
    BoxBase* hold = Spawn(0, 0.f, 8.f);
    TouchLane(1, TouchPhase::Began, 0);
    Frame(10);
    ASSERT_FALSE(hold->IsTouchEnd());
    TouchLane(1, TouchPhase::Moved, 2);  // the finger slides two lanes over
    Frame();
    EXPECT_TRUE(hold->IsTouchEnd());
    const float held = hold->maxHoldDistance;
    EXPECT_LT(held, 1.6f);
    Frame(10);
    EXPECT_FLOAT_EQ(hold->maxHoldDistance, held) << "an ended hold follows nothing";
    EXPECT_TRUE(battle->touchedBoxes.empty());
}

TEST_F(JudgeHoldTest, FingerSlidingAlongTheLaneKeepsHolding) {
    BoxBase* hold = Spawn(3, 0.f, 8.f);
    TouchLane(1, TouchPhase::Began, 3);
    Frame();
    Touch(1, TouchPhase::Moved, kLaneX[3] + 0.3f, kLineY - 0.5f);
    Frame(10);
    EXPECT_FALSE(hold->IsTouchEnd());
    EXPECT_GT(hold->maxHoldDistance, 0.5f);
}

TEST_F(JudgeHoldTest, OpponentHoldPlaysItselfAndNeverMisses) {
    BoxBase* hold = Spawn(1, 0.5f, 4.8f, true);
    const float before = health->currentHealth;
    Frame(200);
    EXPECT_TRUE(hold->isTouched);
    EXPECT_TRUE(hold->IsTouchEnd());
    EXPECT_GT(hold->maxHoldDistance, 4.f);
    EXPECT_EQ(battle->score, 0) << "the opponent's notes score nothing";
    EXPECT_EQ(battle->missCount, 0);
    EXPECT_FLOAT_EQ(health->currentHealth, before);
}

TEST_F(JudgeHoldTest, PerfectHoldRepeatsItsHitEffectEveryThreeUnits) {
    struct Case {
        float startShare;  // where the head stands when hit, in windows
        int effects;
    };
    // 9.6 units held to the end (about 8.8): PERFECT shows one at the hit, then past 3 and 6
    // units; a GOOD hold shows none.
    const Case cases[] = {{0.f, 3}, {0.65f, 0}};
    battle->touchEffectTemplate = TouchEffect::MakeTemplate({});
    auto playedSoFar = [this] {
        int played = 0;
        for (auto& [id, pool] : battle->touchEffectPoolHash)
            for (auto* list : {&pool.inUseObjects, &pool.freeObjects})
                for (auto& object : *list)
                    if (object) played += object->GetComponent<TouchEffect>()->playCount;
        return played;
    };
    int lane = 0;
    for (const Case& c : cases) {
        const int before = playedSoFar();
        BoxBase* hold = Spawn(lane, c.startShare * battle->GetJudgeWindow() + 0.1f, 9.6f);
        TouchLane(1, TouchPhase::Began, lane);
        Frame();
        HoldUntilEnded(hold);
        EXPECT_EQ(playedSoFar() - before, c.effects) << "head at " << c.startShare << " windows";
        TouchLane(1, TouchPhase::Ended, lane);
        Frame();
        ++lane;
    }
}

TEST_F(JudgeHoldTest, LinkedHoldsUnderOneFingerAreHeldTogether) {
    BoxBase* outer = Spawn(0, 0.f, 8.f);
    BoxBase* inner = Spawn(1, 0.f, 8.f);
    outer->relationshipBox = inner;
    inner->relationshipBox = outer;
    TouchLane(1, TouchPhase::Began, 0);
    Frame(20);
    EXPECT_FALSE(outer->IsTouchEnd());
    EXPECT_FALSE(inner->IsTouchEnd()) << "the partner is followed, not let go";
    EXPECT_NEAR(inner->maxHoldDistance, outer->maxHoldDistance, 1e-3f);
    TouchLane(1, TouchPhase::Ended, 0);
    Frame();
    EXPECT_TRUE(outer->IsTouchEnd());
    EXPECT_TRUE(inner->IsTouchEnd());
}

TEST_F(JudgeHoldTest, NoSplashWhenThePlayerTurnedThemOff) {
    battle->touchEffectTemplate = TouchEffect::MakeTemplate({});
    eng::Prefs::SetInt("is_show_note_splash", 0);
    Spawn(2, 0.1f);
    Tap(2);
    EXPECT_EQ(battle->perfectCount, 1);
    EXPECT_TRUE(battle->touchEffectPoolHash.empty());
    eng::Prefs::SetInt("is_show_note_splash", 1);
    Spawn(3, 0.1f);
    Tap(3);
    ASSERT_EQ(battle->touchEffectPoolHash.size(), 1u);
    EXPECT_EQ(battle->touchEffectPoolHash.begin()->first, "default");
}

}  // namespace
}  // namespace bb::test
