/*
 * Checks how tweens end early: killed through their target, killed all together, or stopped
 * because the target was destroyed. Tests count the callbacks and the getter and setter calls,
 * then run more frames to show that a dead tween no longer reads or writes. Kill calls return how
 * many tweens they ended, and a second call returning 0 shows that dead tweens are not counted
 * again.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/core/tween/Tween.h"
#include "engine/core/tween/TweenManager.h"
#include "engine/core/scene/World.h"

namespace eng {
namespace {

// ---------------------------------------------------------------- kill by target

TEST(TweenKill, KillByTargetCountsAndFreezesOnlyThatTarget) {
    World world;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    float fade = 1;
    int killedCallbacks = 0;
    DOMoveX(a->transform(), 10, 1).OnKill([&] { ++killedCallbacks; });
    DOScale(a->transform(), 3.f, 1);
    // A generic tween knows no object by itself, so SetTarget is what lets Kill(a) find it. The
    // shortcuts above are found through the transform of `a`.
    Tweens::To([&] { return fade; }, [&](float v) { fade = v; }, 0.f, 1.f).SetTarget(a);
    Tweens::Sequence().AppendInterval(1).SetTarget(a);
    DOMoveX(b->transform(), 10, 1);
    world.RunFrames(10);

    // Taken just before the kill, so the exact comparisons below show that nothing moved in the
    // next 10 frames.
    const float ax = a->transform().position().x;
    const float ascale = a->transform().localScale().x;
    const float afade = fade;
    const float bx = b->transform().position().x;
    // The move, the scale, the fade and the sequence count as one each; the tween on `b` is left
    // alone.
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
    // X was under way and Y still had its delay ahead, yet both end exactly on their targets.
    EXPECT_EQ(a->transform().position(), glm::vec3(10, 4, 0));
}

TEST_F(TweenTest, KillAllAndKillWithComplete) {
    float other = 0;
    Tween a = Linear(10, 1);
    Tween b = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 5.f, 1.f);
    Tween forever = Linear(10, 1).SetLoops(-1);
    world.RunFrames(6);
    // The endless tween is counted too: a plain kill needs no end to jump to.
    EXPECT_EQ(Tweens::KillAll(), 3);
    EXPECT_FALSE(a.IsActive() || b.IsActive() || forever.IsActive());
    EXPECT_EQ(Tweens::KillAll(), 0);

    Tween c = Linear(7, 1);
    // No frame has run since `c` was made, so the kill has to start it before it can write the end
    // value.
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
    // This tween's target is the child, which goes because its parent is destroyed. The next one
    // is on the parent itself and still waiting in its delay.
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
    // The first tween reads its start once and then writes in each of the 5 frames. The second is
    // in its 60-frame delay and has done neither.
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(sets, 5);
    Object::Destroy(part);  // the object lives on, the target does not
    // 100 frames go well past that delay, so a tween that survived its target would have read and
    // written by now.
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
    // Frames 1 to 59 write once each. On frame 60 the step callback runs before the write, and the
    // write is then skipped.
    EXPECT_EQ(sets, 59);  // the boundary frame destroys it before the next loop is shown
    world.RunFrames(10);
    EXPECT_EQ(sets, 59);
}

}  // namespace
}  // namespace eng
