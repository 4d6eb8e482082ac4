#include "engine/core/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/core/time/Time.h"
#include "engine/core/scene/Transform.h"
#include "engine/core/tween/TweenManager.h"
#include "engine/core/scene/World.h"

namespace eng {
namespace {

constexpr float kTol = 1e-3f;

// A float driven by tweens, in a fresh world.
class TweenTest : public ::testing::Test {
protected:
    World world;
    float value = 0;

    Tween Linear(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

// ---------------------------------------------------------------- timing

struct FrameCase {
    float duration;
    float delay;
    std::optional<Ease> ease;  // none: the default ease
    int frame;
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
    world.RunFrames(50);
    EXPECT_NEAR(value, 7, kTol);

    // Chained moves: the second one starts where the first one ends.
    GameObject* go = GameObject::Create("mover");
    DOMoveX(go->transform(), 5, 0.5f).SetEase(Ease::Linear);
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
        EXPECT_EQ(completes, c.active ? 0 : 1);
        EXPECT_EQ(t.IsActive(), c.active);
    }
}

TEST_F(TweenTest, ManyLoopsPassedInOneLongFrame) {
    int steps = 0;
    Linear(10, 0.1f).SetLoops(5, LoopType::Incremental).OnStepComplete([&] { ++steps; });
    world.Tick(0.35);
    EXPECT_NEAR(value, 35, kTol);
    EXPECT_EQ(steps, 3);
    world.Tick(1.0);
    EXPECT_NEAR(value, 50, kTol);
    EXPECT_EQ(steps, 5);
}

// ---------------------------------------------------------------- From and relative

struct FromCase {
    const char* name;
    float start;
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
        if (c.relative && !c.relativeFirst) t.SetRelative();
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
    world.RunFrames(80);
    EXPECT_NEAR(value, 8, kTol);
}

// ---------------------------------------------------------------- value types and eases

TEST_F(TweenTest, EveryValueType) {
    int count = 0;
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
    world.RunFrames(13);
    EXPECT_NEAR(point.x, 1, kTol);
    EXPECT_NEAR(point.y, -0.5f, kTol);
    EXPECT_NEAR(value, 0.75f, kTol);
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
    EXPECT_NEAR(value, 1.25f, kTol);

    t.Kill();
    value = 0;
    Linear(10, 1).SetEase([](float x) { return x * x * x; }).SetEase(Ease::InQuad);
    world.RunFrames(30);
    EXPECT_NEAR(value, 2.5f, kTol);
}

TEST_F(TweenTest, EmptyAccessorsGiveAnEmptyHandleAndAWarning) {
    LogCapture log;
    Tween t = Tweens::To(std::function<float()>{}, [](float) {}, 1.f, 1.f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "getter or setter"));
    EXPECT_FALSE(t.IsActive());

