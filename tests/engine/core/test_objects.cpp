/*
 * Runs small scenes through World::Tick and compares what happened with tables of expected
 * results: callback order, the effect of changes made in the middle of an Update pass,
 * destruction, lookup, transforms and fixed-step counts. Components write into a log owned by the
 * test, and the whole log is compared, so a missing, extra or misplaced entry fails. A World has
 * to exist before GameObject::Create, which names no world yet makes objects that this world
 * ticks. Many tests spend a first Tick on Awake and Start and then clear the log, so that only the
 * behaviour in question remains.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace eng;

namespace {

// Writes every callback it gets into a shared journal, tagged with its own name.
class Journal : public Component {
public:
    explicit Journal(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { log_->push_back(tag_ + "." + what); }
    // Borrowed, not owned. OnDisable and OnDestroy write through it too, so the vector has to live
    // at least as long as the component.
    std::vector<std::string>* log_;
    std::string tag_;
};

// One row of the lifecycle table. `act` gets a fresh world, an active object without test
// components and the empty log; `expected` is the full log afterwards. Rows push markers such as
// "--" themselves to show on which side of a call a callback fell.
struct LifecycleCase {
    const char* name;
    std::function<void(World&, GameObject*, std::vector<std::string>&)> act;
    std::vector<std::string> expected;
};

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, CallbacksRunInOrder) {
    std::vector<std::string> log;  // outlives the world, whose shutdown still writes to it
    World world;
    world.time().fixedDeltaTime = 1.0 / 60.0;  // one fixed step per frame keeps the table readable
    GameObject* go = GameObject::Create("probe");
    // `act` drives the frames itself. A row that never calls Tick sees only the callbacks that run
    // inside the calls it makes.
    GetParam().act(world, go, log);
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LifecycleTest,
    ::testing::Values(
        LifecycleCase{"added_then_one_frame",
                      [](World& w, GameObject* go, auto& log) {
                          // The arguments after the type go to Journal's constructor. Awake and
                          // OnEnable belong to this call, while Start, FixedUpdate, Update and
                          // LateUpdate come from the Tick.
                          go->AddComponent<Journal>(&log, "a");
                          w.Tick();
                      },
                      {"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"added_to_inactive_object_waits_for_activation",
                      [](World& w, GameObject* go, auto& log) {
                          // Switched off before the component is added, so even Awake is held
                          // back. The "--" comes first in the expected log, which shows that
                          // neither AddComponent nor a whole Tick called anything. There is no
                          // Tick after the activation, hence no Start.
                          go->SetActive(false);
                          go->AddComponent<Journal>(&log, "a");
                          w.Tick();
                          log.push_back("--");
                          go->SetActive(true);
                      },
                      {"--", "a.Awake", "a.OnEnable"}},
        LifecycleCase{"enable_runs_on_enable_at_once",
                      [](World& w, GameObject* go, auto& log) {
                          auto* a = go->AddComponent<Journal>(&log, "a");
                          w.Tick();
                          // Drops the entries of the first frame, leaving only what the two
                          // setEnabled calls cause.
                          log.clear();
                          a->setEnabled(false);
                          log.push_back("--");
                          a->setEnabled(true);
                          // This second marker proves that OnEnable ran before setEnabled(true)
                          // returned and was not put off to the next Tick.
                          log.push_back("--");
                      },
                      {"a.OnDisable", "--", "a.OnEnable", "--"}},
        LifecycleCase{"deactivating_a_parent_disables_children",
                      [](World&, GameObject* go, auto& log) {
                          GameObject* child = GameObject::Create("child", go);
                          go->AddComponent<Journal>(&log, "p");
                          child->AddComponent<Journal>(&log, "c");
                          // Awake and OnEnable of both components have already been logged by the
                          // adds and would otherwise lead the list.
                          log.clear();
                          // The child's own active flag is never touched; it follows its parent.
                          // Parent comes before child in both directions, so disabling does not
                          // run in the reverse order of enabling.
                          go->SetActive(false);
                          go->SetActive(true);
                      },
                      {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
        LifecycleCase{"destroy_is_deferred_to_the_end_of_the_frame",
                      [](World& w, GameObject* go, auto& log) {
                          go->AddComponent<Journal>(&log, "a");
                          w.Tick();
                          log.clear();
                          // Only requests the destruction: the marker below lands before OnDisable
                          // and OnDestroy, which the next Tick delivers. That Tick gives the
                          // object no FixedUpdate, Update or LateUpdate any more.
                          Object::Destroy(go);
                          log.push_back("after Destroy");
                          w.Tick();
                      },
                      {"after Destroy", "a.OnDisable", "a.OnDestroy"}},
        LifecycleCase{"disabled_component_gets_no_update_but_starts_when_enabled",
                      [](World& w, GameObject* go, auto& log) {
                          auto* a = go->AddComponent<Journal>(&log, "a");
                          // The add has already run Awake and OnEnable, so this logs OnDisable.
                          // The first Tick then adds nothing, and Start waits for the second one,
                          // after the component is enabled again. OnEnable therefore appears twice
                          // but Start once.
                          a->setEnabled(false);
                          w.Tick();
                          a->setEnabled(true);
                          w.Tick();
                      },
                      {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                       "a.LateUpdate"}},
        LifecycleCase{"never_awoken_component_gets_no_on_destroy",
                      [](World& w, GameObject* go, auto& log) {
                          // The object is inactive from before the add until its destruction, so
                          // Awake never runs. The empty log shows that OnDisable and OnDestroy are
                          // then left out as well.
                          go->SetActive(false);
                          go->AddComponent<Journal>(&log, "a");
                          Object::Destroy(go);
                          w.Tick();
                      },
                      {}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Changes made by one component's Update reach the rest of the same pass: the pass runs in
// attach order and asks each component at its turn whether it is still active and enabled.
struct PassCase {
    const char* name;
    // Components a, b, c on objects of their own, a attached first; `act` runs in a's Update.
    std::function<void(Component* a, Component* b, Component* c)> act;
    std::vector<std::string> updates;  // the second frame's Updates
};

class UpdatePassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(UpdatePassTest, ChangesDuringAPassApplyToWhatComesLater) {
    std::vector<std::string> log;
    World world;
    // Logs its turn first and runs the hook afterwards, so a component that disables or destroys
    // something, even itself, still has its own entry in the log.
    struct Actor : Component {
        std::vector<std::string>* log = nullptr;
        std::function<void()> act;
        void Update() override {
            // name() gives the name of the object the component sits on: "a", "b" or "c".
            log->push_back(name());
            if (act) act();
        }
    };
    Actor* actors[3];
    const char* names[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        actors[i] = GameObject::Create(names[i])->AddComponent<Actor>();
        // Has to be set before the first Tick, since Update dereferences it without a check.
        actors[i]->log = &log;
    }
    world.Tick();  // all started
    log.clear();
    // Set only after the first frame, so that Start is behind all three before anything is
    // changed. The lambda holds references to locals, which is fine because it runs inside the
    // Tick below.
    actors[0]->act = [&] { GetParam().act(actors[0], actors[1], actors[2]); };
    world.Tick();
    EXPECT_EQ(log, GetParam().updates);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpdatePassTest,
    ::testing::Values(
        PassCase{"disabling_a_later_one_skips_it", [](Component*, Component* b, Component*) { b->setEnabled(false); },
                 {"a", "c"}},
        PassCase{"deactivating_a_later_object_skips_it",
                 [](Component*, Component*, Component* c) { c->gameObject()->SetActive(false); },
                 {"a", "b"}},
        PassCase{"disabling_itself_keeps_the_rest",
                 [](Component* a, Component*, Component*) { a->setEnabled(false); },
                 {"a", "b", "c"}},
        PassCase{"reenabling_a_later_one_keeps_its_turn",
                 [](Component*, Component* b, Component*) {
                     // Off and on again while b's turn is still to come. What counts is the state
                     // when the turn arrives, so b runs as if nothing had happened.
                     b->setEnabled(false);
                     b->setEnabled(true);
                 },
                 {"a", "b", "c"}},
        PassCase{"destroying_a_later_one_skips_it",
                 [](Component*, Component* b, Component*) { Object::Destroy(b->gameObject()); },
                 {"a", "c"}},
        PassCase{"moving_a_later_one_under_an_inactive_parent_skips_it",
                 [](Component*, Component* b, Component*) {
                     // b's own object stays switched on; it becomes inactive only through its new
                     // parent. The pass has to look at the state inherited from parents, not just
                     // at the object's own flag.
                     GameObject* off = GameObject::Create("off");
                     off->SetActive(false);
                     b->transform().SetParent(&off->transform());
                 },
                 {"a", "c"}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// A component enabled again during a pass, after its turn was skipped, waits for the next frame.
TEST(Objects, ReenabledDuringAPassAfterItsTurnWaitsForTheNextFrame) {
    std::vector<std::string> log;
    World world;
    struct Later : Component {
        std::vector<std::string>* log = nullptr;
        Component* earlier = nullptr;
        void Update() override {
            log->push_back("later");
            // Does nothing in the first frame, when `earlier` is enabled. In the second frame it
            // turns `earlier` on after that component's turn has passed.
            if (earlier && !earlier->enabled()) earlier->setEnabled(true);
        }
    };
    struct Earlier : Component {
        std::vector<std::string>* log = nullptr;
        void Update() override { log->push_back("earlier"); }
    };
    // Creation order matters: attached first, Earlier has its turn before Later can enable it
    // again.
    auto* earlier = GameObject::Create("e")->AddComponent<Earlier>();
    auto* later = GameObject::Create("l")->AddComponent<Later>();
    earlier->log = later->log = &log;
    later->earlier = earlier;
    world.Tick();
    earlier->setEnabled(false);
    log.clear();
    // Earlier is skipped while disabled, then Later logs and enables it. The pass does not go
    // back, so only "later" is logged; the next frame logs both in the usual order.
    world.Tick();
    EXPECT_EQ(log, std::vector<std::string>{"later"});
    log.clear();
    world.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"earlier", "later"}));
}

// A Ref turns null inside Destroy, while the object itself stays until the end of the frame. That
// is why the raw pointer may still be asked for its component before the Tick; after it, only the
// Ref and the object count are used.
TEST(Objects, RefReadsNullAtOnceAfterDestroy) {
    World world;
    GameObject* go = GameObject::Create("x");
    auto* c = go->AddComponent<Component>();
    Ref<GameObject> refGo = go;
    Ref<Component> refC = c;
    ASSERT_TRUE(refGo && refC);
    Object::Destroy(go);
    EXPECT_FALSE(refGo);
    EXPECT_FALSE(refC);  // components go with their object
    EXPECT_EQ(go->GetComponent<Component>(), nullptr);
    EXPECT_EQ(world.Find("x"), nullptr);
    world.Tick();
    EXPECT_FALSE(refGo);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(Objects, DestroyedObjectsAreSkippedForTheRestOfTheFrame) {
    std::vector<std::string> log;
    World world;
    world.time().fixedDeltaTime = 1.0 / 60.0;
    struct Killer : Component {
        // A Ref instead of a raw pointer, so after the destruction it reads null and does not
        // dangle.
        Ref<GameObject> victim;
        void Update() override { Object::Destroy(victim.get()); }
    };
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Journal>(&log, "v");
    // The victim gets Start and FixedUpdate in the expected log because both come before the
    // Update pass in which it is destroyed. OnDisable and OnDestroy follow at the end of the same
    // Tick.
    killer->victim = victim;
    world.Tick();
    // The killer updates first, so the victim gets no Update in that frame.
    EXPECT_EQ(log, (std::vector<std::string>{"v.Awake", "v.OnEnable", "v.Start", "v.FixedUpdate", "v.OnDisable",
                                             "v.OnDestroy"}));
}

TEST(Objects, FindByTypeAndName) {
    World world;
    struct Marker : Component {};
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    b->AddComponent<Marker>();
    EXPECT_EQ(world.FindObjectOfType<Marker>(), b->GetComponent<Marker>());
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), b->GetComponent<Marker>());
    EXPECT_EQ(a->transform().Find("b"), &b->transform());
    // Only the parent is switched off, yet b drops out of both searches below, because they go by
    // the state inherited from parents. Passing true includes inactive objects.
    a->SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Marker>(true), nullptr);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST(Objects, TransformHierarchyKeepsWorldPosition) {
    World world;
    GameObject* parent = GameObject::Create("p");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c");
    child->transform().setPosition({12, 4, 0});
    // Keeps the world position and recomputes the local one: ((12 - 10) / 2, (4 - 0) / 2) = (1,
    // 2), with the parent at x = 10 and a scale of 2.
    child->transform().SetParent(&parent->transform());
    EXPECT_NEAR(child->transform().localPosition().x, 1.f, 1e-5);
    EXPECT_NEAR(child->transform().localPosition().y, 2.f, 1e-5);
    EXPECT_NEAR(child->transform().position().x, 12.f, 1e-5);
    // The child now follows its parent. Its scaled offset (2, 4) turns by 90 degrees about z into
    // (-4, 2), and adding the parent's (10, 0) gives (6, 2).
    parent->transform().setEulerAngles({0, 0, 90});
    EXPECT_NEAR(child->transform().position().x, 10.f - 4.f, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 2.f, 1e-4);
    // Parenting into one's own subtree is refused.
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr);
}

}  // namespace

namespace {

// Counts the fixed steps of each frame and keeps the frame's delta.
class StepCounter : public Component {
public:
    // Adds up over frames, so the test sets it back to zero before each Tick it measures.
    int steps = 0;
    double frameDelta = 0;
    void FixedUpdate() override { ++steps; }
    void Update() override { frameDelta = Time::deltaTime(); }
};

}  // namespace

// A long frame runs a bounded number of fixed steps (a third of a second of them), not one per
// 0.02 s it lasted; its delta stays whole for what the frame moves itself.
TEST(Objects, ALongFrameRunsABoundedNumberOfFixedSteps) {
    struct Case {
        const char* name;
        // With steps of 0.02 s, a frame of 0.05 runs 2 steps and leaves 0.01, which the next 0.01
        // completes to one more. A frame of 5.0 counts as 1/3 s, which is 16 steps (0.32 s) with
        // about 0.013 left over. A frame of 0.35 would hold 17 steps without the cap, and gets 16.
        std::vector<double> frames;
        std::vector<int> steps;  // per frame
    };
    const Case cases[] = {
        {"short frames carry their rest", {0.05, 0.01}, {2, 1}},
        {"a long frame is capped", {5.0, 0.01}, {16, 1}},
        {"just past the cap", {0.35}, {16}},
    };
    for (const Case& c : cases) {
        World world;
        // The step counts in the table hold only for these two defaults, so a changed default
        // stops the test here with a clear cause.
        ASSERT_DOUBLE_EQ(world.time().fixedDeltaTime, 0.02) << c.name;
        ASSERT_DOUBLE_EQ(world.time().maximumDeltaTime, 1.0 / 3.0) << c.name;
        auto* counter = GameObject::Create("counter")->AddComponent<StepCounter>();
        // A frame of zero length gets Start done without leaving any time over for the first
        // measured frame.
        world.Tick(0.0);  // started
        for (size_t i = 0; i < c.frames.size(); ++i) {
            counter->steps = 0;
            world.Tick(c.frames[i]);
            EXPECT_EQ(counter->steps, c.steps[i]) << c.name << ", frame " << i;
            EXPECT_NEAR(counter->frameDelta, c.frames[i], 1e-6) << c.name << ", frame " << i;
        }
    }
}
