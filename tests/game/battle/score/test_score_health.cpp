// Health: what hits, opponent hits, misses and wrong taps do to the bar, and what spares it.
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/JudgeFixture.h"
#include "game/battle/stage/characters/Character.h"
#include "game/music/events/EventHandler.h"

namespace bb::test {
namespace {

class HealthTest : public JudgeFixture {
protected:
    // Replaces the battle's stage with a new one. The stage is returned for tests that add more to
    // it, such as a player.
    MapData* Stage(float enemyDamage, int minRemain) {
        MapData* stage = eng::GameObject::Create("Stage")->AddComponent<MapData>();
        stage->enemyDamage = enemyDamage;
        stage->minHPRemainWhenEnemyDamage = minRemain;
        battle->mapData = stage;
        return stage;
    }
};

// A miss costs twice the size passed to MissNote: size 1 takes 15 to 13, size 3 takes it to 9, and
// from 3 the loss of 6 stops at 0.
TEST_F(HealthTest, HitsAndMissesMoveTheBar) {
    struct Case {
        const char* name;
        float start;
        std::function<void()> act;
        float end;
    };
    // Gains count once, losses twice (the bar's factors); the bar keeps inside 0..30.
    const Case cases[] = {
        {"player hit heals 1", 15.f, [this] { battle->HandleTouchSuccessNote(Spawn(0, 3.f)); }, 16.f},
        {"healing stops at the top", 30.f, [this] { battle->HandleTouchSuccessNote(Spawn(0, 3.f)); },
         30.f},
        {"opponent hit without damage", 15.f,
         [this] {
             Stage(0.f, 0);
             battle->HandleTouchSuccessNote(Spawn(0, 3.f, AppConstants::NOTE_SIZE, true));
         },
         15.f},
        {"opponent hit hurts", 15.f,
         [this] {
             // The damage of 1.5 counts twice: 15 - 3 = 12, still above the floor of 5.
             Stage(1.5f, 5);
             battle->HandleTouchSuccessNote(Spawn(0, 3.f, AppConstants::NOTE_SIZE, true));
         },
         12.f},
        {"opponent hit never goes below the stage's floor", 6.f,
         [this] {
             // The same loss of 3 would take 6 down to 3; the floor holds it at 5.
             Stage(1.5f, 5);
             battle->HandleTouchSuccessNote(Spawn(0, 3.f, AppConstants::NOTE_SIZE, true));
         },
         5.f},
        {"missed tap", 15.f, [this] { battle->MissNote(0, 1.f); }, 13.f},
        {"missed long hold", 15.f, [this] { battle->MissNote(0, 3.f); }, 9.f},
        {"loss stops at zero", 3.f, [this] { battle->MissNote(0, 3.f); }, 0.f},
        {"no health is lost while notDie is set", 15.f,
         [this] {
             GameController::notDie = true;
             battle->MissNote(0, 3.f);
         },
         15.f},
    };
    for (const Case& c : cases) {
        // The stage and the static notDie outlast the case that set them, so both are put back
        // before each case; otherwise a case would depend on the ones before it.
        battle->mapData = nullptr;
        GameController::notDie = false;
        // Set before the act, which runs only now: building the table above merely stores the
        // lambdas.
        health->SetPlayerHealth(c.start);
        c.act();
        EXPECT_FLOAT_EQ(health->currentHealth, c.end) << c.name;
    }
}

// Each miss takes 2: the first leaves 1 and must not report a death, the second is stopped at 0
// and reports exactly one.
TEST_F(HealthTest, MissesReachZeroAndTheBarDies) {
    int died = 0;
    const eng::Subscription sub = health->onDie.Subscribe([&died] { ++died; });
    health->SetPlayerHealth(3.f);
    battle->MissNote(1, 1.f);
    EXPECT_EQ(died, 0);
    battle->MissNote(1, 1.f);
    EXPECT_EQ(died, 1);
    // The callback refers to the local counter, so it is taken off before that counter goes out of
    // scope.
    health->onDie.Unsubscribe(sub);
}

TEST_F(HealthTest, GraceTimeSparesHealthButNotTheRecord) {
    struct Case {
        float songTime;
        float healthLeft;
    };
    // Grace until 12 s of song time: before it no loss, from it on the usual loss.
    const Case cases[] = {{0.f, 15.f}, {11.9f, 15.f}, {12.f, 13.f}, {20.f, 13.f}};
    battle->unDyingUntil = 12.f;
    for (const Case& c : cases) {
        clock.time = c.songTime;
        // Every row starts from the same bar, count and combo, so it shows the effect of a single
        // miss. The combo starts at 3 to make its fall to 0 visible.
        health->SetPlayerHealth(15.f);
        battle->missCount = 0;
        battle->combo = 3;
        battle->MissNote(2, 1.f);
        // The end is exclusive: at exactly 12 s the grace is over and the miss costs its 2.
        EXPECT_EQ(battle->IsUnDying(), c.songTime < 12.f) << c.songTime;
        EXPECT_FLOAT_EQ(health->currentHealth, c.healthLeft) << c.songTime;
        EXPECT_EQ(battle->missCount, 1) << c.songTime;
        EXPECT_EQ(battle->combo, 0) << c.songTime;
    }
}

// A singer that remembers the lane it was told to miss.
class MissSinger : public Character {
public:
    // -1 is no lane, so a call for lane 0 can be told from no call.
    int missed = -1;
    void MissNote(int n) override { missed = n; }
};

TEST_F(HealthTest, MissPlaysThePlayersMissForTheLane) {
    MapData* stage = Stage(0.f, 0);
    auto* singer = eng::GameObject::Create("Player")->AddComponent<MissSinger>();
    stage->myPlayer = singer;
    battle->MissNote(3, 1.f);
    EXPECT_EQ(singer->missed, 3);
    EXPECT_EQ(battle->missCount, 1);
    EXPECT_EQ(battle->matchRecorder->MissCount, 1);
}

// A plain hit would heal 1 and end at 16, so a bar still at 15 shows that the event took the hit
// over. The judgement is counted all the same.
TEST_F(HealthTest, HitWithAChartEventTakingItLeavesHealthAlone) {
    auto* events = eng::GameObject::Create("EventHandler")->AddComponent<VOX::EventHandler>();
    VOX::NoteEventItem claim;
    claim.eventType = VOX::GameEventType::TOUCHED_NOTE;
    // Matches whatever note is spawned, so the test needs no id of its own.
    claim.noteID = VOX::EventHandler::ID_FOR_ALL_NOTE;
    claim.mustHitSection = true;
    events->noteEvents.push_back(claim);
    health->SetPlayerHealth(15.f);
    BoxBase* box = Spawn(0, 0.f);
    // Goes through the note's own touch instead of calling the battle directly. If the touch were
    // refused, the unchanged health below would prove nothing, hence the ASSERT.
    ASSERT_TRUE(box->touchedBox(0.f, 0.f));
    EXPECT_FLOAT_EQ(health->currentHealth, 15.f);
    EXPECT_EQ(battle->perfectCount, 1) << "still judged";
}

}  // namespace
}  // namespace bb::test