    // Every call on an empty handle does nothing.
    Tween empty;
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
    world.RunFrames(3);
}

// ---------------------------------------------------------------- transforms

struct ShortcutCase {
    const char* name;
    std::function<Tween(Transform&)> make;
    std::function<float(const Transform&)> read;
    float end;
};

// The parent is moved, turned and scaled, so world and local values differ.
TEST(TweenTransform, ShortcutsReachTheirEndThroughTheMiddle) {
    const ShortcutCase cases[] = {
        {"DOMove", [](Transform& t) { return DOMove(t, {20, 1, 2}, 1); },
         [](const Transform& t) { return t.position().x; }, 20},
        {"DOMove y", [](Transform& t) { return DOMove(t, {20, 1, 2}, 1); },
         [](const Transform& t) { return t.position().y; }, 1},
        {"DOMoveX", [](Transform& t) { return DOMoveX(t, 21, 1); }, [](const Transform& t) { return t.position().x; },
         21},
        {"DOMoveY", [](Transform& t) { return DOMoveY(t, 12, 1); }, [](const Transform& t) { return t.position().y; },
         12},
        {"DOMoveZ", [](Transform& t) { return DOMoveZ(t, -7, 1); }, [](const Transform& t) { return t.position().z; },
         -7},
        {"DOLocalMove", [](Transform& t) { return DOLocalMove(t, {3, 2, 3}, 1); },
         [](const Transform& t) { return t.localPosition().x; }, 3},
        {"DOLocalMoveX", [](Transform& t) { return DOLocalMoveX(t, 5, 1); },
         [](const Transform& t) { return t.localPosition().x; }, 5},
        {"DOLocalMoveY", [](Transform& t) { return DOLocalMoveY(t, 4, 1); },
         [](const Transform& t) { return t.localPosition().y; }, 4},
        {"DOScale", [](Transform& t) { return DOScale(t, glm::vec3(3, 1, 1), 1); },
         [](const Transform& t) { return t.localScale().x; }, 3},
        {"DOScale uniform", [](Transform& t) { return DOScale(t, 3.f, 1); },
         [](const Transform& t) { return t.localScale().y; }, 3},
        {"DOLocalRotate", [](Transform& t) { return DOLocalRotate(t, {0, 0, 90}, 1); },
         [](const Transform& t) { return t.localEulerAngles().z; }, 90},
        {"DORotate", [](Transform& t) { return DORotate(t, {0, 0, 90}, 1); },
         [](const Transform& t) { return t.eulerAngles().z; }, 90},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject* parent = GameObject::Create("parent");
        parent->transform().setLocalPosition({10, 0, 0});
        parent->transform().setLocalEulerAngles({0, 0, 30});
        parent->transform().setLocalScale(glm::vec3(2));
        GameObject* child = GameObject::Create("child", parent);
        child->transform().setLocalPosition({1, 2, 3});
        Transform& t = child->transform();

        float before = c.read(t);
        Tween tween = c.make(t).SetEase(Ease::Linear);
        world.RunFrames(30);
        EXPECT_NEAR(c.read(t), before + (c.end - before) / 2, 1e-2);
        world.RunFrames(30);
        EXPECT_NEAR(c.read(t), c.end, 1e-2);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(Tweens::Kill(child), 0);
    }
}

TEST(TweenTransform, ShortcutsTargetTheGameObject) {
    World world;
    GameObject* go = GameObject::Create("go");
    DOMove(go->transform(), {1, 1, 1}, 1);
    DOLocalRotate(go->transform(), {0, 0, 90}, 1);
    DOPunchScale(go->transform(), glm::vec3(1), 1);
    EXPECT_EQ(Tweens::Kill(go), 3);
}

struct PunchCase {
    float elasticity;
    float lowest;  // the scale never goes below this
};

TEST(TweenTransform, PunchScaleKicksAndShakesBackToTheStart) {
    for (const PunchCase& c : {PunchCase{1.f, 1.f}, PunchCase{0.f, 2.f}}) {
        SCOPED_TRACE(c.elasticity);
        World world;
        GameObject* go = GameObject::Create("go");
        go->transform().setLocalScale(glm::vec3(2));
        Tween t = DOPunchScale(go->transform(), glm::vec3(1, 1, 0), 0.5f, 4, c.elasticity);
        float highest = 2, lowest = 2;
        for (int frame = 1; frame < 30; ++frame) {
            world.Tick();
            float x = go->transform().localScale().x;
            highest = std::max(highest, x);
            lowest = std::min(lowest, x);
            EXPECT_FLOAT_EQ(go->transform().localScale().z, 2);
        }
        EXPECT_GT(highest, 2.5f);
        EXPECT_LE(highest, 3.f);
        EXPECT_GE(lowest, c.lowest - 1e-4f);
        if (c.elasticity > 0) {
            EXPECT_LT(lowest, 1.9f);
        }
        world.Tick();
        EXPECT_EQ(go->transform().localScale(), glm::vec3(2));
        EXPECT_FALSE(t.IsActive());
    }
}

// ---------------------------------------------------------------- kill by target

TEST(TweenKill, KillByTargetCountsAndFreezesOnlyThatTarget) {
    World world;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    float fade = 1;
    int killedCallbacks = 0;
    DOMoveX(a->transform(), 10, 1).OnKill([&] { ++killedCallbacks; });
    DOScale(a->transform(), 3.f, 1);
    Tweens::To([&] { return fade; }, [&](float v) { fade = v; }, 0.f, 1.f).SetTarget(a);
    Tweens::Sequence().AppendInterval(1).SetTarget(a);
    DOMoveX(b->transform(), 10, 1);
    world.RunFrames(10);

    const float ax = a->transform().position().x;
    const float ascale = a->transform().localScale().x;
    const float afade = fade;
    const float bx = b->transform().position().x;
    EXPECT_EQ(Tweens::Kill(a), 4);
    EXPECT_EQ(killedCallbacks, 1);
    EXPECT_EQ(Tweens::Kill(a), 0);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    world.RunFrames(10);
    EXPECT_EQ(a->transform().position().x, ax);
    EXPECT_EQ(a->transform().localScale().x, ascale);
    EXPECT_EQ(fade, afade);
    EXPECT_GT(b->transform().position().x, bx);
    EXPECT_EQ(world.GetSystem<TweenManager>().liveCount(), 1u);  // the dead ones are dropped
}

TEST(TweenKill, KillWithCompleteSendsToTheEnd) {
    World world;
    GameObject* a = GameObject::Create("a");
    int completes = 0;
    DOMoveX(a->transform(), 10, 1).OnComplete([&] { ++completes; });
    DOMoveY(a->transform(), 4, 1).SetDelay(5);  // not yet started: starts and ends at once
    world.RunFrames(10);
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(a->transform().position(), glm::vec3(10, 4, 0));
}

TEST_F(TweenTest, KillAllAndKillWithComplete) {
    float other = 0;
    Tween a = Linear(10, 1);
    Tween b = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 5.f, 1.f);
    Tween forever = Linear(10, 1).SetLoops(-1);
    world.RunFrames(6);
    EXPECT_EQ(Tweens::KillAll(), 3);
    EXPECT_FALSE(a.IsActive() || b.IsActive() || forever.IsActive());
    EXPECT_EQ(Tweens::KillAll(), 0);

