// The hit effect: its burst per lane and direction, its way back to the pool, and what the
// battle shows on PERFECT hits.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/BattleTestSupport.h"
#include "game/battle/EffectsTestSupport.h"
#include "engine/render/sprites/ParticleEmitter.h"
#include "game/battle/props/TouchEffect.h"
#include "game/music/events/DoTrigger.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb::test {
namespace {

// Counts its calls, so a test can tell which lane's trigger ran by comparing the counts before and
// after a play.
class CountingTrigger : public DoTrigger {
public:
    int fired = 0;
    void Trigger() override { ++fired; }
};

class TouchEffectTest : public EffectsTest {
protected:
    // Goes through the template as a pool would: the colours move into a new template, and the
    // component returned belongs to the instance, not to the template.
    TouchEffect* Make(std::vector<eng::Color> lanes) {
        eng::GameObject* object = TouchEffect::MakeTemplate(std::move(lanes))->Instantiate(nullptr);
        return object->GetComponent<TouchEffect>();
    }
};

TEST_F(TouchEffectTest, PlayBurstsInTheLanesColourAndFiresTheLanesTrigger) {
    // One colour more than there are triggers, so lane 2 has a colour but nothing to fire: the two
    // lists are checked against the lane separately.
    const std::vector<eng::Color> colours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};  // three lanes coloured
    TouchEffect* effect = Make(colours);
    std::vector<CountingTrigger*> triggers;
    for (int lane = 0; lane < 2; ++lane) {  // two lanes with a trigger
        triggers.push_back(eng::GameObject::Create("Trigger")->AddComponent<CountingTrigger>());
        effect->listTrigger.emplace_back(triggers.back());
    }
    struct Case {
        int lane;
        eng::Color colour;  // after the play
        int trigger;        // which one fires, -1 none
    };
    // A lane without a colour keeps the one before; out of range lanes fire nothing.
    const Case cases[] = {{0, colours[0], 0}, {2, colours[2], -1}, {1, colours[1], 1}, {3, colours[1], -1},
                          {-1, colours[1], -1}};
    // The cases share one effect and depend on their order: lane 3 expects colours[1] because lane
    // 1 was played just before it.
    for (const Case& c : cases) {
        std::vector<int> before;
        // The triggers keep counting over the cases, so each case compares with the counts from
        // before its own play.
        for (auto* t : triggers) before.push_back(t->fired);
        // Without the clear, bursts of earlier cases could still be alive and the count would
        // exceed one burst.
        effect->particle->Clear();
        effect->Play(c.lane);
        EXPECT_EQ(effect->particle->startColor, c.colour) << "lane " << c.lane;
        EXPECT_EQ(effect->particle->particleCount(), effect->burstCount) << "lane " << c.lane;
        for (std::size_t i = 0; i < triggers.size(); ++i)
            EXPECT_EQ(triggers[i]->fired - before[i], static_cast<int>(i) == c.trigger ? 1 : 0) << "lane " << c.lane;
    }
}

// One effect is turned up, down and up again, as a reused one may be: a falling note has to bring
// y back to 1 after a rising one left it at -1.
TEST_F(TouchEffectTest, RisingNotesMirrorTheParticlesVertically) {
    struct Case {
        bool isNoteDownToUp;
        glm::vec3 scale;
    };
    const Case cases[] = {{true, {1, -1, 1}}, {false, {1, 1, 1}}, {true, {1, -1, 1}}};
    TouchEffect* effect = Make(TouchEffect::DefaultLaneColours());
    for (const Case& c : cases) {
        effect->SetEffectDirection(c.isNoteDownToUp);
        EXPECT_EQ(effect->particle->transform().localScale(), c.scale) << c.isNoteDownToUp;
    }
}

