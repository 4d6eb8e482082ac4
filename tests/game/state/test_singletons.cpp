/*
 * Drives singletons, timed routines and object helpers inside small worlds whose frames are
 * advanced by hand. Objects are created and singletons looked up without naming a world, so each
 * test needs a live World before the first such call. Loading scenes, ticking and shutting down
 * then show which objects survive, which are made on demand and when delayed work runs. Ref
 * handles are used where an object may die during the test, since they turn false instead of
 * dangling.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "engine/ui/UI.h"
#include "game/state/common/CommonExtensions.h"
#include "game/state/common/CommonHelpers.h"
#include "game/state/ui/UiHelper.h"
#include "game/state/scene/DelayedAction.h"
#include "game/state/scene/Singleton.h"
#include "game/state/scene/SingletonComponent.h"

using namespace eng;
using namespace bb;

namespace {

// Counts the OnCreated calls, which tells an instance made on demand (1) from a copy that a scene
// placed (0).
class Service : public Singleton<Service> {
public:
    void OnCreated() override { ++created; }
    int created = 0;
};

// Has the other singleton base: here a later copy removes itself, while several Service copies can
// exist side by side.
class Keeper : public SingletonComponent<Keeper> {};

class SingletonWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene functions read the flags when a scene loads, not when it is registered, so a
        // test can set them after SetUp as long as it does so before Load.
        world.RegisterScene("A", [this] {
            if (placeServiceInScene) GameObject::Create("placed")->AddComponent<Service>();
            if (placeKeeperInScene) GameObject::Create("keeper")->AddComponent<Keeper>();
        });
        world.RegisterScene("B", [this] {
            if (placeKeeperInScene) GameObject::Create("keeper-b")->AddComponent<Keeper>();
        });
    }
    // Runs a few frames so that the scene change is complete before the test looks at objects. A
    // failed ASSERT here leaves this helper only; the calling test carries on.
    void Load(const char* scene) {
        world.LoadScene(scene);
        world.RunFrames(3);
        ASSERT_EQ(world.activeScene().name, scene);
    }
    World world;
    bool placeServiceInScene = false;
    bool placeKeeperInScene = false;
};

TEST_F(SingletonWorld, InstanceIsMadeOnceAndKeptAcrossLoads) {
    LogCapture log;
    Load("A");
    Service* s = Service::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "(singleton) Service");
    EXPECT_EQ(s->created, 1);
    EXPECT_TRUE(log.Contains("[Singleton] An instance of Service is needed in the scene, so '(singleton) Service'"));
    // The instance made on demand must outlive scene A. The same pointer and an unchanged count
    // show that it was kept, not built again.
    Load("B");
    EXPECT_EQ(Service::Instance(), s);
    EXPECT_EQ(s->created, 1);
}

TEST_F(SingletonWorld, PlacedCopyIsUsedWithoutMakingAnother) {
    placeServiceInScene = true;
    Load("A");
    Service* s = Service::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "placed");
    EXPECT_EQ(s->created, 0);
    EXPECT_EQ(world.FindObjectsOfType<Service>().size(), 1u);
}

TEST_F(SingletonWorld, CopyThatDiesWithItsSceneDoesNotBlockTheNextOne) {
    placeServiceInScene = true;
    Load("A");
    // Found through the world and not through Instance(), so nothing has asked for the singleton
    // before its scene goes away.
    Ref<Service> placed = world.FindObjectOfType<Service>();  // woke as the held instance, never kept
    placeServiceInScene = false;
    Load("B");
    EXPECT_FALSE(placed);
    // If the pointer to the dead copy were still held, this would return it or null; a new object
    // has to be made instead.
    Service* next = Service::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->name(), "(singleton) Service");
}

TEST_F(SingletonWorld, AfterQuitInstanceReturnsNoneAndMakesNothing) {
    Load("A");
    ASSERT_NE(Service::Instance(), nullptr);
    world.Shutdown();
    LogCapture log;
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Singleton] Instance 'Service' already destroyed on application quit. "
                                                "Won't create again - returning null."));
    // A null result from Instance() could still hide an object made on the way, so the world
    // itself is searched too.
    EXPECT_EQ(world.FindObjectOfType<Service>(true), nullptr);
}

TEST(SingletonFreshWorld, ANewWorldStartsWithoutTheQuitFlag) {
    {
        World first;
        ASSERT_NE(Service::Instance(), nullptr);
    }
    // The first world has ended at the closing brace above. If its quit state stayed behind in
    // static data, Instance() would return null here.
    World second;
    EXPECT_NE(Service::Instance(), nullptr);
}

TEST_F(SingletonWorld, MoreThanOneCopyIsReported) {
    Load("A");
    // Each copy takes the place as it wakes; when the last one goes, two remain and none is held.
    GameObject::Create("one")->AddComponent<Service>();
    GameObject::Create("two")->AddComponent<Service>();
    GameObject::Create("three")->AddComponent<Service>();
    // The Tick that follows lets the destruction finish, so that "three" is gone before the
    // lookup.
    Object::Destroy(world.Find("three"));
    world.Tick();
    LogCapture log;
    // With none held, Instance() has to search. It finds "one" and "two", logs the error and still
    // returns a usable instance.
    Service* s = Service::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "one");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Singleton] Something went really wrong  - there should never be more "
                                              "than 1 singleton! Reopening the scene might fix it."));
}

TEST_F(SingletonWorld, LaterSingletonComponentCopyRemovesItself) {
    placeKeeperInScene = true;
    Load("A");
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "keeper");
    // Scene B places its own Keeper while the first is still alive, which sets up the clash
    // between the two.
    Load("B");
    EXPECT_EQ(Keeper::Instance(), first);
    // The second copy's object stays; only its component went.
    GameObject* b = world.Find("keeper-b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetComponent<Keeper>(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(SingletonWorld, SingletonComponentIsMadeWhenMissing) {
    Load("A");
    Keeper* k = Keeper::Instance();
    ASSERT_NE(k, nullptr);
    // The object bears the plain type name here, without the "(singleton)" prefix that Service
    // gets.
    EXPECT_EQ(k->gameObject()->name(), "Keeper");
    Load("B");
    EXPECT_EQ(Keeper::Instance(), k);
}

// ---------------------------------------------------------------- timed actions

struct Host : Component {};

// Frame 30 for 0.5 seconds means a step of 1/60 second. The run of 40 frames leaves room for a
// late call to show up as a wrong number, and -1 would mean the action never ran.
TEST(TimedActions, InvokeAfterRunsOnTheFrameItsTimeIsReached) {
    World world;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    long long at = -1;
    host->StartRoutine(DelayedAction::InvokeAfter(0.5, [&] { at = Time::frameCount(); }));
    host->StartRoutine(DelayedAction::InvokeAfter(0.1, nullptr));  // no action: just ends
    world.RunFrames(40);
    EXPECT_EQ(at, 30);
}

TEST(TimedActions, RunnerPlaysActionsWithoutAComponentOfTheCaller) {
    World world;
    int calls = 0;
    DelayedActionRunner::Instance()->PlayAfterTime(1.0, [&] { ++calls; });
    // At 60 frames a second the delay of 1.0 ends on frame 60, so 59 frames must not trigger it
    // and the next Tick must.
    world.RunFrames(59);
    EXPECT_EQ(calls, 0);
    world.Tick();
    EXPECT_EQ(calls, 1);
}

// Adds one step after each of its two waits. It holds only a pointer to the counter, so the
// counter must outlive the routine.
Routine TwoFrames(int* steps) {
    co_await WaitFrame{};
    ++*steps;
    co_await WaitFrame{};
    ++*steps;
}

// Waits first, so the exception comes out while a frame is being run and not inside the call that
// starts the work.
Routine Fails() {
    co_await WaitFrame{};
    throw std::runtime_error("download failed");
}

TEST(TimedActions, RoutineHostDestroysItselfWhenTheWorkEnds) {
    World world;
    int steps = 0;
    Ref<GameObject> host = GameObject::Create("host");
    host->AddComponent<RoutineHost>()->ProcessWork(TwoFrames(&steps));
    world.Tick();
    // One wait is over and one is left, so the host must still be there; the second Tick ends the
    // work and the host with it.
    EXPECT_TRUE(host);
    world.Tick();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(host);

    LogCapture log;
    Ref<GameObject> failing = GameObject::Create("failing");
    failing->AddComponent<RoutineHost>()->ProcessWork(Fails());
    // An exception ends the work too: the host still goes away, and the message reaches the log
    // instead of escaping from the frame loop.
    world.RunFrames(2);
    EXPECT_FALSE(failing);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "download failed"));
}

TEST(ObjectHelpers, DestroyChildrenAndKeepUnitScale) {
    World world;
    struct Marker : Component {};
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Marker>();
    GameObject* plain = GameObject::Create("plain", parent);
    GameObject* marked = GameObject::Create("marked", parent);
    marked->AddComponent<Marker>();
    // The parent carries a Marker as well, which shows that the typed version looks at the
    // children and not at the object it is given.
    CommonExtensions::DestroyChildren<Marker>(parent);
    EXPECT_FALSE(parent->IsDestroyed());
    EXPECT_FALSE(plain->IsDestroyed());
    EXPECT_TRUE(marked->IsDestroyed());
    CommonExtensions::DestroyChildren(parent);
    EXPECT_TRUE(plain->IsDestroyed());
    // Destroyed children are flagged at once, but the child count is checked only after a frame
    // has passed.
    world.Tick();
    EXPECT_EQ(parent->transform().childCount(), 0);

    GameObject* scaled = GameObject::Create("scaled");
    scaled->transform().setLocalScale({3, 3, 3});
    parent->transform().setLocalScale({2, 2, 2});
    // The child ends up with local scale 1 and so takes on the parent's scale of 2. Keeping its
    // world size would have given 3 / 2 = 1.5, and keeping its local scale 3.
    CommonExtensions::SetParentKeepUnitScale(scaled->transform(), &parent->transform());
    EXPECT_EQ(scaled->transform().localScale(), glm::vec3(1.f));
}

}  // namespace

namespace bbtest {
struct ClickReport {
    std::string bannerId;
    int clicks = 0;
};
// Must stay in the same namespace as ClickReport, because the JSON library finds it by
// argument-dependent lookup. The list of pairs that each start with a string becomes an object,
// not an array.
void to_json(nlohmann::json& j, const ClickReport& r) { j = {{"bannerId", r.bannerId}, {"clicks", r.clicks}}; }
}  // namespace bbtest

TEST(ObjectHelpers, ToJsonWritesTheBodyThroughItsOwnFields) {
    // The quote inside the id has to come out escaped, or the body would not be valid JSON.
    EXPECT_EQ(bb::CommonExtensions::ToJson(bbtest::ClickReport{"b\"1", 3}), R"({"bannerId":"b\"1","clicks":3})");
}

TEST(ObjectHelpers, AnimatorParameterButtonListenersAndImageAspect) {
    World world;
    EXPECT_FALSE(bb::CommonHelpers::HasAnimatorParameter("Sing", nullptr));
    auto* animator = GameObject::Create("singer")->AddComponent<eng::Animator>();
    animator->SetController(eng::AnimatorController::FromJson(
        R"({"parameters": [{"name": "Sing", "type": "trigger"}], "states": [{"name": "Idle", "frames": []}]})"));
    EXPECT_TRUE(bb::CommonHelpers::HasAnimatorParameter("Sing", animator));
    EXPECT_FALSE(bb::CommonHelpers::HasAnimatorParameter("sing", animator));  // exact names only

    auto* button = GameObject::Create("button")->AddComponent<eng::Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    // Cleared after subscribing, so the Invoke that follows must reach no listener and the count
    // stays 0.
    bb::CommonExtensions::ClearButtonListeners(button);
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 0);
    bb::CommonExtensions::ClearButtonListeners(nullptr);

    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<eng::Canvas>();
    GameObject* picture = GameObject::Create("picture", canvas);
    auto* image = picture->AddComponent<eng::Image>();
    eng::RectTransform::Of(picture)->setSizeDelta({200, 10});
    image->setSprite(eng::Sprite::Create(eng::Texture::Solid(40, 30, 0xffffffff), {0, 0, 40, 30}));
    // The width of 200 is kept and the height follows the 40 by 30 sprite: 200 * 30 / 40 = 150, in
    // place of the 10 set before.
    bb::UiHelper::FitHeightToSpriteAspect(image);
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(picture)->rect().height, 150.f);
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(picture)->rect().width, 200.f);
}
