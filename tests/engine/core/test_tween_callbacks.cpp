/*
 * Checks what callbacks may do to tweens, their own included, while a frame is being updated. The
 * callbacks write to locals captured by reference, the test advances the world by frames of 1/60
 * s, and the expectations then compare frame numbers, counts and values. A handle that its own
 * callback captures by reference is declared first and assigned afterwards, so it is filled by the
 * time a frame runs the callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/time/Time.h"
#include "engine/core/tween/Tween.h"
#include "engine/core/tween/TweenManager.h"

namespace eng {
namespace {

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
    // The delay takes 30 frames and a loop another 30, so the steps fall at 60 and 90. The three
    // events that share frame 90 must keep this order.
    EXPECT_EQ(log, (std::vector<std::string>{"start@30", "first update at start@30", "step@60", "step@90",
                                             "complete@90", "kill@90"}));
    // Frames 30 to 90 inclusive make 61: the frame that ends the delay already updates, with the
    // value still at 0.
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
    // The value stays where the tenth update left it, 10 * 10 / 60.
    EXPECT_NEAR(value, 10.f / 6.f, kTol);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbackKillsTweensBeforeAndAfterItInTheFrame) {
    float early = 0, late = 0;
    Tween before = Tweens::To([&] { return early; }, [&](float v) { early = v; }, 10.f, 1.f).SetEase(Ease::Linear);
    Tween after;
    // This tween sits between the other two in creation order, which is also the update order, so
    // in frame 5 `before` has moved and `after` has not.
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
    // A round lasts 15 frames, so completions come at 15, 30 and 45. The third does not restart,
    // and the auto-kill then goes through.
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
    // The new tween missed frame 30, in which it was made, and has had 30 frames since: 6 * 30 /
    // 60.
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
    // The first tween's update kills this one before its own first update, so nothing was written.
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
    // The stored callback holds a copy of the handle, so tween and callback keep each other alive
    // until the callback is released. A count of 1 leaves just the local `t`.
    EXPECT_EQ(t.core().use_count(), 1);
}

}  // namespace
}  // namespace eng