TEST_F(TouchEffectTest, GoesBackToItsPoolAfterItsTimeUnlessThePoolsOwnerIsGone) {
    for (bool ownerLives : {true, false}) {
        SceneObjectPool pool;
        TouchEffect* effect = Make({});
        // Listed as in use first, so that the release has an entry to move to the free list.
        pool.AddInUse(effect->gameObject());
        // Any component will do as the owner here; its count is not read.
        auto* owner = eng::GameObject::Create("Owner")->AddComponent<CountingTrigger>();
        effect->time = 0.5f;
        effect->Play(0);
        effect->ReleaseToPoolAfter(&pool, owner, effect->time);
        // The owner goes after the release was scheduled, so the wait is already running when it
        // disappears.
        if (!ownerLives) eng::Object::Destroy(owner->gameObject());
        // Stops one tick short of the half second: nothing may be back yet, and the single tick
        // below completes the time.
        Tick(Frames(0.5f) - 1);
        EXPECT_EQ(pool.freeObjects.size(), 0u) << ownerLives;
        Tick(1);
        EXPECT_EQ(pool.freeObjects.size(), ownerLives ? 1u : 0u) << ownerLives;
        // A returned effect is switched off; with its owner gone it stays active and out of the
        // free list.
        EXPECT_EQ(effect->gameObject()->activeSelf(), !ownerLives) << ownerLives;
    }
}

// ---------------------------------------------------------------- in the battle

class TouchEffectBattleTest : public BattleTest {
protected:
    // Gathers in-use and free effects of every pool, so the size of the result is the number of
    // effects still existing, not the number on screen. Empty entries are skipped before their
    // component is asked for.
    std::vector<TouchEffect*> Effects() const {
        std::vector<TouchEffect*> out;
        for (auto& [id, pool] : battle->touchEffectPoolHash)
            for (auto* list : {&pool.inUseObjects, &pool.freeObjects})
                for (auto& object : *list)
                    if (object) out.push_back(object->GetComponent<TouchEffect>());
        return out;
    }
};

TEST_F(TouchEffectBattleTest, PerfectHitsBurstAtTheLineInTheLaneColourFromAFewPooledEffects) {
    StartSong("battle-basic");
    RunToMusicStart();
    const std::vector<eng::Color> lanes = TouchEffect::DefaultLaneColours();
    int checked = 0;
    int perfects = 0;
    Play(ExactSteps(kBasicPlayerNotes), false, [this] { return SongOver(); }, [&] {
        // Goes on only when the PERFECT count has moved since the last call; two PERFECT hits
        // between two calls are therefore checked once, on the newest effect.
        if (battle->perfectCount == perfects) return;
        perfects = battle->perfectCount;
        // The newest effect: at the hit lane's x, in its colour, with its burst out.
        const auto& inUse = battle->touchEffectPoolHash.begin()->second.inUseObjects;
        // A failed ASSERT leaves this lambda, not the test, so the song plays on and the checks
        // after it still run.
        ASSERT_FALSE(inUse.empty());
        auto* effect = inUse.back()->GetComponent<TouchEffect>();
        // Has to come before the cast: a lane of -1 would become a huge index into the colours and
        // boxes.
        ASSERT_GE(effect->lastLane, 0);
        const auto lane = static_cast<std::size_t>(effect->lastLane);
        EXPECT_EQ(effect->particle->startColor, lanes[lane]);
        EXPECT_GT(effect->particle->particleCount(), 0);
        EXPECT_NEAR(inUse.back()->transform().position().x, battle->defaulBoxPos[lane]->transform().position().x, 1e-3f);
        ++checked;
    });
    // Without this the test would pass even if no PERFECT hit ever reached the checks above.
    EXPECT_GE(checked, 8) << "most exact touches are PERFECT";
    ASSERT_EQ(battle->touchEffectPoolHash.size(), 1u) << "the built-in effect stands in for a missing template";
    EXPECT_LE(Effects().size(), 6u) << "effects come back after a second and are used again";
}

}  // namespace
}  // namespace bb::test