    Tween c = Linear(7, 1);
    c.Kill(true);
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(c.IsActive());
}

// ---------------------------------------------------------------- dying with the target

// Destroy flags the object at once and frees it at the end of the frame; the flush frees it
// now, so any later read or write through the tween is a use-after-free under the sanitizer.
TEST(TweenTarget, TweenOnADestroyedTransformIsKilledWithoutTouchingIt) {
    World world;
    GameObject* go = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("child", go);
    int kills = 0, completes = 0;
    Tween move = DOMove(child->transform(), {10, 0, 0}, 1).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
    Tween later = DOScale(go->transform(), 2.f, 1).SetDelay(2).OnKill([&] { ++kills; });
    world.RunFrames(10);
    Object::Destroy(go);
    world.FlushDestroyed();
    world.RunFrames(5);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(world.GetSystem<TweenManager>().liveCount(), 0u);
}

TEST(TweenTarget, GenericTweenOnAComponentStopsWhenTheComponentGoes) {
    World world;
    GameObject* go = GameObject::Create("go");
    Component* part = go->AddComponent<Component>();
    int sets = 0, gets = 0, kills = 0;
    Tweens::To([&] { ++gets; return 0.f; }, [&](float) { ++sets; }, 1.f, 1.f).SetTarget(part).OnKill([&] { ++kills; });
    Tweens::To([&] { ++gets; return 0.f; }, [&](float) { ++sets; }, 1.f, 1.f)
        .SetTarget(part)
        .SetDelay(1)
        .OnKill([&] { ++kills; });
    world.RunFrames(5);
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(sets, 5);
    Object::Destroy(part);  // the object lives on, the target does not
    world.RunFrames(100);
    EXPECT_EQ(gets, 1);  // the delayed one never read its start
    EXPECT_EQ(sets, 5);
    EXPECT_EQ(kills, 2);
}

TEST(TweenTarget, TargetDestroyedByACallbackIsNotWrittenAgain) {
    World world;
    GameObject* go = GameObject::Create("go");
    int sets = 0;
    Tweens::To([] { return 0.f; }, [&](float) { ++sets; }, 1.f, 1.f)
        .SetTarget(go)
        .SetLoops(3)
        .OnStepComplete([&] { Object::Destroy(go); });
    world.RunFrames(60);
    EXPECT_EQ(sets, 59);  // the boundary frame destroys it before the next loop is shown
    world.RunFrames(10);
    EXPECT_EQ(sets, 59);
}

// ---------------------------------------------------------------- time

TEST_F(TweenTest, UnscaledTweensMoveWhileTimeIsStopped) {
    float real = 0, real2 = 0;
    Tween scaled = Linear(10, 1);
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 10.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::To([&] { return real2; }, [&](float v) { real2 = v; }, 10.f, 1.f).SetEase(Ease::Linear).SetUnscaled();
    Time::setTimeScale(0);
    world.RunFrames(30);
    EXPECT_EQ(value, 0);
    EXPECT_NEAR(real, 5, kTol);
    EXPECT_NEAR(real2, 5, kTol);
    EXPECT_TRUE(scaled.IsPlaying());

    Time::setTimeScale(0.5f);
    world.RunFrames(30);
    EXPECT_NEAR(value, 2.5f, kTol);
    EXPECT_NEAR(real, 10, kTol);
}

// ---------------------------------------------------------------- control

TEST_F(TweenTest, CompleteJumpsToTheEndOnce) {
    int completes = 0, kills = 0, starts = 0;
    Tween t = Linear(10, 1).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    world.RunFrames(10);
    t.Complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    t.Complete();
    world.RunFrames(5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(starts, 1);

    // Before its delay is over: it starts, reads its start and ends.
    value = 2;
    starts = 0;
    Tween delayed = Linear(6, 1).SetDelay(3).SetRelative().OnStart([&] { ++starts; });
    delayed.Complete();
    EXPECT_EQ(value, 8);
    EXPECT_EQ(starts, 1);

    // Infinite loops have no end to jump to.
    Tween forever = Linear(1, 1).SetLoops(-1);
    world.RunFrames(3);
    forever.Complete();
    EXPECT_TRUE(forever.IsPlaying());
}

TEST_F(TweenTest, WithoutAutoKillACompleteTweenStaysAndRestarts) {
    int completes = 0, starts = 0;
    Tween t = Linear(10, 1).SetAutoKill(false).SetDelay(0.5f).OnStart([&] { ++starts; }).OnComplete([&] {
        ++completes;
    });
    world.RunFrames(90);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    world.RunFrames(5);
    EXPECT_EQ(completes, 1);

    t.Restart();
    EXPECT_EQ(value, 0);  // the start value it read the first time
    EXPECT_TRUE(t.IsPlaying());
    world.RunFrames(45);  // the delay again, then half way
    EXPECT_NEAR(value, 2.5f, kTol);
    world.RunFrames(45);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(starts, 1);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PausePlayGotoElapsedDuration) {
    Tween t = Linear(10, 2).SetLoops(2);
    EXPECT_FLOAT_EQ(t.Duration(), 4);
    EXPECT_FLOAT_EQ(t.Duration(false), 2);
    world.RunFrames(30);
    EXPECT_NEAR(t.Elapsed(), 0.5f, kTol);

    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    world.RunFrames(30);
    EXPECT_NEAR(value, 2.5f, kTol);
    EXPECT_NEAR(t.Elapsed(), 0.5f, kTol);
    t.Play();
    world.RunFrames(30);
    EXPECT_NEAR(t.Elapsed(), 1.f, kTol);
    EXPECT_NEAR(value, 5, kTol);

    t.Goto(3.5f);  // 1.5 s into the second loop, paused
    EXPECT_NEAR(value, 7.5f, kTol);
    EXPECT_NEAR(t.Elapsed(false), 1.5f, kTol);
    EXPECT_FALSE(t.IsPlaying());
    world.RunFrames(10);
    EXPECT_NEAR(value, 7.5f, kTol);
    t.Goto(0.5f, true);  // back into the first loop, playing
    EXPECT_NEAR(value, 2.5f, kTol);
    world.RunFrames(30);
    EXPECT_NEAR(value, 5, kTol);

    Tween forever = Linear(1, 1).SetLoops(-1);
    EXPECT_EQ(forever.Duration(), std::numeric_limits<float>::infinity());
}

// ---------------------------------------------------------------- callbacks

TEST_F(TweenTest, CallbacksInOrderAtTheirFrames) {
    std::vector<std::string> log;
    int updates = 0;
    auto at = [&](const char* what) { log.push_back(std::string(what) + "@" + std::to_string(Time::frameCount())); };
    Linear(10, 0.5f)
        .SetDelay(0.5f)
        .SetLoops(2)
        .OnStart([&] { at("start"); })
        .OnUpdate([&] {
            ++updates;
            if (updates == 1) at(value == 0 ? "first update at start" : "first update moved");
        })
        .OnStepComplete([&] { at("step"); })
        .OnComplete([&] { at("complete"); })
        .OnKill([&] { at("kill"); });
    world.RunFrames(100);
    EXPECT_EQ(log, (std::vector<std::string>{"start@30", "first update at start@30", "step@60", "step@90",
                                             "complete@90", "kill@90"}));
    EXPECT_EQ(updates, 61);
}

TEST_F(TweenTest, CallbackKillsItsOwnTween) {
    int updates = 0, kills = 0;
    Tween t;
    t = Linear(10, 1)
            .OnUpdate([&] {
                if (++updates == 10) t.Kill();
            })
            .OnKill([&] { ++kills; });
    world.RunFrames(30);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(kills, 1);
    EXPECT_NEAR(value, 10.f / 6.f, kTol);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbackKillsTweensBeforeAndAfterItInTheFrame) {
    float early = 0, late = 0;
    Tween before = Tweens::To([&] { return early; }, [&](float v) { early = v; }, 10.f, 1.f).SetEase(Ease::Linear);
    Tween after;
    Linear(10, 1).OnUpdate([&] {
        if (Time::frameCount() == 5) {
            before.Kill();
            after.Kill();
        }
    });
    after = Tweens::To([&] { return late; }, [&](float v) { late = v; }, 10.f, 1.f).SetEase(Ease::Linear);
    world.RunFrames(20);
    EXPECT_NEAR(early, 10.f * 5 / 60, kTol);  // had its update before the kill
    EXPECT_NEAR(late, 10.f * 4 / 60, kTol);   // killed before its update
    EXPECT_NEAR(value, 10.f * 20 / 60, kTol);
}

TEST_F(TweenTest, CallbackCompletesItselfOrRestartsItself) {
    int completes = 0;
    Tween selfDone;
    selfDone = Linear(10, 1).OnStart([&] { selfDone.Complete(); }).OnComplete([&] { ++completes; });
    world.Tick();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(selfDone.IsActive());

    // Restarting from OnComplete keeps an auto-killed tween alive.
    float pulse = 0;
    int rounds = 0;
    Tween looping;
    looping = Tweens::To([&] { return pulse; }, [&](float v) { pulse = v; }, 1.f, 0.25f).OnComplete([&] {
        if (++rounds < 3) looping.Restart();
    });
    world.RunFrames(40);
    EXPECT_EQ(rounds, 2);
    EXPECT_TRUE(looping.IsActive());
    world.RunFrames(20);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(looping.IsActive());
}

TEST_F(TweenTest, CallbackMakesANewTweenThatStartsNextFrame) {
    float second = 0;
    Tween next;
    Linear(10, 0.5f).OnComplete([&] {
        next = Tweens::To([&] { return second; }, [&](float v) { second = v; }, 6.f, 1.f).SetEase(Ease::Linear);
    });
    world.RunFrames(30);
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(second, 0);
    world.RunFrames(30);
    EXPECT_NEAR(second, 3, kTol);
}

TEST_F(TweenTest, CallbackKillsEverything) {
    int kills = 0;
    float other = 0;
    Linear(10, 1).OnUpdate([] { Tweens::KillAll(); }).OnKill([&] { ++kills; });
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 10.f, 1.f).OnKill([&] {
        ++kills;
        // Killing during a kill is safe too.
        Tweens::KillAll();
    });
    world.RunFrames(5);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(world.GetSystem<TweenManager>().liveCount(), 0u);
}

// A callback holding its own tween's handle: released once the tween is dropped, so the
// sanitizer build's leak check passes.
TEST_F(TweenTest, CallbackHoldingItsOwnHandleIsFreed) {
    Tween t = Linear(10, 0.1f);
    int seen = 0;
    t.OnComplete([t, &seen] { seen += t.IsComplete() ? 1 : 0; });
    world.RunFrames(10);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(world.GetSystem<TweenManager>().liveCount(), 0u);
    EXPECT_EQ(t.core().use_count(), 1);
}

}  // namespace
}  // namespace eng
