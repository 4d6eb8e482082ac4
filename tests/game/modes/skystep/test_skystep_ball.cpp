// The ball on a real track with real physics: steering by drag, the hop's height, landings
// graded by distance with their poses, a miss, and a revival back onto the last platform.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/camera/Camera.h"
#include "game/modes/skystep/theme/MovingLoop.h"
#include "game/modes/skystep/theme/SkyStepConfig.h"
#include "game/state/common/AppConstants.h"
#include "game/modes/skystep/SkyStepFixture.h"

namespace bb::test {
namespace {

// Plays short rounds on a laid-out track and checks where the ball goes and what a landing or miss
// does to score, health and poses. Begin() loads a chart, starts the round and runs one frame, so
// it has to come before HopOnto() and Drag(). HopOnto() sets the ball's side offset and the song
// clock, then runs the frame in which the landing is judged. Drag() only queues a touch, which
// takes effect in the next Frame(). The ground height here is what turns a drag into a point on
// the road.
constexpr float kGroundY = -0.3f;  // the road's top

class SkyStepBallTest : public SkyStepFixture {
protected:
    // Added to a platform's timePlay to get the song time at which the ball is due on it.
    static float Lead() { return SkyStepConfig::GetPlacementLead(false); }

    // A round on `notes`, the ball rolling and standing on the first platform.
    void Begin(const std::vector<ChartNote>& notes) {
        MakeStage();
        LoadChart(notes);
        clock.time = 0.f;
        StartRound();
        Frame();  // the hop starts from the first platform
    }
    // The song at the time the ball reaches the platform it aims at, `dx` beside its middle.
    void HopOnto(float dx) {
        // Until a hop has set its target, platform 1 stands in for it. A failed ASSERT leaves only
        // this helper, so the calling test carries on after it.
        ASSERT_TRUE(player->toPlatform || generator->GetSpecificPlatform(1));
        const Platform* target = player->toPlatform ? player->toPlatform->gameObject()->GetComponent<Platform>()
                                                     : PlatformAt(1);
        // Written directly, past the steering. Adding the platform's own x makes dx the sideways
        // error wherever the platform lies.
        player->sideOffset = target->transform().position().x + dx;
        clock.time = target->timePlay + Lead();
        Frame();
    }
    void Drag(eng::TouchPhase phase, glm::vec3 groundPoint) {
        // Projecting through the game's own camera means the touch ray meets the road at
        // groundPoint again, so tests can think in track units instead of pixels.
        const glm::vec3 screen = player->mainCamera->WorldToScreenPoint(groundPoint);
        eng::Input::InjectTouch(1, phase, {screen.x, screen.y});
    }
};

TEST_F(SkyStepBallTest, DraggingOneUnitAimsTheBallAtTheSensitivityTimesThat) {
    Begin({{0, 1.f}, {1, 2.f}});
    player->sensitivity = 2.7f;
    const glm::vec3 down{0.f, kGroundY, player->transform().position().z + 6.f};
    Drag(eng::TouchPhase::Began, down);
    Frame();
    EXPECT_NEAR(player->pressPoint.x, 0.f, 1e-3f);
    float previous = player->sideOffset;
    // The target is 2.7 * 1 = 2.7. Closing 40% of the gap each frame gives 1.08, then 1.728, and
    // after 30 frames the rest is 2.7 * 0.6^30, far below the 0.01 tolerance. The offset must
    // never step back on the way.
    for (int frame = 0; frame < 30; ++frame) {
        // Projected anew each frame, so the finger stays on the same ground point even if the
        // camera has moved.
        Drag(eng::TouchPhase::Moved, down + glm::vec3{1.f, 0.f, 0.f});
        Frame();
        EXPECT_GE(player->sideOffset, previous - 1e-4f) << "40% of the way each frame";
        previous = player->sideOffset;
    }
    EXPECT_NEAR(player->sideOffset, 2.7f, 0.01f);
    // Ten units ask for an offset of 27, so only the clamp can make it equal kMaxSide exactly.
    Drag(eng::TouchPhase::Moved, down + glm::vec3{10.f, 0.f, 0.f});
    Frame(10);
    EXPECT_FLOAT_EQ(player->sideOffset, Player::kMaxSide) << "never off the track";
    Drag(eng::TouchPhase::Ended, down);
    Frame();
    EXPECT_FALSE(player->isPressed);
}

TEST_F(SkyStepBallTest, TheArrowKeysSteerAtASteadySpeedWithinTheTrack) {
    Begin({{0, 1.f}, {1, 2.f}});
    eng::Input::InjectKey(SDLK_RIGHT, true);
    Frame(12);
    // Twelve frames at 60 per second are 0.2 s of steering; the tolerance leaves room for about a
    // frame's difference in when the key is seen.
    EXPECT_NEAR(player->sideOffset, Player::kKeySteerSpeed * 12.f / 60.f, 0.05f);
    Frame(60);
    EXPECT_FLOAT_EQ(player->sideOffset, Player::kMaxSide);
    // Released before the left key goes down, so that the two directions are not held together.
    eng::Input::InjectKey(SDLK_RIGHT, false);
    eng::Input::InjectKey(SDLK_LEFT, true);
    Frame(6);
    EXPECT_NEAR(player->sideOffset, Player::kMaxSide - Player::kKeySteerSpeed * 6.f / 60.f, 0.05f);
    eng::Input::InjectKey(SDLK_LEFT, false);
}

TEST_F(SkyStepBallTest, APointerThatHitsNoGroundChangesNothing) {
    Begin({{0, 1.f}, {1, 2.f}});
    ASSERT_TRUE(player->isPressed) << "a rolling ball starts pressed";
    // The middle of the topmost pixel row, where the view ray passes above the road. Screen y
    // grows upwards here.
    const glm::vec2 skyward{static_cast<float>(player->mainCamera->pixelWidth()) / 2.f,
                        static_cast<float>(player->mainCamera->pixelHeight()) - 1.f};
    // A value other than 0, so that a reset to the middle would show.
    player->sideOffset = 1.f;
    // The end of a touch normally clears isPressed; here it must not, because the ray finds no
    // ground point.
    eng::Input::InjectTouch(1, eng::TouchPhase::Ended, skyward);
    Frame();
    EXPECT_TRUE(player->isPressed);
    EXPECT_FLOAT_EQ(player->sideOffset, 1.f);
}

TEST_F(SkyStepBallTest, TheHopIsAtMostFourUnitsHigh) {
    struct Case {
        float progress, distance, height;
    };
    // The values fit min(distance / 2, 4) * sin(pi * progress): at progress 0.25 over 4 units that
    // is 2 * 0.707 = 1.414, and 500 units would give 250 without the cap.
    const Case cases[] = {{0.5f, 4.f, 2.f}, {0.5f, 8.f, 4.f}, {0.5f, 500.f, 4.f}, {0.f, 8.f, 0.f}, {1.f, 8.f, 0.f},
                          {0.25f, 4.f, 2.f * std::sqrt(0.5f)}};
    for (const Case& c : cases)
        EXPECT_NEAR(player->HopHeight(c.progress, c.distance), c.height, 1e-4f) << c.progress << " of " << c.distance;
}

TEST_F(SkyStepBallTest, PlatformsAtOneDepthEndTheHopAtOnce) {
    Begin({{0, 1.f}, {1, 2.f}, {2, 3.f}});
    Platform* to = PlatformAt(1);
    glm::vec3 p = to->transform().position();
    // Both ends at one depth make the hop's length zero, where dividing the way travelled by the
    // length would give no finite number. Progress must come out as 1 and the height stay finite.
    p.z = PlatformAt(0)->transform().position().z;
    to->transform().setPosition(p);
    Frame();
    EXPECT_FLOAT_EQ(player->jumpProgress, 1.f);
    EXPECT_TRUE(std::isfinite(player->jumpingPart->transform().position().y));
}

TEST_F(SkyStepBallTest, ALandingIsGradedByItsDistanceFromThePlatformsMiddle) {
    struct Case {
        float dx;
        int points;
        bool perfectAnimation;
    };
    // The ball's middle stands 0.2 above the point 0.3 over the platform: d = sqrt(dx^2 + 0.04).
    const Case cases[] = {{0.f, 4, true}, {0.55f, 4, true}, {0.58f, 3, false}, {0.75f, 3, false},
                          {1.f, 2, false}, {1.2f, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "landing " << c.dx << " beside");
        // Platform 0 is the start and carries no note, so the first note, lane 3, lies on platform
        // 1 and yields "sing 3" whatever the grade.
        Begin({{3, 1.f}, {1, 2.f}, {2, 3.f}});
        sky->score = 0;
        Platform* target = PlatformAt(1);
        auto* animator = target->gameObject()->GetComponent<eng::Animator>();
        HopOnto(c.dx);
        ASSERT_EQ(player->landedCount, 1);
        EXPECT_NEAR(player->lastLandingDistance, std::sqrt(c.dx * c.dx + 0.04f), 1e-3f);
        EXPECT_EQ(sky->score, c.points);
        EXPECT_EQ(animator->GetBool("Perfect"), c.perfectAnimation);
        EXPECT_TRUE(animator->GetBool("Hit"));
        EXPECT_EQ(me->calls, std::vector<std::string>{"sing 3"});
        EXPECT_EQ(player->fromPlatform, &target->transform()) << "the next hop starts from it";
    }
}

TEST_F(SkyStepBallTest, GradesAreInclusiveAtEachThreshold) {
    struct Case {
        float d;
        TouchState grade;
    };
    // Each limit belongs to the better grade. GradeOf() is called directly because a landing's
    // computed distance carries rounding and could not be trusted to hit 0.6 exactly.
    const Case cases[] = {{0.6f, TouchState::PERFECT}, {0.61f, TouchState::GOOD}, {0.8f, TouchState::GOOD},
                          {1.2f, TouchState::COOL}, {1.21f, TouchState::BAD}};
    for (const Case& c : cases) EXPECT_EQ(SkyStepGameManager::GradeOf(c.d), c.grade) << c.d;
}

TEST_F(SkyStepBallTest, HeldNotesTakeTheHoldPoseFromTheirFirstToTheirLastPlatform) {
    struct Case {
        float length;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0.4f, {"sing 2", "sing 2"}},
        {0.41f, {"start 2", "end 2"}},
        {0.6f, {"start 2", "end 2"}},  // the middle piece changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hold of " << c.length << " s");
        Begin({{2, 1.f, true, c.length}, {0, 3.f}});
        // One hop per piece of the hold. The 0.6 s hold has three platforms but only two pose
        // calls, hence the extra hop; the other two have as many platforms as calls.
        for (size_t i = 0; i < c.calls.size() + (c.length > 0.5f ? 1u : 0u); ++i) HopOnto(0.f);
        EXPECT_EQ(me->calls, c.calls);
    }
}

TEST_F(SkyStepBallTest, AMissBlinksTheStripCostsHealthAndPlaysTheMissedLane) {
    Begin({{3, 1.f}, {1, 2.f}, {2, 3.f}});
    const Platform* missed = PlatformAt(1);
    // The strip is a separate object from the platform at the same index, and the fail effect is
    // counted on it.
    const Platform* strip = generator->GetSpecificPlatformBack(1)->gameObject()->GetComponent<Platform>();
    const Platform* next = PlatformAt(2);
    const float full = health->currentHealth;
    // Three units beside the middle is far beyond the platform's reach.
    HopOnto(3.f);
    EXPECT_EQ(player->missedCount, 1);
    EXPECT_EQ(strip->failEffectCount, 1);
    EXPECT_FLOAT_EQ(health->currentHealth, full - static_cast<float>(AppConstants::HEALTH_LOSS_FACTOR));
    EXPECT_EQ(sky->missCount, 1);
    ASSERT_FALSE(me->calls.empty());
    EXPECT_EQ(me->calls.back(), "miss 3") << "the missed note's lane, not the next one's";
    // A miss moves the hop on just as a landing does: the missed platform becomes its start and
    // the following one its target.
    EXPECT_EQ(player->fromPlatform, &missed->transform());
    EXPECT_EQ(player->toPlatform, &next->transform());
    HopOnto(0.f);
    EXPECT_EQ(player->landedCount, 1) << "one miss costs one platform";
}

TEST_F(SkyStepBallTest, MissingAPlatformWithoutANotePlaysNoLane) {
    Begin({{3, 1.f}});  // the track is padded with platforms without notes
    HopOnto(0.f);
    // The first hop sang the only note; clearing that call leaves just what the miss on the
    // padding platform adds.
    me->calls.clear();
    HopOnto(3.f);
    EXPECT_EQ(player->missedCount, 1);
    EXPECT_EQ(me->calls, std::vector<std::string>{"miss 0"}) << "only the wrong press's own";
}

TEST_F(SkyStepBallTest, PausingMidHopPutsTheBallAndTheSongBackOnTheLastPlatform) {
    Begin({{0, 1.f}, {1, 1.6f}, {2, 2.2f}, {3, 2.8f}, {0, 3.4f}, {1, 4.f}, {2, 4.6f}, {3, 5.2f}});
    const Platform* from = PlatformAt(1);  // landed on; the next hop starts there
    HopOnto(0.f);
    ASSERT_EQ(player->fromPlatform, &from->transform());
    auto* loop = from->gameObject()->AddComponent<MovingLoop>();
    // Half of the 0.6 s between the first two notes, so the ball is in the air when the pause
    // comes.
    clock.time += 0.3f;  // mid-hop
    Frame();
    ASSERT_GT(player->jumpingPart->transform().localPosition().y, 0.f);
    sky->PauseGame();
    EXPECT_FALSE(player->isMoving);
    // The song goes back to the platform's own time, without the lead that HopOnto() adds.
    EXPECT_FLOAT_EQ(clock.time, from->timePlay);
    EXPECT_FLOAT_EQ(player->transform().position().z, from->transform().position().z);
    EXPECT_FLOAT_EQ(player->sideOffset, from->transform().position().x);
    EXPECT_FALSE(loop->enabled()) << "the platform stays put under the ball";
    // Played on from there, the ball meets every platform ahead at its time.
    sky->gameState = GameState::PLAYING;
    player->StartMoving();
    // One landing before the pause and four after it make five. A clock and ball left out of step
    // by the pause would show up as misses.
    for (int hop = 0; hop < 4; ++hop) HopOnto(0.f);
    EXPECT_EQ(player->landedCount, 5);
    EXPECT_EQ(player->missedCount, 0);
}

}  // namespace
}  // namespace bb::test
