/*
 * Checks the value a tween has written after a known number of frames, along with its callbacks
 * and whether it is still active. Most tests animate a local or fixture variable through a getter
 * and a setter, run the world at 60 frames a second and compare with a value worked out by hand.
 * The tables create a new world for each case, so no tween carries over into the next. Setters and
 * callbacks hold references, so the variables must live as long as the world ticks.
 */
#include "engine/core/tween/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "TweenFixture.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Transform.h"
#include "engine/core/scene/World.h"

namespace eng {
namespace {

// ---------------------------------------------------------------- timing

struct FrameCase {
    float duration;
    float delay;
    std::optional<Ease> ease;  // none: the default ease
    int frame;
    // The value runs from 0 to 10. OutQuad halfway gives 1 - 0.5 * 0.5 = 0.75, so 7.5; a delay of
    // 0.5 s at frame 45 leaves 0.25 s of movement, so 2.5 when linear.
    float expected;
    bool active;
};

TEST(TweenTiming, ValueAtChosenFramesAt60Hz) {
    const FrameCase cases[] = {
        {1, 0, Ease::Linear, 0, 0, true},  // nothing moves before the first update
        {1, 0, Ease::Linear, 1, 10.f / 60.f, true},
        {1, 0, Ease::Linear, 30, 5, true},
        {1, 0, Ease::Linear, 59, 10.f * 59.f / 60.f, true},
        {1, 0, Ease::Linear, 60, 10, false},  // lands exactly on the end and is killed
        {1, 0, Ease::Linear, 90, 10, false},
        {1, 0.5f, Ease::Linear, 29, 0, true},
        {1, 0.5f, Ease::Linear, 30, 0, true},  // the delay is over: shows the start
        {1, 0.5f, Ease::Linear, 45, 2.5f, true},
        {1, 0.5f, Ease::Linear, 90, 10, false},
        {2, 0, Ease::OutQuad, 60, 7.5f, true},
        {1, 0, Ease::InQuad, 30, 2.5f, true},
        {1, 0, Ease::OutBack, 30, 10.876975f, true},  // past the end value
        {1, 0, Ease::OutBounce, 48, 9.4f, true},
        {1, 0, std::nullopt, 30, 7.5f, true},  // OutQuad unless told
        {0, 0, Ease::Linear, 1, 10, false},    // zero duration: the end on the first update
        {0, 0.25f, Ease::Linear, 14, 0, true},
        {0, 0.25f, Ease::Linear, 15, 10, false},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "duration " << c.duration << " delay " << c.delay << " frame "
                                          << c.frame);
        World world;
        float value = 0;
        Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.f, c.duration).SetDelay(c.delay);
        // Cases without an ease skip the call, so that the default itself is tested.
        if (c.ease) t.SetEase(*c.ease);
        world.RunFrames(c.frame);
        EXPECT_NEAR(value, c.expected, kTol);
        EXPECT_EQ(t.IsActive(), c.active);
    }
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Linear(10, 1).SetDelay(0.5f);
    world.RunFrames(10);
    value = 4;  // moved by someone else before the tween starts
    // 60 frames are 1 s, of which 0.5 s is delay. Halfway from 4 to 10 is 7; a start value read at
    // creation would give 5.
    world.RunFrames(50);
    EXPECT_NEAR(value, 7, kTol);

