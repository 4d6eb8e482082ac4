/*
 * Checks how a world swaps scenes: held and overlapping loads, failed loads, and which objects
 * survive. The fixture registers two small scenes and ticks until Home is active, so a test begins
 * with a finished load. Loading is spread over ticks, so the tests run frames between a request
 * and its checks.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace eng;

namespace {

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene("Home", [] { GameObject::Create("home-root"); });
        world.RegisterScene("Game", [] { GameObject::Create("game-root"); });
        world.LoadScene("Home");
        world.Tick();
        world.Tick();
        world.Tick();
        ASSERT_EQ(world.activeScene().name, "Home");
    }
    World world;
};

TEST_F(ScenesTest, HeldActivationStopsAtNinetyPercent) {
    auto op = world.LoadSceneAsync("Game");
    op->allowSceneActivation = false;
    // Even 30 frames must not push a held load past 0.9, and the old scene stays whole until
    // activation is allowed.
    world.RunFrames(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.activeScene().name, "Home");
    EXPECT_NE(world.Find("home-root"), nullptr);

    op->allowSceneActivation = true;
    world.Tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.activeScene().name, "Game");
    EXPECT_EQ(world.Find("home-root"), nullptr);
    EXPECT_NE(world.Find("game-root"), nullptr);
}

TEST_F(ScenesTest, SecondLoadMayStartWhileOneIsHeld) {
    auto held = world.LoadSceneAsync("Game");
    held->allowSceneActivation = false;
    world.RunFrames(5);
    // A held load must not block a later one. It also stays pending through the reload of Home,
    // and then replaces that scene once it is released.
    auto reload = world.LoadSceneAsync("Home");
    world.RunFrames(5);
    EXPECT_TRUE(reload->isDone());
    EXPECT_EQ(world.activeScene().name, "Home");
    EXPECT_FLOAT_EQ(held->progress(), 0.9f);
    held->allowSceneActivation = true;
    world.Tick();
    EXPECT_EQ(world.activeScene().name, "Game");
}

TEST_F(ScenesTest, DontDestroyOnLoadKeepsWholeTreeAcrossLoads) {
    GameObject* service = GameObject::Create("service");
    GameObject* child = GameObject::Create("service-child", service);
    DontDestroyOnLoad(child);  // keeps the root, and with it the child
    // A Ref turns false when its object is destroyed, so it can be tested after the loads; a raw
    // pointer would dangle.
    Ref<GameObject> keep = service;
    Ref<GameObject> keepChild = child;
    Ref<GameObject> plain = GameObject::Create("plain");
    world.LoadScene("Game");
    world.RunFrames(3);
    world.LoadScene("Home");
    world.RunFrames(3);
    EXPECT_TRUE(keep);
    EXPECT_TRUE(keepChild);
    EXPECT_FALSE(plain);
}

TEST_F(ScenesTest, UnknownSceneFailsWithoutChangingTheActiveOne) {
    LogCapture log;
    auto op = world.LoadSceneAsync("Nowhere");
    // The failure is known on return, before any tick. A failed operation also counts as done, so
    // code that waits for isDone does not hang.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    world.RunFrames(3);
    EXPECT_EQ(world.activeScene().name, "Home");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

TEST_F(ScenesTest, ReloadRebuildsTheSceneAndResetsSceneTime) {
    world.RunFrames(60);
    // The rebuilt scene has an object of the same name, so only this Ref can show that the old one
    // is gone.
    Ref<GameObject> before = world.Find("home-root");
    world.LoadScene("Home");
    world.RunFrames(3);
    EXPECT_FALSE(before);
    EXPECT_NE(world.Find("home-root"), nullptr);
    EXPECT_LT(Time::timeSinceLevelLoad(), 0.1f);
}

struct AwakeProbe : Component {
    // Shared by all probes and not reset, so another test that adds this component would shift the
    // 0 and 1 checked below.
    static inline int awoken = 0;
    void Awake() override { ++awoken; }
};

TEST_F(ScenesTest, SceneObjectsAwakeDuringActivation) {
    using Probe = AwakeProbe;
    world.RegisterScene("Probe", [] { GameObject::Create("p")->AddComponent<Probe>(); });
    auto op = world.LoadSceneAsync("Probe");
    op->allowSceneActivation = false;
    world.RunFrames(4);
    EXPECT_EQ(Probe::awoken, 0);
    op->allowSceneActivation = true;
    world.Tick();
    EXPECT_EQ(Probe::awoken, 1);
}

}  // namespace
