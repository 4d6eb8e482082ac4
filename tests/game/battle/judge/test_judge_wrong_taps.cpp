// Taps that hit no note: the wrong tap and what spares it (ghost tapping, a note just missed).
#include <gtest/gtest.h>

#include "game/battle/JudgeFixture.h"

namespace bb::test {
namespace {

using eng::TouchPhase;

class WrongTapTest : public JudgeFixture {
protected:
    void SetUp() override {
        JudgeFixture::SetUp();
        MakeLevel();
    }
};

TEST_F(WrongTapTest, EmptyLaneTapCostsHealthAndCombo) {
    struct Case {
        const char* name;
        bool ghostTapping;
        float healthLost;  // the stage's wrong-tap damage (1) x the loss factor (2)
        int misses;
        int combo;
    };
    const Case cases[] = {{"plain", false, 2.f, 1, 0}, {"ghost tapping", true, 0.f, 0, 5}};
    for (const Case& c : cases) {
        level->isGhostTapping = c.ghostTapping;
        battle->missCount = 0;
        battle->matchRecorder = std::make_shared<MatchRecorder>();
        battle->combo = 5;
        health->SetPlayerHealth(15.f);
        int raised = 0;
        const eng::Subscription sub = battle->onMissOrWrongTapBox.Subscribe([&raised](BoxBase* box) {
            EXPECT_EQ(box, nullptr);
            ++raised;
        });
        battle->listTouchEffect[2]->transform().setLocalPosition({kLaneX[2], 0.f, 0.f});

        TouchLane(1, TouchPhase::Began, 2);
        Frame();
        EXPECT_FLOAT_EQ(health->currentHealth, 15.f - c.healthLost) << c.name;
        EXPECT_EQ(battle->missCount, c.misses) << c.name;
        EXPECT_EQ(battle->matchRecorder->MissCount, c.misses) << c.name;
        EXPECT_EQ(battle->combo, c.combo) << c.name;
        EXPECT_EQ(raised, c.misses) << c.name;
        // The lane's receptor dips either way: the player sees the press.
        Frame(3);
        EXPECT_LT(battle->listTouchEffect[2]->transform().localPosition().y, 0.f) << c.name;
        TouchLane(1, TouchPhase::Ended, 2);
        Frame(20);
        EXPECT_FLOAT_EQ(battle->listTouchEffect[2]->transform().localPosition().y, 0.f) << c.name;
        battle->onMissOrWrongTapBox.Unsubscribe(sub);
    }
}

TEST_F(WrongTapTest, StageSetsTheWrongTapDamage) {
    MapData* stage = eng::GameObject::Create("Stage")->AddComponent<MapData>();
    stage->hpReduceWhenPressWrong = 3;
    battle->mapData = stage;
    health->SetPlayerHealth(15.f);
    Tap(0);
    EXPECT_FLOAT_EQ(health->currentHealth, 15.f - 3.f * 2.f);
}

TEST_F(WrongTapTest, TapJustAfterAMissedNoteCostsOnlyTheMiss) {
    // The note has passed the touch area: its own step reports the miss; a tap that comes while
    // it is still on the highway belongs to that miss and costs nothing more.
    struct Case {
        const char* name;
        bool noteStillOnHighway;
        int misses;
    };
    const Case cases[] = {{"missed note below the line", true, 1}, {"missed note gone", false, 2}};
    for (const Case& c : cases) {
        battle->missCount = 0;
        health->SetPlayerHealth(15.f);
        BoxBase* missed = Spawn(0, -(0.8f + 1.5f * battle->GetJudgeWindow() + 0.2f));
        Frame();
        ASSERT_TRUE(missed->isTriggerMissed) << c.name;
        ASSERT_EQ(battle->missCount, 1) << c.name;
        if (!c.noteStillOnHighway) missed->endMoving();

        Tap(3);
        EXPECT_EQ(battle->missCount, c.misses) << c.name;
        EXPECT_FLOAT_EQ(health->currentHealth, 15.f - 2.f * static_cast<float>(c.misses)) << c.name;
        battle->boxSquarePool.ReturnAll();
    }
}

TEST_F(WrongTapTest, TapThatHitsANoteIsNoWrongTap) {
    Spawn(1, 0.f);
    health->SetPlayerHealth(15.f);
    Tap(1);
    EXPECT_EQ(battle->missCount, 0);
    EXPECT_FLOAT_EQ(health->currentHealth, 16.f);
}

TEST_F(WrongTapTest, SecondFingerOnAnEmptyLaneWhileHoldingIsForgiven) {
    // A player busy holding a note who brushes another lane is not punished for it.
    Spawn(0, 0.f, 8.f);
    TouchLane(1, TouchPhase::Began, 0);
    Frame();
    TouchLane(2, TouchPhase::Began, 3);
    Frame();
    EXPECT_EQ(battle->missCount, 0);
    TouchLane(1, TouchPhase::Ended, 0);
    TouchLane(2, TouchPhase::Ended, 3);
    Frame();
    Tap(3);
    EXPECT_EQ(battle->missCount, 1) << "with nothing held it is a wrong tap again";
}

TEST_F(WrongTapTest, DuringTheGraceTimeAfterARevivalMissesCostNoHealth) {
    battle->unDyingUntil = 10.f;
    clock.time = 9.f;
    health->SetPlayerHealth(15.f);
    battle->combo = 4;
    Tap(2);
    EXPECT_FLOAT_EQ(health->currentHealth, 15.f);
    EXPECT_EQ(battle->missCount, 1) << "still a miss";
    EXPECT_EQ(battle->combo, 0) << "and still the end of the combo";
    clock.time = 10.f;
    Tap(2);
    EXPECT_FLOAT_EQ(health->currentHealth, 13.f);
}

TEST_F(WrongTapTest, PointerPathHitsHoldsAndReleases) {
    // Input that has a pointer but no touches: a press hits, holding follows the hold, the
    // release lets go of every held note; a press on nothing is a wrong tap.
    BattleInput::hasTouchScreen = false;
    driver->scroll = true;
    BoxBase* hold = Spawn(1, 0.f, 8.f);
    auto pointer = [&](bool down, int lane) {
        const glm::vec3 s = camera->WorldToScreenPoint({kLaneX[static_cast<size_t>(lane)], kLineY, 0.f});
        eng::Input::InjectPointer(down, {s.x, s.y});
    };
    pointer(true, 1);
    Frame();
    EXPECT_TRUE(hold->isTouched);
    Frame(10);
    EXPECT_GT(hold->maxHoldDistance, 0.5f);
    EXPECT_FALSE(hold->IsTouchEnd());
    pointer(false, 1);
    Frame();
    EXPECT_TRUE(hold->IsTouchEnd());
    EXPECT_TRUE(battle->touchedBoxes.empty());

    pointer(true, 3);
    Frame();
    EXPECT_EQ(battle->missCount, 1);
    pointer(false, 3);
    Frame();
}

}  // namespace
}  // namespace bb::test
