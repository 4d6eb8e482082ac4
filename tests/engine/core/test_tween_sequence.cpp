/*
 * Checks sequences, which place tweens, intervals and callbacks on one timeline and drive them
 * from a single clock. Append adds at the end, Join starts with the tween appended last, and
 * Insert uses a given time; after that the tests run frames of 1/60 s, or seek, and compare
 * positions with the place on the timeline. Callbacks leave a name and a frame number in a log,
 * which proves their order and their time at once. Placing must be finished before the sequence
 * starts, since a started one refuses more.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/core/time/Time.h"
#include "engine/core/scene/Transform.h"
#include "engine/core/tween/Tween.h"
#include "engine/core/tween/TweenManager.h"
#include "engine/core/scene/World.h"

namespace eng {
namespace {

constexpr float kTol = 1e-3f;

// A game object whose position sequences move, and a log of callbacks with their frames.
class SequenceTest : public ::testing::Test {
protected:
    World world;
    GameObject* go = GameObject::Create("mover");
    // Bound to go's transform, so it must stay declared after `go`: members are initialised in the
    // order of declaration.
    Transform& t = go->transform();
    std::vector<std::string> log;

    // Builds a callback that logs its name and the frame it runs in, as in "c1@90". The name is
    // captured by copy because the parameter is gone by the time the callback runs; the frame is
    // read at the call, not here.
    TweenCallback Note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
    // The three helpers set a linear ease so that an expected position is simply distance times
    // elapsed share.
    Tween MoveX(float to, float duration) { return DOMoveX(t, to, duration).SetEase(Ease::Linear); }
    Tween MoveY(float to, float duration) { return DOMoveY(t, to, duration).SetEase(Ease::Linear); }
    Tween MoveZ(float to, float duration) { return DOMoveZ(t, to, duration).SetEase(Ease::Linear); }
};

// The frame is counted from the start of the test, and x, y and z are the positions expected after
// it.
struct SequenceFrame {
    int frame;
    float x, y, z;
};

// 0    .25   .5   .75   1    1.5        2.5
// A: x 0..10 --------------|
// B: y 0..4 ------|                          (joined to A)
// D:      z 0..1 -----|                      (inserted at .25)
//                c2                          (callback at .75)
//                          interval  c1  C: x ..20 (starts where A ended)
TEST_F(SequenceTest, TimelineOfAppendJoinIntervalCallbackInsert) {
    // Kept in a handle of its own so that the test can ask after the sequence has ended whether
    // the nested tween went with it.
    Tween c = MoveX(20, 1).OnStart(Note("C start"));
    Sequence s = Tweens::Sequence()
                     .Append(MoveX(10, 1))
                     .Join(MoveY(4, 0.5f))
                     .AppendInterval(0.5f)
                     .AppendCallback(Note("c1"))
                     .Append(c)
                     .Insert(0.25f, MoveZ(1, 0.5f))
                     .InsertCallback(0.75f, Note("c2"))
                     .OnComplete(Note("done"));
    // 1 s of A, 0.5 s of interval and 1 s of C. The joined and inserted moves end inside A and add
    // nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    // At frame 30, for example, 0.5 s have passed: x is half way, y has finished, and z is half
    // through its 0.25 to 0.75 span. At frame 120 C is half way from 10 to 20.
    const SequenceFrame frames[] = {
        {15, 2.5f, 2, 0}, {30, 5, 4, 0.5f}, {45, 7.5f, 4, 1}, {60, 10, 4, 1},
        {90, 10, 4, 1},   {120, 15, 4, 1},  {150, 20, 4, 1},
    };
    int frame = 0;
    for (const SequenceFrame& f : frames) {
        SCOPED_TRACE(f.frame);
        // The table holds absolute frames, so just the difference from the previous row is run.
        world.RunFrames(f.frame - frame);
        frame = f.frame;
        EXPECT_NEAR(t.position().x, f.x, kTol);
        EXPECT_NEAR(t.position().y, f.y, kTol);
        EXPECT_NEAR(t.position().z, f.z, kTol);
    }
    // The order follows the timeline, not the calls: c2 was placed last and runs first. At 1.5 s
    // c1 and C share a time, and there the one placed first comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"c2@45", "c1@90", "C start@90", "done@150"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(c.IsActive());  // nested tweens go with their sequence
}

TEST_F(SequenceTest, PrependIntervalShiftsEverythingPlaced) {
    // The interval goes in front although it is added last, so the callback moves from 0.5 s to
    // 1.5 s, which is frame 90, and the move runs from 1 s to 2 s.
    Sequence s = Tweens::Sequence().Append(MoveX(10, 1)).InsertCallback(0.5f, Note("half")).PrependInterval(1);
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    world.RunFrames(60);
    EXPECT_EQ(t.position().x, 0);
    world.RunFrames(30);
    EXPECT_NEAR(t.position().x, 5, kTol);
    EXPECT_EQ(log, (std::vector<std::string>{"half@90"}));
}

TEST_F(SequenceTest, NestedTweenIsDrivenOnlyByItsSequence) {
    Tween a = MoveX(10, 1);
    Sequence s = Tweens::Sequence().Append(a);
    s.Pause();
    a.Play();  // control of a nested tween belongs to its sequence
    world.RunFrames(30);
    // If Play on the nested handle had any effect, x would be 5 here.
    EXPECT_EQ(t.position().x, 0);
    s.Play();
    world.RunFrames(30);
    EXPECT_NEAR(t.position().x, 5, kTol);  // not twice as far: only the sequence moves it
}

// A loop type, a frame to stop at, and the position and callback counts expected there. A loop is
// 2 s long, so the first ends at frame 120 and the second at 240.
struct SequenceLoopCase {
    LoopType type;
    int frame;
    float x;
    int atStart;  // callbacks at time 0 so far
    int atEnd;    // callbacks at the end so far
};

// Two chained moves x 0..10..20 with a callback at each end of the timeline, two loops.
TEST(SequenceLoops, RestartAndYoyoAtChosenFrames) {
    // Frame 150 is 0.5 s into the second loop. Restart is then at 0.5 s on the timeline with x =
    // 5, while Yoyo runs back from 2 s and is at 1.5 s with x = 15. Yoyo runs the end callback
    // once at the turn, and the start callback a second time when it arrives back at 0.
    const SequenceLoopCase cases[] = {
        {LoopType::Restart, 30, 5, 1, 0},   {LoopType::Restart, 90, 15, 1, 0},
        {LoopType::Restart, 150, 5, 2, 1},  // the second loop starts both moves over
        {LoopType::Restart, 210, 15, 2, 1}, {LoopType::Restart, 240, 20, 2, 2},
        {LoopType::Yoyo, 90, 15, 1, 0},     {LoopType::Yoyo, 150, 15, 1, 1},  // on the way back
        {LoopType::Yoyo, 210, 5, 1, 1},     {LoopType::Yoyo, 240, 0, 2, 1},
        // Incremental sequences restart.
        {LoopType::Incremental, 150, 5, 2, 1},
    };
    for (const SequenceLoopCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " frame " << c.frame);
        // A fresh world for every row, so frames and positions start from 0 again.
        World world;
        Transform& t = GameObject::Create("go")->transform();
        int atStart = 0, atEnd = 0, steps = 0;
        Sequence s = Tweens::Sequence()
                         .InsertCallback(0, [&] { ++atStart; })
                         .Append(DOMoveX(t, 10, 1).SetEase(Ease::Linear))
                         .Append(DOMoveX(t, 20, 1).SetEase(Ease::Linear))
                         .AppendCallback([&] { ++atEnd; })
                         .SetLoops(2, c.type)
                         .OnStepComplete([&] { ++steps; });
        world.RunFrames(c.frame);
        EXPECT_NEAR(t.position().x, c.x, kTol);
        EXPECT_EQ(atStart, c.atStart);
        EXPECT_EQ(atEnd, c.atEnd);
        // A step is counted at the end of each loop, in either direction.
        EXPECT_EQ(steps, c.frame >= 240 ? 2 : c.frame >= 120 ? 1 : 0);
        // The sequence is auto-killed on the frame that ends its second loop.
        EXPECT_EQ(s.IsActive(), c.frame < 240);
    }
}

// A loop type, a frame to stop at, and the height and number of completions expected there.
struct SnapCase {
    LoopType type;
    int frame;
    float y;
    int snaps;  // OnComplete calls of the zero-length tween so far
};

// A zero-length tween is an instant set; every loop that passes its time sets it again, and
// going back before it puts the old value back.
TEST(SequenceLoops, ZeroLengthTweensRunAgainInEveryLoop) {
    // The set lies at 1 s in a 2 s loop. With Restart, frame 150 is at 0.5 s of the second loop,
    // before the set, so y is 0 again, and by frame 210 it has been set a second time. With Yoyo,
    // frame 150 is at 1.5 s on the way back and y is still 5; by frame 210 the set has been
    // undone, which does not count as a completion.
    const SnapCase cases[] = {
        {LoopType::Restart, 30, 0, 0}, {LoopType::Restart, 90, 5, 1},  {LoopType::Restart, 150, 0, 1},
        {LoopType::Restart, 210, 5, 2}, {LoopType::Yoyo, 90, 5, 1},    {LoopType::Yoyo, 150, 5, 1},
        {LoopType::Yoyo, 210, 0, 1},    {LoopType::Yoyo, 240, 0, 1},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " frame " << c.frame);
        World world;
        Transform& t = GameObject::Create("go")->transform();
        int snaps = 0;
        // No handle is kept: the sequence plays without one.
        Tweens::Sequence()
            .Append(DOMoveX(t, 10, 1).SetEase(Ease::Linear))
            .Append(DOMoveY(t, 5, 0).OnComplete([&] { ++snaps; }))
            .Append(DOMoveX(t, 20, 1).SetEase(Ease::Linear))
            .SetLoops(2, c.type);
        world.RunFrames(c.frame);
        EXPECT_NEAR(t.position().y, c.y, kTol);
        EXPECT_EQ(snaps, c.snaps);
    }
}

TEST_F(SequenceTest, OwnEaseDelayAndUnscaledTime) {
    // Half way in time, InQuad gives 0.5 * 0.5 = 0.25 of the timeline, so the linear move inside
    // stands at 2.5.
    Tweens::Sequence().Append(MoveX(10, 1)).SetEase(Ease::InQuad);
    Tweens::Sequence().Append(MoveY(10, 1)).SetDelay(0.5f);
    world.RunFrames(30);
    EXPECT_NEAR(t.position().x, 2.5f, kTol);  // the timeline is eased, the move inside is linear
    EXPECT_EQ(t.position().y, 0);
    world.RunFrames(30);
    // 30 of the 60 frames went into the delay, which leaves half of the move.
    EXPECT_NEAR(t.position().y, 5, kTol);

    Time::setTimeScale(0);
    Tweens::Sequence().Append(MoveZ(10, 1)).SetUpdate(true);
    Tweens::Sequence().AppendCallback(Note("scaled"));
    world.RunFrames(30);
    EXPECT_NEAR(t.position().z, 5, kTol);
    // This sequence follows scaled time, so it has stood still since the scale went to 0.
    EXPECT_NEAR(t.position().y, 5, kTol);
    EXPECT_EQ(log, (std::vector<std::string>{"scaled@61"}));  // zero-length, so time 0 is its end
}

TEST_F(SequenceTest, KillAndCompleteReachEveryNestedTween) {
    int nestedKills = 0;
    Tween a = MoveX(10, 1).OnKill([&] { ++nestedKills; });
    Sequence s = Tweens::Sequence().Append(a).AppendCallback(Note("cb")).Append(MoveY(5, 1).OnKill([&] {
        ++nestedKills;
    }));
    world.RunFrames(30);
    s.Kill();
    // The second move had not begun when the sequence was killed, yet its OnKill runs as well.
    EXPECT_EQ(nestedKills, 2);
    EXPECT_FALSE(a.IsActive());
    world.RunFrames(30);
    EXPECT_NEAR(t.position().x, 5, kTol);
    // A plain kill does not run the callbacks that were still ahead on the timeline.
    EXPECT_TRUE(log.empty());

    // Complete runs the rest of the timeline at once, callbacks included.
    t.setPosition(glm::vec3(0));
    Sequence done = Tweens::Sequence()
                        .Append(MoveX(10, 1))
                        .AppendCallback(Note("cb"))
                        .Append(MoveY(5, 1))
                        .OnComplete(Note("done"));
    world.RunFrames(30);
    done.Complete();
    EXPECT_EQ(t.position(), glm::vec3(10, 5, 0));
    // Both carry frame 90, the frame in which Complete was called, and the callback on the
    // timeline comes before OnComplete.
    EXPECT_EQ(log, (std::vector<std::string>{"cb@90", "done@90"}));
    EXPECT_FALSE(done.IsActive());
}

TEST_F(SequenceTest, CallbackKillsItsOwnSequence) {
    Sequence s;
    s = Tweens::Sequence()
            .Append(MoveX(10, 0.5f))
            .AppendCallback([&] {
                log.push_back("first");
                s.Kill();
            })
            .AppendCallback(Note("second"))
            .Append(MoveY(5, 0.5f))
            .OnKill(Note("killed"));
    world.RunFrames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "killed@30"}));
    EXPECT_EQ(t.position().y, 0);
    EXPECT_EQ(world.GetSystem<TweenManager>().liveCount(), 0u);
}

TEST_F(SequenceTest, NestedCallbackCompletesItsSequence) {
    Sequence s;
    s = Tweens::Sequence()
            .Append(MoveX(10, 1).OnUpdate([&] {
                // The frame count remains 15 during the jump to the end, so this condition would
                // hold again if the move were updated once more. The log must still show a single
                // "done".
                if (Time::frameCount() == 15) s.Complete();
            }))
            .Append(MoveY(5, 1))
            .OnComplete(Note("done"));
    world.RunFrames(20);
    EXPECT_EQ(t.position(), glm::vec3(10, 5, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"done@15"}));
}

TEST_F(SequenceTest, SequencesInsideSequences) {
    Sequence inner = Tweens::Sequence().Append(MoveX(10, 1)).AppendCallback(Note("inner end"));
    Sequence outer = Tweens::Sequence().AppendInterval(0.5f).Append(inner).Append(MoveY(5, 0.5f));
    // 0.5 s of interval, 1 s of the inner sequence and 0.5 s of the last move.
    EXPECT_FLOAT_EQ(outer.Duration(), 2);
    world.RunFrames(60);
    // At 1 s the outer sequence is 0.5 s into the inner one. The inner timeline ends at 1.5 s,
    // which is why its callback logs frame 90.
    EXPECT_NEAR(t.position().x, 5, kTol);
    world.RunFrames(30);
    EXPECT_NEAR(t.position().x, 10, kTol);
    world.RunFrames(30);
    EXPECT_NEAR(t.position().y, 5, kTol);
    EXPECT_EQ(log, (std::vector<std::string>{"inner end@90"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, PlacingIsRefusedWhenItCannotWork) {
    // Collects the log output so that the test can look for the warnings; it has to exist before
    // the first refused call.
    LogCapture capture;
    Sequence s = Tweens::Sequence().Append(MoveX(10, 1));
    s.Append(s);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inside itself"));

    Tween shared = MoveY(5, 1);
    Tweens::Sequence().Append(shared);
    s.Append(shared);  // already in another sequence
    Tween dead = MoveY(5, 1);
    dead.Kill();
    s.Append(dead);
    // Still the length of the first move: neither the sequence itself, nor the shared tween, nor
    // the dead one was placed.
    EXPECT_FLOAT_EQ(s.Duration(), 1);

    Tween running = MoveZ(5, 1);
    // This one frame starts both `running` and `s`, and the refusals below depend on that.
    world.Tick();
    Sequence late = Tweens::Sequence();
    late.Append(running);  // already moving on its own
    EXPECT_FLOAT_EQ(late.Duration(), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "started or in another sequence"));

    // Accepted, the interval would make the duration 3 s and the join 5 s; the check below expects
    // 1 s.
    s.AppendInterval(2);  // the sequence itself has started
    s.AppendCallback([] {});
    s.Join(MoveX(1, 5));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "has already started"));

    Sequence empty;
    empty.Append(MoveX(1, 1)).AppendInterval(1);  // an empty handle does nothing
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(SequenceTest, NestedTweenOnADestroyedTargetStopsAndTheRestGoesOn) {
    GameObject* doomed = GameObject::Create("doomed");
    int kills = 0;
    Sequence s = Tweens::Sequence()
                     .Append(DOMoveX(doomed->transform(), 10, 1).OnKill([&] { ++kills; }))
                     .Join(MoveX(10, 1))
                     .Append(DOMoveY(doomed->transform(), 10, 1).OnKill([&] { ++kills; }))
                     .OnComplete(Note("done"));
    world.RunFrames(20);
    Object::Destroy(doomed);
    world.FlushDestroyed();  // freed now: touching it again is caught by the sanitizer
    world.RunFrames(100);
    EXPECT_EQ(kills, 2);
    EXPECT_NEAR(t.position().x, 10, kTol);
    // The dead move keeps its place on the timeline, so the sequence still lasts 2 s and ends at
    // frame 120.
    EXPECT_EQ(log, (std::vector<std::string>{"done@120"}));
}

TEST_F(SequenceTest, KillByTargetReachesIntoSequences) {
    GameObject* other = GameObject::Create("other");
    Sequence s = Tweens::Sequence().Append(DOMoveX(other->transform(), 10, 1)).Join(MoveX(10, 1));
    world.RunFrames(30);
    // Just the nested move on `other` is killed and counted. The sequence and the move joined to
    // it play on.
    EXPECT_EQ(Tweens::Kill(other), 1);
    world.RunFrames(30);
    EXPECT_LT(other->transform().position().x, 10);
    EXPECT_NEAR(t.position().x, 10, kTol);
    EXPECT_EQ(Tweens::Kill(go), 0);  // the sequence has finished
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, GotoSeeksBothWays) {
    Sequence s = Tweens::Sequence()
                     .Append(MoveX(10, 1))
                     .AppendCallback(Note("cb"))
                     .Append(MoveY(5, 1))
                     .SetAutoKill(false);
    s.Goto(1.5f);
    EXPECT_NEAR(t.position().x, 10, kTol);
    EXPECT_NEAR(t.position().y, 2.5f, kTol);
    // The seek passes the callback at 1 s and runs it at once; no frame has run yet, hence frame
    // 0.
    EXPECT_EQ(log, (std::vector<std::string>{"cb@0"}));
    s.Goto(0.5f);  // back: silent
    EXPECT_NEAR(t.position().x, 5, kTol);
    EXPECT_NEAR(t.position().y, 0, kTol);
    EXPECT_EQ(log.size(), 1u);
    world.RunFrames(10);
    EXPECT_NEAR(t.position().x, 5, kTol);  // paused by the seek
    s.Play();
    world.RunFrames(90);
    EXPECT_EQ(t.position(), glm::vec3(10, 5, 0));
    // Play goes on from 0.5 s after 10 idle frames, so the callback at 1 s comes 30 frames later,
    // at frame 40.
    EXPECT_EQ(log, (std::vector<std::string>{"cb@0", "cb@40"}));
    EXPECT_TRUE(s.IsComplete());

    // Restart puts every nested tween back to its start and plays the timeline again.
    s.Restart();
    EXPECT_EQ(t.position(), glm::vec3(0));
    EXPECT_TRUE(s.IsPlaying());
    world.RunFrames(90);
    EXPECT_NEAR(t.position().y, 2.5f, kTol);
    // The restart came at frame 100, and 1 s of timeline is 60 frames more.
    EXPECT_EQ(log, (std::vector<std::string>{"cb@0", "cb@40", "cb@160"}));
}

TEST_F(SequenceTest, NestedDelayPushesTheTweenLater) {
    Sequence s = Tweens::Sequence().Append(MoveX(10, 1)).Append(MoveY(4, 0.5f).SetDelay(0.5f)).Append(MoveZ(2, 1));
    // The delay counts as part of the nested tween's length: 1 s, then 0.5 + 0.5 s, then 1 s.
    EXPECT_FLOAT_EQ(s.Duration(), 3);
    world.RunFrames(90);
    EXPECT_EQ(t.position().y, 0);
    world.RunFrames(15);
    // Frame 105 is 1.75 s, half way through the y move that runs from 1.5 s to 2 s.
    EXPECT_NEAR(t.position().y, 2, kTol);
    world.RunFrames(45);
    EXPECT_NEAR(t.position().z, 1, kTol);
}

}  // namespace
}  // namespace eng