    // Chained moves: the second one starts where the first one ends.
    GameObject* go = GameObject::Create("mover");
    DOMoveX(go->transform(), 5, 0.5f).SetEase(Ease::Linear);
    // Both tweens drive the same x. During its delay this one must not write, and at frame 30 it
    // reads 5 as its start; 15 frames later it is halfway from 5 to 10.
    DOMoveX(go->transform(), 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    world.RunFrames(45);
    EXPECT_NEAR(go->transform().position().x, 7.5f, kTol);
    world.RunFrames(15);
    EXPECT_NEAR(go->transform().position().x, 10, kTol);
}

// ---------------------------------------------------------------- loops

struct LoopCase {
    LoopType type;
    int loops;
    int frame;
    // Yoyo at frame 75 is a quarter into its second loop, which runs backwards: 10 - 2.5 = 7.5.
    // Incremental at frame 150 has two full loops behind it and half of the third: 20 + 5 = 25.
    float expected;
    int steps;  // OnStepComplete calls so far
    bool active;
};

TEST(TweenLoops, ValuesAndStepsAtChosenFrames) {
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 30, 5, 0, true},
        {LoopType::Restart, 3, 60, 0, 1, true},  // a loop boundary starts the next loop
        {LoopType::Restart, 3, 75, 2.5f, 1, true},
        {LoopType::Restart, 3, 150, 5, 2, true},
        {LoopType::Restart, 3, 180, 10, 3, false},
        {LoopType::Yoyo, 3, 30, 5, 0, true},
        {LoopType::Yoyo, 3, 75, 7.5f, 1, true},  // on the way back
        {LoopType::Yoyo, 3, 120, 0, 2, true},
        {LoopType::Yoyo, 3, 165, 7.5f, 2, true},
        {LoopType::Yoyo, 3, 180, 10, 3, false},
        {LoopType::Yoyo, 2, 90, 5, 1, true},
        {LoopType::Yoyo, 2, 120, 0, 2, false},  // an even count ends back at the start
        {LoopType::Incremental, 3, 30, 5, 0, true},
        {LoopType::Incremental, 3, 90, 15, 1, true},
        {LoopType::Incremental, 3, 150, 25, 2, true},
        {LoopType::Incremental, 3, 180, 30, 3, false},
        {LoopType::Restart, -1, 630, 5, 10, true},  // forever
        {LoopType::Yoyo, -1, 630, 5, 10, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops << " frame "
                                          << c.frame);
        World world;
        float value = 0;
        int steps = 0, completes = 0;
        Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        world.RunFrames(c.frame);
        EXPECT_NEAR(value, c.expected, kTol);
        EXPECT_EQ(steps, c.steps);
        // Completion is reported once, after the last loop, however many steps came before it; an
        // endless tween never reports it.
        EXPECT_EQ(completes, c.active ? 0 : 1);
        EXPECT_EQ(t.IsActive(), c.active);
    }
}

TEST_F(TweenTest, ManyLoopsPassedInOneLongFrame) {
    int steps = 0;
    Linear(10, 0.1f).SetLoops(5, LoopType::Incremental).OnStepComplete([&] { ++steps; });
    // 0.35 s covers three loops of 0.1 s and half of the fourth: 30 + 5 = 35. The step callback
    // must run once for each loop passed, not once per frame.
    world.Tick(0.35);
    EXPECT_NEAR(value, 35, kTol);
    EXPECT_EQ(steps, 3);
    // Much longer than the 0.15 s that is left. The count must stop at 5 loops and a value of 50,
    // although 1.35 s in all would fit 13.
    world.Tick(1.0);
    EXPECT_NEAR(value, 50, kTol);
    EXPECT_EQ(steps, 5);
}

// ---------------------------------------------------------------- From and relative

struct FromCase {
    const char* name;
    float start;
    // The end value as passed to To. From makes it the start instead, and SetRelative makes it an
    // offset from the current value.
    float given;
    bool from;
    bool relative;
    bool relativeFirst;  // SetRelative before From
    float atOnce;        // before any frame
    float at30;
    float at60;
};

TEST(TweenFrom, FromAndRelativeInEitherOrder) {
    const FromCase cases[] = {
        {"to", 10, 4, false, false, false, 10, 7, 4},
        {"from", 10, 3, true, false, false, 3, 6.5f, 10},
        {"relative", 2, 5, false, true, false, 2, 4.5f, 7},
        {"from relative", 10, 4, true, true, false, 14, 12, 10},
        {"relative from", 10, 4, true, true, true, 14, 12, 10},
    };
    for (const FromCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        float value = c.start;
        Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, c.given, 1.f).SetEase(Ease::Linear);
        if (c.relative && c.relativeFirst) t.SetRelative();
        if (c.from) t.From();
        // From has already written to the value by now, so the offset must still be counted from
        // the original one: 10 + 4 = 14. Counting from the written 4 would give 8.
        if (c.relative && !c.relativeFirst) t.SetRelative();
        // From shows its start at once, without waiting for a tick; a plain tween leaves the value
        // alone until then.
        EXPECT_NEAR(value, c.atOnce, kTol);
        world.RunFrames(30);
        EXPECT_NEAR(value, c.at30, kTol);
        world.RunFrames(30);
        EXPECT_NEAR(value, c.at60, kTol);
    }
}

