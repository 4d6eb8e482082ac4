// What a taken lucky star spares the player (wrong taps, missed notes), how a lost bit of
// health calls for a star, and a tap on the highway taking a star instead of counting as a
// wrong tap.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "game/battle/LuckyFixture.h"

namespace bb::test {
namespace {

using eng::TouchPhase;

// One row drives both tests: WrongTap reads wrongTapLoss and wrongTapMisses, MissedNote reads
// missedNoteLoss. The two shield flags and the seconds count only when star is true, because SetUp
// copies them nowhere else.
struct ShieldCase {
    const char* name;
    bool ghostTapping;
    bool star;  // a star has been taken with these shields and seconds
    bool sparesWrongTaps;
    bool sparesMisses;
    float seconds;
    float wrongTapLoss;  // health a tap on an empty lane costs (the stage's 1, counted twice)
    // Decides the expected combo too: above 0 the combo must fall to 0, otherwise it must stay at
    // 5.
    int wrongTapMisses;
    float missedNoteLoss;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
// messages.
void PrintTo(const ShieldCase& c, std::ostream* os) { *os << c.name; }

class LuckyShieldTest : public LuckyFixture, public ::testing::WithParamInterface<ShieldCase> {
protected:
    void SetUp() override {
        LuckyFixture::SetUp();
        MakeLevel();
        // Lost health can call for a star, so without this the losses under test could bring in
        // one that the row does not ask for.
        NeverStars();
        const ShieldCase& c = GetParam();
        level->isGhostTapping = c.ghostTapping;
        if (c.star) {
            // The shields and the time are filled in before OnActivate, so the star is taken with
            // this row's values.
            stars->itemInfo.isNotLoseHpWhenTouchWrong = c.sparesWrongTaps;
            stars->itemInfo.isNotLoseHPWhenMissNote = c.sparesMisses;
            stars->itemInfo.timeActivating = c.seconds;
            MakeStar()->OnActivate();
        }
        // Set last, so that both tests start from 15 whatever the steps above did. The combo
        // starts above 0 so that a reset can be seen.
        health->SetPlayerHealth(15.f);
        battle->combo = 5;
    }
};

TEST_P(LuckyShieldTest, WrongTap) {
    const ShieldCase& c = GetParam();
    TouchLane(1, TouchPhase::Began, 2);
    Frame();
    EXPECT_FLOAT_EQ(health->currentHealth, 15.f - c.wrongTapLoss);
    EXPECT_EQ(battle->missCount, c.wrongTapMisses);
    // The combo follows the miss count, not the health: the star that spares misses costs 0 health
    // here but still counts 1 miss, so the combo breaks.
    EXPECT_EQ(battle->combo, c.wrongTapMisses > 0 ? 0 : 5);
}

TEST_P(LuckyShieldTest, MissedNote) {
    const ShieldCase& c = GetParam();
    // The offset grows with the judge window, so a wider window still leaves the note late enough
    // to be missed in the first frame.
    BoxBase* missed = Spawn(0, -(0.8f + 1.5f * battle->GetJudgeWindow() + 0.2f));
    Frame();
    // Without a real miss, the zero loss in the row that spares misses would prove nothing.
    ASSERT_TRUE(missed->isTriggerMissed);
    EXPECT_FLOAT_EQ(health->currentHealth, 15.f - c.missedNoteLoss);
    EXPECT_EQ(battle->missCount, 1) << "a spared miss is still a miss";
    EXPECT_EQ(battle->combo, 0);
}

const ShieldCase kShieldCases[] = {
    {"no help", false, false, false, false, 0.f, 2.f, 1, 2.f},
    {"ghost tapping", true, false, false, false, 0.f, 0.f, 0, 2.f},
    {"star sparing wrong taps", false, true, true, false, 8.f, 0.f, 0, 2.f},
    // Wrong taps lose health through the same step as misses.
    {"star sparing misses", false, true, false, true, 8.f, 0.f, 1, 0.f},
    {"star with no shield", false, true, false, false, 8.f, 2.f, 1, 2.f},
    {"star whose time is up", false, true, true, true, 0.f, 2.f, 1, 2.f},
};

INSTANTIATE_TEST_SUITE_P(Table, LuckyShieldTest, ::testing::ValuesIn(kShieldCases), [](const auto& tp) {
    std::string name = tp.param.name;
    // GoogleTest names may hold only letters, digits and underscores, so "no help" becomes
    // "no_help". The cast is needed because isalnum is undefined for negative char values.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

class LuckyCallTest : public LuckyFixture {
protected:
    void SetUp() override {
        LuckyFixture::SetUp();
        MakeLevel();
        // With stars certain to come, a count of 0 below means that none was called for, not that
        // luck withheld it.
        AlwaysStars();
        health->SetPlayerHealth(15.f);
    }
};

TEST_F(LuckyCallTest, LosingHealthCallsForAStar) {
    struct Case {
        const char* name;
        std::function<void()> act;
        int stars;
    };
    const Case cases[] = {
        {"a missed note", [this] { battle->MissNote(1, 1.f); }, 1},
        {"a wrong tap", [this] { battle->MissPressButton(1, false); }, 1},
        {"no loss", [this] { battle->MissNote(1, 0.f); }, 0},
        {"no health lost while notDie is set",
         [this] {
             GameController::notDie = true;
             battle->MissNote(1, 1.f);
         },
         0},
        {"no health lost after a revival",
         [this] {
             battle->unDyingUntil = 100.f;
             battle->MissNote(1, 1.f);
         },
         0},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so each starts from cleared state. If notDie stayed set
        // from the fourth case, the revival case would pass without testing unDyingUntil.
        GameController::notDie = false;
        battle->unDyingUntil = 0.f;
        stars->numberGenerated = 0;
        c.act();
        EXPECT_EQ(stars->numberGenerated, c.stars) << c.name;
        // Ends the stars of this case so that none is active during the next, where a shield could
        // stop the call.
        for (const auto& star : stars->AllLuckyItems) star->End();
    }
}

TEST_F(LuckyCallTest, NoStarComesWhileOneSparesTheLoss) {
    stars->itemInfo.isNotLoseHPWhenMissNote = true;
    MakeStar()->OnActivate();
    // Read after MakeStar, so that whatever making this star adds to the counter is left out.
    const int made = stars->numberGenerated;
    battle->MissNote(1, 1.f);
    EXPECT_EQ(stars->numberGenerated, made);
    EXPECT_FLOAT_EQ(health->currentHealth, 15.f);
}

TEST_F(LuckyCallTest, ATapOnAStarTakesItInsteadOfAWrongTap) {
    struct Case {
        const char* name;
        float starOffset;  // star height above the line
        float touchY;      // world height of the touch
        bool taken;
    };
    const Case cases[] = {
        {"star at the line", 0.f, kLineY, true},
        {"star just reaching the line", 1.9f, kLineY, true},
        // Only the touch's lane matters for the star: it is checked at the line.
        {"touch low on the screen", 0.f, -4.5f, true},
        {"star still far above", 3.f, kLineY, false},
        {"touch in the top half of the screen", 0.f, 1.f, false},
    };
    for (const Case& c : cases) {
        LuckyStarItem* star = MakeStar();
        Frame();
        star->transform().setPosition({kLaneX[2], kLineY + c.starOffset, 0.f});
        battle->missCount = 0;
        health->SetPlayerHealth(15.f);
        // A wrong tap costs health, which would otherwise call for a second star in the middle of
        // the case.
        NeverStars();

        Touch(1, TouchPhase::Began, kLaneX[2], c.touchY);
        Frame();
        EXPECT_EQ(star->IsActivating(), c.taken) << c.name;
        // An untaken star leaves a wrong tap only in the lower half: the star 3 above the line
        // gives 1 miss, while the touch at height 1 gives neither a star nor a miss.
        const bool wrongTap = !c.taken && c.touchY <= 0.f;
        EXPECT_EQ(battle->missCount, wrongTap ? 1 : 0) << c.name;
        if (c.taken) {
            EXPECT_FLOAT_EQ(health->currentHealth, 15.f) << c.name;
            Frame(3);
            EXPECT_LT(battle->listTouchEffect[2]->transform().localPosition().y, 0.f) << c.name << ": the lane dips";
        }
        Touch(1, TouchPhase::Ended, kLaneX[2], c.touchY);
        Frame(20);
        // An untaken star left in lane 2 could be taken by the next case's tap.
        if (!c.taken) star->End();
    }
}

TEST_F(LuckyCallTest, ATapOnANoteAndAStarTakesBoth) {
    LuckyStarItem* star = MakeStar();
    Frame();
    // Star and note share lane 1, both within reach of a single tap, so neither may use up the
    // touch before the other sees it.
    star->transform().setPosition({kLaneX[1], kLineY + 0.5f, 0.f});
    BoxBase* note = Spawn(1, 0.f);
    TouchLane(1, TouchPhase::Began, 1);
    Frame();
    EXPECT_TRUE(note->isTouched);
    EXPECT_TRUE(star->IsActivating());
    EXPECT_EQ(battle->missCount, 0);
}

}  // namespace
}  // namespace bb::test
