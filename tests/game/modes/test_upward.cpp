// The notes-upward mode on its highway: the mirrored line and tests, the note search's order,
// the press band at the top and the downward hit effects.
#include <gtest/gtest.h>

#include "engine/render/sprites/ParticleEmitter.h"
#include "engine/storage/Prefs.h"
#include "game/battle/JudgeFixture.h"
#include "game/battle/props/TouchEffect.h"
#include "game/modes/upward/DTUGameController.h"
#include "game/screens/SettingController.h"

namespace bb::test {
namespace {

class UpwardTest : public JudgeFixture {
protected:
    static constexpr float kUpLine = 3.8f;

    GameController* MakeBattle(eng::GameObject* object) override { return object->AddComponent<DTUGameController>(); }

    void SetUp() override {
        JudgeFixture::SetUp();
        eng::GameObject* upper = eng::GameObject::Create("TapArea2");
        upper->transform().setPosition({0.f, kUpLine, 0.f});
        battle->tTapArea2 = upper;
        for (size_t lane = 0; lane < 4; ++lane) {
            eng::GameObject* receptor = eng::GameObject::Create("Lane" + std::to_string(lane), upper);
            receptor->transform().setLocalPosition({kLaneX[lane], 0.f, 0.f});
            battle->listNoteTargetEffect.emplace_back(receptor);
            battle->defaulBoxPos[lane]->transform().setPosition({kLaneX[lane], -3.35f, 0.f});
        }
        battle->bottom1Transform->transform().setPosition({0.f, 7.f, 0.f});
        battle->topTransform->transform().setPosition({0.f, -8.f, 0.f});
        battle->InitPerfectArea();
        battle->boxSpeed = AppConstants::BASE_NOTE_SPEED;  // judge window 1
    }

    // A rising note whose head is `before` units below the upper line (negative: above it).
    BoxBase* SpawnUp(int lane, float before, float size = AppConstants::NOTE_SIZE, bool opponent = false) {
        BoxBase* box = Spawn(lane, 0.f, size, opponent);
        if (!box) return nullptr;
        box->isNoteDownToUp = true;
        glm::vec3 p = box->transform().localPosition();
        p.y = kUpLine - before - battle->boxsContainer->transform().position().y;
        box->transform().setLocalPosition(p);
        return box;
    }

