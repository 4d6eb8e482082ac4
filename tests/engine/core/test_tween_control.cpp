/*
 * Checks which clock a tween follows and how its handle steers it: completing, restarting, pausing
 * and seeking. Each test runs the world for a number of 1/60 s frames, calls the handle, and
 * compares the value with the one that linear motion gives for the elapsed time. Calls such as
 * Complete, Restart and Goto move the value at once, so it is checked before another frame runs.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TweenFixture.h"
#include "engine/core/time/Time.h"
#include "engine/core/tween/Tween.h"

namespace eng {
namespace {

// ---------------------------------------------------------------- time

TEST_F(TweenTest, UnscaledTweensMoveWhileTimeIsStopped) {
    float real = 0, real2 = 0;
    Tween scaled = Linear(10, 1);
    // SetUpdate(true) and SetUnscaled() must have the same effect, so one tween uses each and both
    // are held to the same values.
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
    // At half speed 30 frames count as 0.25 s, giving 2.5, while the unscaled pair gets its full
    // second half.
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
    // The tween is already dead, so a second Complete must not run the callbacks again.
    t.Complete();
    world.RunFrames(5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(starts, 1);

    // Before its delay is over: it starts, reads its start and ends.
    value = 2;
    starts = 0;
    // The relative end is added to the value read at the start: 2 + 6 = 8. Without that read there
    // would be nothing to add to.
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
    // 30 frames of delay and 60 of movement end exactly here.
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
    // Restart plays the delay and the movement again but does not repeat OnStart.
    EXPECT_EQ(starts, 1);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PausePlayGotoElapsedDuration) {
    Tween t = Linear(10, 2).SetLoops(2);
    // Duration() covers both loops, 2 * 2 s, while Duration(false) is the length of one loop.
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
    // Elapsed(false) counts within the current loop: 3.5 - 2 = 1.5 s, which puts the value at 10 *
    // 1.5 / 2 = 7.5.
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

}  // namespace
}  // namespace eng
