// A mode controller replaces the battle's judging operations: the touch dispatch and the hit
// search must reach its replacements, not the base's, at every step.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/JudgeFixture.h"

namespace bb::test {
namespace {

using eng::TouchPhase;

// A mode with its own press band, hit search and wrong taps; it notes what the judge asked.
class ModeBattle : public GameController {
public:
    bool pressAnywhere = false;  // the whole screen is the press band
    bool blind = false;          // no note is ever under a touch
    std::vector<int> wrongTaps;  // lanes of wrong taps, which cost this mode nothing
    std::vector<int> pressedLanes;
    std::vector<BoxBase*> touched, released;
    int holdSteps = 0;

    bool IsPressLine(float worldY) override { return pressAnywhere || GameController::IsPressLine(worldY); }
    bool IsTouchOnBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) override {
        return !blind && GameController::IsTouchOnBox(point, box, isLong, isHold);
    }
    bool IsTouchNearBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) override {
        return !blind && GameController::IsTouchNearBox(point, box, isLong, isHold);
    }
    void MissPressButton(int lane, bool isUpward) override {
        wrongTaps.push_back(lane);
        PlayTouchAnim(lane, isUpward);
    }
    void PlayTouchAnim(int lane, bool isUpward) override {
        pressedLanes.push_back(lane);
        GameController::PlayTouchAnim(lane, isUpward);
    }
    void TouchBox(BoxBase* box, int touchIndex, glm::vec3 worldPoint, glm::vec2 screenSidePoint) override {
        touched.push_back(box);
        GameController::TouchBox(box, touchIndex, worldPoint, screenSidePoint);
    }
    void HoldLongBox(BoxBase* box, int touchIndex, glm::vec3 point) override {
        ++holdSteps;
        GameController::HoldLongBox(box, touchIndex, point);
    }
    void ReleaseTouchedBox(BoxBase* box, int touchIndex) override {
        released.push_back(box);
        GameController::ReleaseTouchedBox(box, touchIndex);
    }
};

class ModeJudgeFixture : public JudgeFixture {
protected:
    void SetUp() override {
        JudgeFixture::SetUp();
        MakeLevel();
        mode = static_cast<ModeBattle*>(battle);
    }
    GameController* MakeBattle(eng::GameObject* object) override { return object->AddComponent<ModeBattle>(); }

    ModeBattle* mode = nullptr;
};

// A finger on the upper half of the screen is off the base's press band.
class ModePressBandTest : public ModeJudgeFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ModePressBandTest, TheModesBandDecidesHitsAndWrongTaps) {
    const bool anywhere = GetParam();
    mode->pressAnywhere = anywhere;
    BoxBase* note = Spawn(1, 0.f);
    ASSERT_NE(note, nullptr);

    Touch(1, TouchPhase::Began, kLaneX[1], 2.f);
    Frame();
    ASSERT_EQ(mode->touched, std::vector<BoxBase*>{note}) << "the note under the finger goes to the mode";
    EXPECT_EQ(note->isTouched, anywhere);
    Touch(1, TouchPhase::Ended, kLaneX[1], 2.f);
    Frame();

    mode->pressedLanes.clear();  // a hit presses its lane too
    const float before = health->currentHealth;
    Touch(2, TouchPhase::Began, kLaneX[3], 2.f);
    Frame();
    EXPECT_EQ(mode->wrongTaps, anywhere ? std::vector<int>{3} : std::vector<int>{});
    EXPECT_EQ(mode->pressedLanes, mode->wrongTaps) << "the mode's wrong tap runs the mode's press animation";
    EXPECT_FLOAT_EQ(health->currentHealth, before) << "the mode's wrong taps cost nothing";
    EXPECT_EQ(battle->missCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Band, ModePressBandTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& band) {
                             return band.param ? std::string("WholeScreen") : std::string("BaseBand");
                         });

TEST_F(ModeJudgeFixture, HitSearchAsksTheMode) {
    // Exact and loose searches both go through the mode: a blind mode finds nothing, so a tap on
    // a note at the line is a wrong tap of its lane.
    mode->blind = true;
    BoxBase* note = Spawn(0, 0.f);
    ASSERT_NE(note, nullptr);
    Tap(0);
    EXPECT_FALSE(note->isTouched);
    EXPECT_TRUE(mode->touched.empty());
    EXPECT_EQ(mode->wrongTaps, std::vector<int>{0});
}

TEST_F(ModeJudgeFixture, EveryStepOfAHoldReachesTheMode) {
    driver->scroll = true;
    BoxBase* hold = Spawn(2, 0.f, 8.f);
    ASSERT_NE(hold, nullptr);
    TouchLane(1, TouchPhase::Began, 2);
    Frame(10);
    EXPECT_EQ(mode->touched, std::vector<BoxBase*>{hold});
    EXPECT_GT(mode->holdSteps, 0);
    EXPECT_GT(hold->maxHoldDistance, 0.5f) << "the base's hold step still runs under the mode's";
    EXPECT_TRUE(mode->released.empty());

    TouchLane(1, TouchPhase::Ended, 2);
    Frame();
    EXPECT_EQ(mode->released, std::vector<BoxBase*>{hold});
    EXPECT_TRUE(hold->IsTouchEnd());
    EXPECT_TRUE(battle->touchedBoxes.empty());
    EXPECT_TRUE(mode->wrongTaps.empty());
}

}  // namespace
}  // namespace bb::test