TEST_F(TweenTest, RelativeEndIsCountedFromTheValueAtStart) {
    value = 2;
    Linear(5, 1).SetRelative().SetDelay(0.5f);
    world.RunFrames(10);
    value = 3;
    // 90 frames in all cover the 0.5 s delay and the 1 s move. The end is 3 + 5 = 8; counted from
    // the value at creation it would be 7.
    world.RunFrames(80);
    EXPECT_NEAR(value, 8, kTol);
}

// ---------------------------------------------------------------- value types and eases

TEST_F(TweenTest, EveryValueType) {
    int count = 0;
    // The rounded count must not feed back into the next step: adding 10/60 to it each frame would
    // round to 0 again and never move.
    Tweens::To([&] { return count; }, [&](int v) { count = v; }, 10, 1.f).SetEase(Ease::Linear);
    glm::vec2 point{0.f};
    Tweens::To([&] { return point; }, [&](glm::vec2 v) { point = v; }, glm::vec2(4, -2), 1.f).SetEase(Ease::Linear);
    glm::vec3 spot{1.f};
    Tweens::To([&] { return spot; }, [&](glm::vec3 v) { spot = v; }, glm::vec3(3, 5, -1), 1.f).SetEase(Ease::Linear);
    glm::vec4 colour{1.f};
    Tweens::To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(1, 0, 0, 0), 1.f)
        .SetEase(Ease::Linear);
    // The getter's type decides: an int end value still drives a float smoothly.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 3, 1.f).SetEase(Ease::Linear);

    world.RunFrames(2);
    EXPECT_EQ(count, 0);  // 0.33 rounds down
    // 15 frames in all, a quarter of the way: 4 * 0.25 = 1 for point.x and 3 * 0.25 = 0.75 for the
    // float.
    world.RunFrames(13);
    EXPECT_NEAR(point.x, 1, kTol);
    EXPECT_NEAR(point.y, -0.5f, kTol);
    EXPECT_NEAR(value, 0.75f, kTol);
    // 30 frames in all, so each part is midway between its start of 1 and its end: spot.z, on its
    // way to -1, passes 0.
    world.RunFrames(15);
    EXPECT_NEAR(spot.x, 2, kTol);
    EXPECT_NEAR(spot.y, 3, kTol);
    EXPECT_NEAR(spot.z, 0, kTol);
    EXPECT_NEAR(colour.r, 1, kTol);
    EXPECT_NEAR(colour.g, 0.5f, kTol);
    EXPECT_NEAR(colour.a, 0.5f, kTol);
    world.RunFrames(3);
    EXPECT_EQ(count, 6);  // 5.5 rounds up
    world.RunFrames(27);
    EXPECT_EQ(count, 10);
}

TEST_F(TweenTest, CustomCurveAndBackToANamedEase) {
    Tween t = Linear(10, 1).SetEase([](float x) { return x * x * x; });
    world.RunFrames(30);
    // The cube of 0.5 is 0.125, so 1.25 of 10.
    EXPECT_NEAR(value, 1.25f, kTol);

    // The first tween is only halfway and would go on writing to the same value as the next one.
    t.Kill();
    value = 0;
    // The last SetEase must win: InQuad gives 0.25 * 10 = 2.5 halfway, while a leftover cubic
    // curve would give 1.25.
    Linear(10, 1).SetEase([](float x) { return x * x * x; }).SetEase(Ease::InQuad);
    world.RunFrames(30);
    EXPECT_NEAR(value, 2.5f, kTol);
}

TEST_F(TweenTest, EmptyAccessorsGiveAnEmptyHandleAndAWarning) {
    LogCapture log;
    // The empty getter is spelled out as a std::function so that the value type can still be
    // deduced as float.
    Tween t = Tweens::To(std::function<float()>{}, [](float) {}, 1.f, 1.f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "getter or setter"));
    EXPECT_FALSE(t.IsActive());

    // Every call on an empty handle does nothing.
    Tween empty;
    // The setters must return a usable handle even when empty, or the chain would break. FAIL
    // reports an error if the callback is ever run.
    empty.SetEase(Ease::InQuad).SetLoops(3).SetDelay(1).OnComplete([] { FAIL(); });
    empty.Pause();
    empty.Play();
    empty.Restart();
    empty.Complete();
    empty.Goto(0.5f);
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_EQ(empty.Duration(), 0.f);
    // Gives a callback wrongly stored by the calls above the chance to run and fail the test.
    world.RunFrames(3);
}

}  // namespace
}  // namespace eng