    void TapAt(int lane, float worldY, int finger = 1) {
        Touch(finger, eng::TouchPhase::Began, kLaneX[static_cast<size_t>(lane)], worldY);
        Frame();
        Touch(finger, eng::TouchPhase::Ended, kLaneX[static_cast<size_t>(lane)], worldY);
        Frame();
    }
};

TEST_F(UpwardTest, TheTestsAskWhetherANoteHasRisenToOrPastTheUpperLine) {
    EXPECT_EQ(battle->GetPerfectArea(false), &battle->tTapArea2->transform()) << "whatever the flag";
    EXPECT_EQ(battle->perfectArea.get(), battle->tTapArea2.get());
    struct Case {
        float before, size;
        bool atLine, overHalf, passed;
    };
    // Judge window 1: a tap passes once its lower end (head - 0.8) is 1.5 above the line; a 4.8
    // hold once its body's lower end (head - 4.0) is.
    const Case cases[] = {
        {0.3f, 1.6f, false, false, false},
        {0.f, 1.6f, true, false, false},   // exactly at the line has reached it
        {-0.5f, 1.6f, true, true, false},
        {-2.2f, 1.6f, true, true, false},
        {-2.4f, 1.6f, true, true, true},
        {-5.4f, 4.8f, true, true, false},  // the hold's body still hangs over the line
        {-5.6f, 4.8f, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " below the line, size " << c.size);
        BoxBase* box = SpawnUp(1, c.before, c.size);
        ASSERT_TRUE(box);
        EXPECT_EQ(battle->isTriggerPerfect(box), c.atLine);
        EXPECT_EQ(battle->IsBoxOverLine(box, 0.5f), c.overHalf);
        EXPECT_EQ(battle->IsBoxPassTouchArea(box), c.passed);
        battle->ResetBoard(false);
    }
    // The far end is at the top: a note leaves once its whole body is above it.
    BoxBase* leaving = SpawnUp(0, kUpLine - 7.f - 1.f);  // head 1 above the far end line
    EXPECT_FALSE(battle->isTriggerExitBottom1(leaving));
    EXPECT_TRUE(battle->isTriggerEnterBottom1(leaving));
    BoxBase* gone = SpawnUp(2, kUpLine - 7.f - 1.7f);
    EXPECT_TRUE(battle->isTriggerExitBottom1(gone));
    BoxBase* coming = SpawnUp(3, 5.f);
    EXPECT_FALSE(battle->isTriggerEnterBottom1(coming));
    EXPECT_TRUE(battle->isTriggerEnterTop(coming)) << "above the lower limit";
}

TEST_F(UpwardTest, TheSearchTakesTheHighestNoteFirstAndNeverAnOpponentNote) {
    BoxBase* lower = SpawnUp(0, 0.3f);
    BoxBase* higher = SpawnUp(0, -0.3f);
    BoxBase* opponent = SpawnUp(1, 0.f, AppConstants::NOTE_SIZE, /*opponent=*/true);
    const std::vector<BoxBase*>& lane0 = battle->getBoxTouched({kLaneX[0], -4.f, 0.f}, false, false);
    ASSERT_EQ(lane0.size(), 2u) << "only x decides: the point's height is the line's";
    EXPECT_EQ(lane0[0], higher);
    EXPECT_EQ(lane0[1], lower);
    EXPECT_TRUE(battle->getBoxTouched({kLaneX[1], kUpLine, 0.f}, false, false).empty());
    EXPECT_FALSE(battle->IsTouchNearBox({kLaneX[1], kUpLine, 0.f}, opponent, false, false));

    // A tap just late for the strict test still finds its tap note by the loose one.
    battle->ResetBoard(false);
    BoxBase* late = SpawnUp(2, -1.2f);
    EXPECT_FALSE(battle->IsTouchOnBox({kLaneX[2], kUpLine, 0.f}, late, false, false));
    EXPECT_TRUE(battle->IsTouchNearBox({kLaneX[2], kUpLine, 0.f}, late, false, false));
    ASSERT_EQ(battle->getBoxTouched({kLaneX[2], kUpLine, 0.f}, false, false).size(), 1u);
}

TEST_F(UpwardTest, APressAtTheUpperReceptorsHitsAndTheEffectPointsDownward) {
    BoxBase* note = SpawnUp(1, 0.f);
    TapAt(1, kUpLine);
    ASSERT_TRUE(note->isTouched);
    EXPECT_EQ(note->touchState, TouchState::PERFECT);
    EXPECT_EQ(battle->perfectCount, 1);
    TouchEffect* effect = nullptr;
    for (auto& [id, pool] : battle->touchEffectPoolHash)
        for (auto& object : pool.inUseObjects)
            if (object) effect = object->GetComponentInChildren<TouchEffect>(true);
    ASSERT_TRUE(effect) << "a perfect hit shows its effect";
    ASSERT_TRUE(effect->particle);
    EXPECT_GT(effect->particle->transform().localScale().y, 0.f) << "a rising note's burst, turned downward";
    EXPECT_NEAR(effect->transform().position().y, kUpLine, 1e-4f);

    // With note splashes off no effect comes.
    SettingController::setShowNoteSplash(false);
    const auto inUse = [&] {
        std::size_t n = 0;
        for (auto& [id, pool] : battle->touchEffectPoolHash) n += pool.inUseObjects.size();
        return n;
    };
    const std::size_t before = inUse();
    BoxBase* second = SpawnUp(2, 0.f);
    TapAt(2, kUpLine, 2);
    ASSERT_TRUE(second->isTouched);
    EXPECT_EQ(inUse(), before);
}

TEST_F(UpwardTest, ALowerHalfPressIsOutsideThePressBand) {
    BoxBase* note = SpawnUp(3, 0.f);
    TapAt(3, -3.f);
    EXPECT_FALSE(note->isTouched);
    EXPECT_EQ(battle->missCount, 0) << "outside the band nothing is judged";
    TapAt(3, 2.f);
    EXPECT_TRUE(note->isTouched);
}

}  // namespace
}  // namespace bb::test
