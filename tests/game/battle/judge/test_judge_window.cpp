// The judge window and the rating of a first hit, through real touches on the tap line.
#include <gtest/gtest.h>

#include <string>

#include "game/battle/JudgeFixture.h"
#include "engine/ui/UI.h"

namespace bb::test {
namespace {

using eng::TouchPhase;

class JudgeWindowTest : public JudgeFixture {};

TEST_F(JudgeWindowTest, WindowGrowsWithTheSpeedUpToTheCap) {
    struct Case {
        float speedInBase;
        float window;
    };
    // The window in world units is the speed over the base speed, cut at 2: 1.6 times gives 1.6,
    // while 3 and 5 times both give 2.
    const Case cases[] = {{0.5f, 0.5f}, {1.f, 1.f}, {1.6f, 1.6f}, {2.f, 2.f}, {3.f, 2.f}, {5.f, 2.f}};
    for (const Case& c : cases) {
        SetSpeed(c.speedInBase * AppConstants::BASE_NOTE_SPEED);
        EXPECT_FLOAT_EQ(battle->GetJudgeWindow(), c.window) << c.speedInBase << " x base speed";
    }
}

// Where a note stands when the finger comes down, in shares of the window: positive is early
// (the note still above the line), negative late.
struct BandCase {
    const char* name;
    float speedInBase;  // 1 and 1.5: below the cap; 3: capped at 2 units
    float share;
    TouchState expected;
};

class JudgeBandTest : public JudgeFixture, public ::testing::WithParamInterface<BandCase> {};

// Places one note at a share of the window, touches its lane once and checks that the hit is rated
// and counted exactly once.
TEST_P(JudgeBandTest, TouchAtAnOffsetGetsItsBand) {
    const BandCase& c = GetParam();
    SetSpeed(c.speedInBase * AppConstants::BASE_NOTE_SPEED);
    const float window = battle->GetJudgeWindow();
    // Spawn takes world units, so the share is scaled by the window: -1.1 at three times the speed
    // is 2.2 units below the line.
    BoxBase* box = Spawn(1, c.share * window);
    ASSERT_NE(box, nullptr);

    TouchLane(1, TouchPhase::Began, 1);
    Frame();

    ASSERT_TRUE(box->isTouched) << "the touch found no note";
    EXPECT_EQ(box->GetBoxState(), c.expected);
    // Indexed by the value of TouchState, so the order here must follow the enum's. A hit that
    // raised a second counter would fail as well.
    const int counted[] = {battle->perfectCount, battle->goodCount, battle->coolCount, battle->badCount};
    for (int state = 0; state < 4; ++state)
        EXPECT_EQ(counted[state], state == static_cast<int>(c.expected) ? 1 : 0) << "counter of state " << state;
    EXPECT_EQ(battle->combo, 1);
    EXPECT_EQ(battle->missCount, 0) << "a hit is never also a wrong tap";
}

// The shares keep some distance from the edges between ratings: PERFECT is tried up to 0.45, GOOD
// from 0.6 to 0.7, COOL from 0.78 to 0.85 and BAD from 1.1 to 1.4. The same bands hold early and
// late, below the cap and at it, because the rating goes by the share and not by the distance.
const BandCase kBands[] = {
    {"ExactBelowCap", 1.f, 0.f, TouchState::PERFECT},
    {"EarlyPerfectBelowCap", 1.f, 0.45f, TouchState::PERFECT},
    {"LatePerfectBelowCap", 1.f, -0.45f, TouchState::PERFECT},
    {"EarlyGoodBelowCap", 1.f, 0.6f, TouchState::GOOD},
    {"LateGoodBelowCap", 1.f, -0.7f, TouchState::GOOD},
    {"EarlyCoolBelowCap", 1.f, 0.78f, TouchState::COOL},
    {"LateCoolBelowCap", 1.f, -0.85f, TouchState::COOL},
    {"EarlyBadBelowCap", 1.f, 1.2f, TouchState::BAD},
    {"LateBadBelowCap", 1.f, -1.4f, TouchState::BAD},
    {"EarlyGoodFaster", 1.5f, 0.6f, TouchState::GOOD},
    {"LateCoolFaster", 1.5f, -0.85f, TouchState::COOL},
    {"ExactCapped", 3.f, 0.f, TouchState::PERFECT},
    {"EarlyPerfectCapped", 3.f, 0.45f, TouchState::PERFECT},
    {"LatePerfectCapped", 3.f, -0.45f, TouchState::PERFECT},
    {"EarlyGoodCapped", 3.f, 0.7f, TouchState::GOOD},
    {"LateGoodCapped", 3.f, -0.6f, TouchState::GOOD},
    {"EarlyCoolCapped", 3.f, 0.85f, TouchState::COOL},
    {"LateCoolCapped", 3.f, -0.8f, TouchState::COOL},
    {"EarlyBadCapped", 3.f, 1.3f, TouchState::BAD},
    {"LateBadCapped", 3.f, -1.1f, TouchState::BAD},
};

INSTANTIATE_TEST_SUITE_P(Bands, JudgeBandTest, ::testing::ValuesIn(kBands),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(JudgeWindowTest, CappedWindowIsNarrowerInTime) {
    // The same 0.07 s early is PERFECT at the base speed and only GOOD at three times it: past
    // the cap the window stops growing with the speed, so it shrinks in time.
    struct Case {
        float speedInBase;
        TouchState expected;
    };
    const Case cases[] = {{1.f, TouchState::PERFECT}, {3.f, TouchState::GOOD}};
    const float early = 0.07f;
    int lane = 0;
    for (const Case& c : cases) {
        SetSpeed(c.speedInBase * AppConstants::BASE_NOTE_SPEED);
        // Seconds times speed gives the distance above the line. At three times the speed that
        // distance is tripled while the window only doubles, from 1 to 2, so the note stands at a
        // share 1.5 times as large and falls out of PERFECT.
        BoxBase* box = Spawn(lane, early * battle->boxSpeed);
        // The first finger is never lifted, so each case takes a new finger and a new lane.
        TouchLane(lane + 1, TouchPhase::Began, lane);
        Frame();
        ASSERT_TRUE(box->isTouched);
        EXPECT_EQ(box->GetBoxState(), c.expected) << c.speedInBase << " x base speed";
        ++lane;
    }
}

TEST_F(JudgeWindowTest, TooEarlyIsNoHitButAWrongTap) {
    // Farther out than the widest early hit tried in the bands, 1.3 windows. The note is not
    // taken, and the touch costs health and counts as a miss like a tap on an empty lane.
    BoxBase* box = Spawn(2, 1.6f * battle->GetJudgeWindow());
    const float before = health->currentHealth;
    TouchLane(1, TouchPhase::Began, 2);
    Frame();
    EXPECT_FALSE(box->isTouched);
    EXPECT_EQ(battle->missCount, 1);
    EXPECT_LT(health->currentHealth, before);
}

TEST_F(JudgeWindowTest, TouchAboveTheMiddleOfTheScreenNeitherHitsNorMisses) {
    BoxBase* box = Spawn(0, 0.f);
    // The touch is right over the note's lane and the note stands on the line, so only the height
    // of the touch can rule it out.
    Touch(1, TouchPhase::Began, kLaneX[0], 1.5f);
    Frame();
    EXPECT_FALSE(box->isTouched);
    EXPECT_EQ(battle->missCount, 0);
    EXPECT_EQ(battle->combo, 0);
}

TEST_F(JudgeWindowTest, OfTwoNotesUnderOneTouchTheNearerIsHitFirst) {
    // The notes stand 0.3 below and 0.3 above the line, both within reach of the touch. One touch
    // takes one note only, and the lower one goes first.
    BoxBase* lower = Spawn(3, -0.3f);
    BoxBase* higher = Spawn(3, 0.3f);
    TouchLane(1, TouchPhase::Began, 3);
    Frame();
    EXPECT_TRUE(lower->isTouched);
    EXPECT_FALSE(higher->isTouched);
}

TEST_F(JudgeWindowTest, LowerPriorityValueWinsOverNearness) {
    BoxBase* lower = Spawn(3, -0.3f);
    BoxBase* higher = Spawn(3, 0.3f);
    // The notes stand as in the test before, so the priority alone turns the result round. The
    // lower note keeps its default, which has to be above 1 for this to hold.
    higher->priorityCheckTouch = 1;
    TouchLane(1, TouchPhase::Began, 3);
    Frame();
    EXPECT_TRUE(higher->isTouched);
    EXPECT_FALSE(lower->isTouched);
}

TEST_F(JudgeWindowTest, LooseSearchReachesBesideTheLaneButNotAnExactNote) {
    // 1.0 to the side: outside the note's half width (0.79), inside the loose one (1.09).
    struct Case {
        bool exactly;
        bool hit;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        BoxBase* box = Spawn(1, 0.f);
        // Set before the touch, since the search reads it when the finger comes down. An exact
        // note can be hit only within its own half width, so 1.0 to the side misses it.
        box->isMustTouchExactly = c.exactly;
        Touch(1, TouchPhase::Began, kLaneX[1] + 1.f);
        Frame();
        EXPECT_EQ(box->isTouched, c.hit) << "isMustTouchExactly " << c.exactly;
        Touch(1, TouchPhase::Ended, kLaneX[1] + 1.f);
        Frame();
        // Clears the lane for the next case, which would otherwise find the old note beside its
        // own. The old box pointer must not be used after this.
        battle->boxSquarePool.ReturnAll();
    }
}

TEST_F(JudgeWindowTest, TouchOverAnInterfaceButtonIsLeftToTheButton) {
    // A pause button drawn over lane 0 of the tap line.
    const glm::vec3 screen = camera->WorldToScreenPoint({kLaneX[0], kLineY, 0.f});
    eng::GameObject* canvasObject = eng::GameObject::Create("Canvas");
    canvasObject->AddComponent<eng::Canvas>();
    eng::GameObject* button = eng::GameObject::Create("Pause", canvasObject);
    eng::RectTransform* rect = eng::RectTransform::Of(button);
    // Anchored to the canvas's lower left corner with a centred pivot, the button has its middle
    // at the anchored position, so the screen point can be used as it is.
    rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect->setPivot({0.5f, 0.5f});
    rect->setAnchoredPosition({screen.x, screen.y});
    rect->setSizeDelta({120.f, 120.f});
    button->AddComponent<eng::Image>();
    button->AddComponent<eng::Button>();

    BoxBase* covered = Spawn(0, 0.f);
    BoxBase* open = Spawn(3, 0.f);
    // Two fingers come down in the same frame: the one on the button is left out, and the other
    // must still reach its note. The block is per finger, not for the whole frame.
    TouchLane(1, TouchPhase::Began, 0);
    TouchLane(2, TouchPhase::Began, 3);
    Frame();
    EXPECT_FALSE(covered->isTouched);
    EXPECT_TRUE(open->isTouched);
    EXPECT_EQ(battle->missCount, 0) << "a press on a button is no wrong tap";
}

TEST_F(JudgeWindowTest, PressedLanesGoToTheRecordOnce) {
    Spawn(0, 0.f);
    Tap(0);    // on a note
    Tap(2);    // on an empty lane: a wrong tap, still a pressed lane
    // Presses lane 2 again: three taps on two lanes leave two entries, so a lane already recorded
    // is not added a second time.
    Tap(2, 2);
    EXPECT_EQ(battle->matchRecorder->PressedLaneCount(), 2);
    EXPECT_EQ(battle->matchRecorder->pressedLanes, (std::vector<int>{0, 2}));
}

TEST_F(JudgeWindowTest, LaneKeysPressTheLanesOnTheTapLine) {
    BoxBase* box = Spawn(2, 0.f);
    Frame();  // the lane points are placed by the battle's touch step
    // The J key stands for lane 2 and is judged like a finger on the tap line, so the note
    // standing there is a PERFECT.
    eng::Input::InjectKey(SDLK_j, true);
    Frame();
    EXPECT_TRUE(box->isTouched);
    EXPECT_EQ(box->GetBoxState(), TouchState::PERFECT);
    // An injected key stays down until it is released, so it is let go before the test ends.
    eng::Input::InjectKey(SDLK_j, false);
    Frame();
}

}  // namespace
}  // namespace bb::test
