/*
 * Checks how coroutine routines run on a component: the frame on which a wait ends, who ends a
 * routine early, and where its exceptions go. A test starts a routine on the fixture's host, ticks
 * the world by hand and reads what the routine wrote through a pointer, so the variable behind it
 * must outlive the routine. StartRoutine runs the body at once up to its first wait; later parts
 * run inside world ticks. At 60 ticks a second, the expected frames follow from the wait times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace eng;

namespace {

struct Host : Component {};

struct HostFixture : ::testing::Test {
    World world;  // a fixed 1/60 s per frame
    // Must stay below world: members are initialised in declaration order, and Create needs a
    // world that already exists.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// ---------------------------------------------------------------- waits on the right frame

struct WaitCase {
    const char* name;
    // Builds a fresh routine that writes the frame it resumed on through the pointer.
    std::function<Routine(long long*)> routine;
    double timeScale;
    long long expectedFrame;  // frameCount when the routine goes on past its wait
};

class RoutineWaitTest : public HostFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesOnTheExpectedFrame) {
    const WaitCase& c = GetParam();
    world.time().timeScale = c.timeScale;
    long long resumedAt = -1;
    host->StartRoutine(c.routine(&resumedAt));
    // -1 means not resumed yet. The cap of 400 ticks is well above the longest expected wait
    // (120), so a routine that never resumes fails the comparison instead of hanging the test.
    for (int i = 0; i < 400 && resumedAt < 0; ++i) world.Tick();
    EXPECT_EQ(resumedAt, c.expectedFrame);
}

Routine AfterFrame(long long* at) {
    co_await WaitFrame{};
    *at = Time::frameCount();
}
Routine AfterSeconds(long long* at, double s) {
    co_await WaitSeconds{s};
    *at = Time::frameCount();
}
Routine AfterRealtime(long long* at, double s) {
    co_await WaitRealtime{s};
    *at = Time::frameCount();
}
Routine AfterFixed(long long* at) {
    co_await WaitFixed{};
    *at = Time::frameCount();
}
Routine AfterFrameCount(long long* at, long long frame) {
    // Captures the frame by value, so the condition can be polled after the caller has returned.
    auto reached = [frame] { return Time::frameCount() >= frame; };
    co_await WaitUntil{reached};
    *at = Time::frameCount();
}
Routine ChildWaits(double s) { co_await WaitSeconds{s}; }
Routine AfterChild(long long* at) {
    // Each child takes 0.25 s, or 15 frames. The second must start in the frame where the first
    // ends for the total to be 30.
    co_await ChildWaits(0.25);
    co_await ChildWaits(0.25);
    *at = Time::frameCount();
}

// The last argument turns a case name into part of the test name, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineWaitTest,
    ::testing::Values(WaitCase{"frame", AfterFrame, 1.0, 1},
                      WaitCase{"one_second", [](long long* a) { return AfterSeconds(a, 1.0); }, 1.0, 60},
                      WaitCase{"half_second", [](long long* a) { return AfterSeconds(a, 0.5); }, 1.0, 30},
                      WaitCase{"zero_seconds_waits_a_frame", [](long long* a) { return AfterSeconds(a, 0.0); }, 1.0, 1},
                      WaitCase{"scaled_at_half_speed", [](long long* a) { return AfterSeconds(a, 1.0); }, 0.5, 120},
                      WaitCase{"realtime_ignores_scale", [](long long* a) { return AfterRealtime(a, 1.0); }, 0.0, 60},
                      WaitCase{"fixed_step", AfterFixed, 1.0, 2},  // 0.02 s steps: the first lands in frame 2
                      WaitCase{"until", [](long long* a) { return AfterFrameCount(a, 7); }, 1.0, 7},
                      WaitCase{"children_in_turn", AfterChild, 1.0, 30}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(HostFixture, ScaledWaitHoldsWhilePaused) {
    long long at = -1;
    world.time().timeScale = 0;
    host->StartRoutine(AfterSeconds(&at, 0.1));
    // Frames still count while the scale is 0, but no scaled time passes. The 0.1 s wait then
    // needs 6 running frames, which gives 100 + 6 = 106.
    world.RunFrames(100);
    EXPECT_EQ(at, -1);
    world.time().timeScale = 1;
    world.RunFrames(6);
    EXPECT_EQ(at, 106);
}

// ---------------------------------------------------------------- ownership

struct Tracked {
    // Counts live coroutine frames: the destructor of a local runs only when its routine ends or
    // its frame is destroyed.
    explicit Tracked(int* alive) : alive_(alive) { ++*alive_; }
    ~Tracked() { --*alive_; }
    int* alive_;
};

Routine HoldsLocal(int* alive) {
    Tracked local(alive);
    // Never finishes by itself, so the count can drop only if something destroys the suspended
    // routine.
    for (;;) co_await WaitFrame{};
}

Routine NestedHoldsLocal(int* alive) {
    Tracked outer(alive);
    co_await HoldsLocal(alive);
}

TEST_F(HostFixture, StoppedRoutinesReleaseTheirLocals) {
    int alive = 0;
    RoutineHandle h = host->StartRoutine(NestedHoldsLocal(&alive));
    world.RunFrames(3);
    EXPECT_EQ(alive, 2);
    // Stopping the outer routine must also destroy the child it awaits. The count falls from 2 to
    // 0 without another tick.
    host->StopRoutine(h);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(h.running());
}

TEST_F(HostFixture, RoutinesStopWithTheirComponentAndObject) {
    int alive = 0;
    host->StartRoutine(HoldsLocal(&alive));
    GameObject* other = GameObject::Create("other");
    other->AddComponent<Host>()->StartRoutine(HoldsLocal(&alive));
    world.Tick();
    EXPECT_EQ(alive, 2);
    other->SetActive(false);  // deactivation stops them too
    EXPECT_EQ(alive, 1);
    // Unlike the deactivation above, the effect of Destroy is checked only after a tick.
    Object::Destroy(host);
    world.Tick();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

TEST_F(HostFixture, StartOnInactiveObjectIsRefused) {
    LogCapture log;
    int alive = 0;
    host->gameObject()->SetActive(false);
    // A refused routine must not run even up to its first wait, or alive would have risen to 1 and
    // stayed there.
    RoutineHandle h = host->StartRoutine(HoldsLocal(&alive));
    EXPECT_FALSE(h.valid());
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

Routine StopsItself(Component* c, int* after) {
    co_await WaitFrame{};
    // Called from inside the running body, whose coroutine frame must survive until the next
    // suspension; destroying it here would pull the locals from under the next line.
    c->StopAllRoutines();
    ++*after;  // runs on until its next wait, which never returns
    co_await WaitFrame{};
    ++*after;
}

TEST_F(HostFixture, RoutineMayStopItself) {
    int after = 0;
    host->StartRoutine(StopsItself(host, &after));
    world.RunFrames(5);
    EXPECT_EQ(after, 1);
}

// ---------------------------------------------------------------- results and errors

Routine Throws(int frames) {
    for (int i = 0; i < frames; ++i) co_await WaitFrame{};
    throw std::runtime_error("broken chart");
}

Routine Catches(int frames, std::string* caught) {
    try {
        // An exception that leaves the child is rethrown at this co_await, so an ordinary try
        // block around it works.
        co_await Throws(frames);
    } catch (const std::exception& e) {
        *caught = e.what();
    }
}

TEST_F(HostFixture, ExceptionsReachTheAwaitingRoutine) {
    // With 0 the child throws before any wait, while StartRoutine is still running; with 3 it
    // throws on a later resume inside a tick. Both paths must reach the parent.
    for (int frames : {0, 3}) {
        std::string caught;
        host->StartRoutine(Catches(frames, &caught));
        world.RunFrames(5);
        EXPECT_EQ(caught, "broken chart") << frames << " frames";
    }
}

TEST_F(HostFixture, UncaughtExceptionIsLoggedAndTheWorldGoesOn) {
    LogCapture log;
    host->StartRoutine(Throws(1));
    // An exception that escaped the tick would end the test here.
    world.RunFrames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken chart"));
}

Routine AwaitsHandle(RoutineHandle other, long long* at) {
    co_await other;
    *at = Time::frameCount();
}

TEST_F(HostFixture, AwaitingAStartedRoutineWaitsForItsEnd) {
    long long childDone = -1, parentDone = -1;
    RoutineHandle child = host->StartRoutine(AfterSeconds(&childDone, 0.1));
    host->StartRoutine(AwaitsHandle(child, &parentDone));
    world.RunFrames(20);
    EXPECT_EQ(childDone, 6);
    // The parent may go on in the frame where the child ends or in the next one, so 6 and 7 both
    // pass.
    EXPECT_GE(parentDone, childDone);
    EXPECT_LE(parentDone, childDone + 1);
}

Routine Finishes(int* n) {
    ++*n;
    co_return;
}

Routine ManyQuickChildren(int* n, int count) {
    for (int i = 0; i < count; ++i) co_await Finishes(n);
}

TEST_F(HostFixture, LongChainsOfQuickChildrenDoNotGrowTheStack) {
    int n = 0;
    // No child suspends, so if each one resumed its parent through a nested call, 200000 of them
    // would pile up on the stack.
    host->StartRoutine(ManyQuickChildren(&n, 200000));
    EXPECT_EQ(n, 200000);  // all ran before the first frame, with no wait in between
}

Routine WaitsAndFinishes(int* n) {
    co_await WaitFrame{};
    ++*n;
}

Routine ManySlowChildren(int* n, int count) {
    for (int i = 0; i < count; ++i) co_await WaitsAndFinishes(n);
}

TEST_F(HostFixture, ChildrenThatWaitResumeTheirParentEachFrame) {
    int n = 0;
    host->StartRoutine(ManySlowChildren(&n, 50));
    world.RunFrames(10);
    // One child per frame: the parent must resume and start the next child in the frame where the
    // last one ended. An extra frame for each handover would give about 5.
    EXPECT_EQ(n, 10);
    world.RunFrames(100);
    EXPECT_EQ(n, 50);
}

TEST_F(HostFixture, WaitForAnAsyncOperation) {
    world.RegisterScene("Next", [] {});
    auto op = world.LoadSceneAsync("Next");
    op->allowSceneActivation = false;
    bool resumed = false;
    // The operation and the flag are parameters, which are copied into the coroutine frame;
    // captures would stay behind in the lambda object.
    auto routine = [](std::shared_ptr<SceneLoadOperation> o, bool* r) -> Routine {
        co_await WaitFor{o};
        *r = true;
    };
    host->StartRoutine(routine(op, &resumed));
    world.RunFrames(5);
    EXPECT_FALSE(resumed);
    op->allowSceneActivation = true;
    world.RunFrames(2);
    // The host belonged to the unloaded scene, so its routine went with it.
    EXPECT_FALSE(resumed);
}

TEST_F(HostFixture, WaitForResumesAKeptHostAfterTheLoad) {
    world.RegisterScene("Next", [] {});
    // Without this the host would go with its scene, as in the test above, and the routine would
    // never resume.
    DontDestroyOnLoad(host);
    auto op = world.LoadSceneAsync("Next");
    bool resumed = false;
    auto routine = [](std::shared_ptr<SceneLoadOperation> o, bool* r) -> Routine {
        co_await WaitFor{o};
        *r = true;
    };
    host->StartRoutine(routine(op, &resumed));
    world.RunFrames(4);
    EXPECT_TRUE(resumed);
}

}  // namespace
