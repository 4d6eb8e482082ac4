/*
 * Drives an Animator through a small fighter state machine written as JSON and checks which state
 * it is in and which sprite it shows. The fixture parses the controller, gives it one named sprite
 * per frame name and puts an Animator next to a SpriteRenderer, so the outcome can be read off the
 * renderer's sprite name. A table of scenarios sets parameters and runs a counted number of
 * frames; since transitions are taken during a frame, the counts are exact. The later tests cover
 * the controller itself: parsing, dropping bad parts, building it in code, and loading from disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/scene/Resources.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace eng::test {
namespace {

// Frame rates are chosen so states end on whole frames at 60 Hz:
// idle 2 frames @12 = 10 frames of 60 Hz, run 4 @12 = 20, hit 6 @12 = 30, jump 3 @6 = 30,
// ko 2 @4 = 30, taunt 4 @8 = 30.
const char* kFighter = R"json({
  "parameters": [
    {"name": "hit", "type": "trigger"},
    {"name": "jump", "type": "trigger"},
    {"name": "speed", "type": "float", "default": 0},
    {"name": "tempo", "type": "float", "default": 1},
    {"name": "grounded", "type": "bool", "default": true},
    {"name": "combo", "type": "int", "default": 0}
  ],
  "defaultState": "idle",
  "states": [
    {"name": "taunt", "frames": ["taunt_0", "taunt_1", "taunt_2", "taunt_3"], "frameRate": 8},
    {"name": "idle", "frames": ["idle_0", "idle_1"], "frameRate": 12},
    {"name": "run", "frames": ["run_0", "run_1", "run_2", "run_3"], "frameRate": 12, "speedParameter": "tempo"},
    {"name": "hit", "frames": ["hit_0", "hit_1", "hit_2", "hit_3", "hit_4", "hit_5"], "frameRate": 12, "loop": false},
    {"name": "jump", "frames": ["jump_0", "jump_1", "jump_2"], "frameRate": 6, "loop": false},
    {"name": "fall", "frames": ["fall_0"]},
    {"name": "ko", "frames": ["ko_0", "ko_1"], "frameRate": 4, "loop": false}
  ],
  "transitions": [
    {"from": "*", "to": "ko", "conditions": [{"parameter": "combo", "greater": 9}], "canTransitionToSelf": false},
    {"to": "hit", "conditions": [{"parameter": "hit"}]},
    {"from": "idle", "to": "run", "conditions": [{"parameter": "speed", "greater": 0.5}]},
    {"from": "run", "to": "idle", "conditions": [{"parameter": "speed", "less": 0.1}]},
    {"from": "run", "to": "jump", "conditions": [{"parameter": "jump"}]},
    {"from": "hit", "to": "idle"},
    {"from": "jump", "to": "fall", "exitTime": 0.5},
    {"from": "fall", "to": "idle", "conditions": [{"parameter": "grounded", "equals": true}]},
    {"from": "idle", "to": "fall", "conditions": [{"parameter": "grounded", "equals": false}]},
    {"from": "idle", "to": "taunt", "conditions": [{"parameter": "combo", "equals": 3}]},
    {"from": "taunt", "to": "idle", "exitTime": 0.5, "conditions": [{"parameter": "combo", "equals": 0}]}
  ]
})json";

// Gives each frame name a sprite of that same name, all cut from one shared texture, so a test can
// tell frames apart by name without any image files. A name used by several states ends up with
// one entry.
std::map<std::string, std::shared_ptr<Sprite>> FrameSprites(const AnimatorController& c) {
    std::map<std::string, std::shared_ptr<Sprite>> out;
    auto tex = Texture::Solid(4, 4, 0xffffffffu, "frames");
    for (const auto& s : c.states)
        for (const auto& f : s.frames) out[f] = Sprite::Create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}, 100.f, f);
    return out;
}

class AnimatorFixture : public RenderFixture {
protected:
    // The base set-up comes first because it makes the camera and back end. Sprites go in before
    // the animator gets the controller, so the default state's first frame can show without a
    // tick. If parsing fails, the fatal assertion ends the set-up and gtest skips the test body,
    // so no test meets a null controller.
    void SetUp() override {
        RenderFixture::SetUp();
        controller = AnimatorController::FromJson(kFighter, "fighter");
        ASSERT_NE(controller, nullptr);
        controller->SetSprites(FrameSprites(*controller));
        GameObject* go = GameObject::Create("fighter");
        renderer = go->AddComponent<SpriteRenderer>();
        animator = go->AddComponent<Animator>();
        animator->SetController(controller);
    }
    // The sprite's name is the frame's name, because FrameSprites names them that way.
    std::string ShownFrame() const { return renderer->sprite ? renderer->sprite->name : std::string("(none)"); }

    std::shared_ptr<AnimatorController> controller;
    SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
};

// One row of the table: run acts on a fresh animator, then state and frame are compared. The name
// becomes part of the gtest test name, so it must be unique and made of letters, digits and
// underscores.
struct Scenario {
    const char* name;
    std::function<void(Animator&, World&)> run;
    const char* state;
    const char* frame;
};

class AnimatorScenarioTest : public AnimatorFixture, public ::testing::WithParamInterface<Scenario> {};

TEST_P(AnimatorScenarioTest, EndsInTheExpectedStateAndFrame) {
    GetParam().run(*animator, world);
    EXPECT_EQ(animator->CurrentStateName(), GetParam().state);
    EXPECT_TRUE(animator->IsInState(GetParam().state));
    EXPECT_EQ(ShownFrame(), GetParam().frame);
}

void Frames(World& w, int n) { w.RunFrames(n); }

// A transition is taken within a frame and the new state starts at time zero in it. That is why
// the counts are written as 1 + n: one frame to enter the state, then n frames of 1/60 s spent in
// it.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorScenarioTest,
    ::testing::Values(
        Scenario{"starts_in_the_default_state", [](Animator&, World&) {}, "idle", "idle_0"},
        Scenario{"idle_loops_its_two_frames",
                 [](Animator&, World& w) { Frames(w, 15); },  // 0.25 s: frame 3 of a 2-frame loop
                 "idle", "idle_1"},
        Scenario{"trigger_enters_hit_in_the_same_frame",
                 [](Animator& a, World& w) {
                     // The any-state transition to hit fires on the next frame and shows hit_0,
                     // with no time yet spent in the state.
                     a.SetTrigger("hit");
                     Frames(w, 1);
                 },
                 "hit", "hit_0"},
        Scenario{"hit_plays_its_frames",
                 [](Animator& a, World& w) {
                     a.SetTrigger("hit");
                     Frames(w, 1 + 15);  // 0.25 s into hit
                 },
                 "hit", "hit_3"},
        Scenario{"hit_holds_its_last_frame_until_its_end",
                 [](Animator& a, World& w) {
                     a.SetTrigger("hit");
                     // 29 frames are 29 / 60 * 12 = 5.8 animation frames, so the sixth and last
                     // frame is showing and the state has not ended.
                     Frames(w, 1 + 29);
                 },
                 "hit", "hit_5"},
        Scenario{"hit_leaves_on_the_frame_it_ends",
                 [](Animator& a, World& w) {
                     a.SetTrigger("hit");
                     // The transition from hit to idle has neither a condition nor an exit time in
                     // the JSON, so it waits for the end of the state: 30 frames are 0.5 s, the
                     // full length of six frames at 12 per second.
                     Frames(w, 1 + 30);
                 },
                 "idle", "idle_0"},
        Scenario{"float_greater_is_strict",
                 [](Animator& a, World& w) {
                     // The condition asks for more than 0.5, so a value of exactly 0.5 stays in
                     // idle.
                     a.SetFloat("speed", 0.5f);
                     Frames(w, 3);
                 },
                 "idle", "idle_0"},
        Scenario{"float_greater_runs",
                 [](Animator& a, World& w) {
                     a.SetFloat("speed", 0.6f);
                     Frames(w, 1);
                 },
                 "run", "run_0"},
        Scenario{"float_less_stops",
                 [](Animator& a, World& w) {
                     // Two thresholds apart from each other: run starts above 0.5 and ends below
                     // 0.1, so 0.05 is needed to get back. Idle then starts over from its first
                     // frame.
                     a.SetFloat("speed", 1);
                     Frames(w, 5);
                     a.SetFloat("speed", 0.05f);
                     Frames(w, 1);
                 },
                 "idle", "idle_0"},
        Scenario{"speed_parameter_scales_the_state",
                 [](Animator& a, World& w) {
                     a.SetFloat("speed", 1);
                     Frames(w, 1);
                     a.SetFloat("tempo", 2);
                     Frames(w, 5);  // 1/12 s at double speed: frame 2
                 },
                 "run", "run_2"},
        Scenario{"exit_time_midway_through_a_state",
                 [](Animator& a, World& w) {
                     a.SetFloat("speed", 1);
                     Frames(w, 1);
                     a.SetTrigger("jump");
                     // Fall is left for idle when grounded is true, which is its default. The
                     // result is still fall because just one transition is taken per frame; one
                     // more frame would end in idle.
                     Frames(w, 1 + 15);  // jump lasts 30 frames; it leaves at half
                 },
                 "fall", "fall_0"},
        Scenario{"exit_time_not_yet_reached",
                 [](Animator& a, World& w) {
                     a.SetFloat("speed", 1);
                     Frames(w, 1);
                     a.SetTrigger("jump");
                     // One frame short of the exit point: 14 / 60 * 6 = 1.4, so the second jump
                     // frame is still showing.
                     Frames(w, 1 + 14);
                 },
                 "jump", "jump_1"},
        Scenario{"bool_equals_false_and_back",
                 [](Animator& a, World& w) {
                     // Grounded takes idle to fall when false and fall back to idle when true, one
                     // transition in each frame.
                     a.SetBool("grounded", false);
                     Frames(w, 1);
                     a.SetBool("grounded", true);
                     Frames(w, 1);
                 },
                 "idle", "idle_0"},
        Scenario{"int_equals",
                 [](Animator& a, World& w) {
                     // The value 3 matches the equality for taunt and stays below the any-state
                     // condition for ko, which needs more than 9.
                     a.SetInteger("combo", 3);
                     Frames(w, 1);
                 },
                 "taunt", "taunt_0"},
        Scenario{"looping_exit_time_waits_for_the_next_pass",
                 [](Animator& a, World& w) {
                     a.SetInteger("combo", 3);
                     Frames(w, 1);
                     // While combo is 3 the condition for leaving fails, so the first exit point
                     // at 15 frames passes unused. Clearing combo later does not make up for it.
                     // After 44 frames the loop is at 44 / 60 * 8 = 5.8, and frame 5 of a
                     // four-frame loop is taunt_1.
                     Frames(w, 20);  // past the exit time (0.5 = 15 frames) of the first pass
                     a.SetInteger("combo", 0);
                     Frames(w, 24);  // 44 frames in: the next exit point is 1.5 = 45 frames
                 },
                 "taunt", "taunt_1"},
        Scenario{"looping_exit_time_taken_on_the_next_pass",
                 [](Animator& a, World& w) {
                     a.SetInteger("combo", 3);
                     Frames(w, 1 + 20);
                     a.SetInteger("combo", 0);
                     // 20 + 25 = 45 frames reach 1.5 passes, the second exit point, now with the
                     // condition met.
                     Frames(w, 25);
                 },
                 "idle", "idle_0"},
        Scenario{"any_state_beats_the_current_state_transitions",
                 [](Animator& a, World& w) {
                     // Both idle to run and any state to hit are possible in this frame; the
                     // any-state transition is looked at first.
                     a.SetFloat("speed", 1);
                     a.SetTrigger("hit");
                     Frames(w, 1);
                 },
                 "hit", "hit_0"},
        Scenario{"unused_trigger_waits_until_a_transition_uses_it",
                 [](Animator& a, World& w) {
                     a.SetTrigger("jump");  // idle has no use for it
                     Frames(w, 10);
                     a.SetFloat("speed", 1);
                     Frames(w, 1);  // idle -> run; one transition per frame
                     Frames(w, 1);  // run -> jump takes the waiting trigger
                 },
                 "jump", "jump_0"},
        Scenario{"reset_trigger_cancels_it",
                 [](Animator& a, World& w) {
                     a.SetTrigger("jump");
                     a.ResetTrigger("jump");
                     a.SetFloat("speed", 1);
                     // Had the trigger survived the reset, the second frame would have gone on
                     // from run to jump.
                     Frames(w, 3);
                 },
                 "run", "run_0"},
        Scenario{"animator_speed_zero_freezes",
                 [](Animator& a, World& w) {
                     a.SetTrigger("hit");
                     // Six frames into hit give 6 / 60 * 12 = 1.2, so hit_1 shows. With speed 0
                     // the time stands still and the state never gets to its end, although 100
                     // frames would be more than enough.
                     Frames(w, 1 + 6);
                     a.speed = 0;
                     Frames(w, 100);
                 },
                 "hit", "hit_1"},
        Scenario{"play_by_name_at_a_normalized_time",
                 [](Animator& a, World&) { a.Play("taunt", 0.5f); },  // 0.25 s of 8 fps: frame 2
                 "taunt", "taunt_2"},
        Scenario{"play_unknown_state_changes_nothing",
                 [](Animator& a, World& w) {
                     a.SetTrigger("hit");
                     Frames(w, 1);
                     // The request is ignored as a whole: neither the state nor the frame it shows
                     // is reset.
                     a.Play("dance");
                 },
                 "hit", "hit_0"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(AnimatorFixture, TriggerIsConsumedByTheTransitionThatUsesIt) {
    animator->SetTrigger("hit");
    // A trigger is read with GetBool and stays true until a transition uses it up.
    EXPECT_TRUE(animator->GetBool("hit"));
    world.Tick();
    EXPECT_TRUE(animator->IsInState("hit"));
    EXPECT_FALSE(animator->GetBool("hit"));
    world.RunFrames(5);
    // A trigger left set would enter hit again on each frame and hold the time at 0. Instead five
    // of its 30 frames have passed.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 5.f / 30.f, 1e-5f) << "not re-entered";

    animator->SetTrigger("jump");
    // 15 frames into hit the state has not ended, so nothing has had a chance to use jump.
    world.RunFrames(10);
    EXPECT_TRUE(animator->GetBool("jump")) << "no transition from hit uses it";
}

TEST_F(AnimatorFixture, AnyStateTransitionRespectsCanTransitionToSelf) {
    // Combo stays at 10, so the condition for ko holds on every frame from here on. What keeps the
    // state from restarting is canTransitionToSelf being false in the JSON.
    animator->SetInteger("combo", 10);
    world.Tick();
    ASSERT_TRUE(animator->IsInState("ko"));
    world.RunFrames(12);
    AnimatorStateInfo info = animator->GetCurrentStateInfo();
    EXPECT_NEAR(info.normalizedTime, 12.f / 30.f, 1e-5f) << "ko is not restarted every frame";

    // Only ko itself is exempt: from any other state its condition still takes it there.
    animator->Play("hit");
    world.Tick();
    EXPECT_TRUE(animator->IsInState("ko"));
    EXPECT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.f);
}

TEST_F(AnimatorFixture, RetriggeringRestartsTheState) {
    animator->SetTrigger("hit");
    world.RunFrames(10);
    // The trigger comes in the middle of hit. Its transition does not set canTransitionToSelf, and
    // the default allows it to enter its own state again from time zero.
    animator->SetTrigger("hit");
    world.Tick();
    EXPECT_TRUE(animator->IsInState("hit"));
    EXPECT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.f);
    EXPECT_EQ(ShownFrame(), "hit_0");
}

TEST_F(AnimatorFixture, StateInfoAndClipsDescribeTheController) {
    // Play takes effect at once: the state info is right without a tick. The length is six frames
    // at 12 per second, 0.5 s.
    animator->Play("hit", 0.25f);
    AnimatorStateInfo info = animator->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("hit"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FALSE(info.loop);

    struct Clip {
        const char* name;
        float length;
    };
    // Clips come in the order of the states in the JSON, not with the default state first. A
    // length is frames divided by frame rate, as in 3 / 6 = 0.5 for jump; fall gives no rate and
    // gets the default of 12.
    const Clip expected[] = {{"taunt", 0.5f}, {"idle", 2.f / 12}, {"run", 4.f / 12}, {"hit", 0.5f},
                             {"jump", 0.5f},  {"fall", 1.f / 12}, {"ko", 0.5f}};
    auto clips = animator->clips();
    ASSERT_EQ(clips.size(), std::size(expected));
    for (size_t i = 0; i < clips.size(); ++i) {
        EXPECT_EQ(clips[i].name, expected[i].name);
        EXPECT_FLOAT_EQ(clips[i].length, expected[i].length) << expected[i].name;
    }
}

TEST_F(AnimatorFixture, ParametersAreListedWithTheirTypesAndDefaults) {
    EXPECT_TRUE(animator->HasParameter("combo"));
    // Parameter names are case-sensitive.
    EXPECT_FALSE(animator->HasParameter("Combo"));
    auto params = animator->parameters();
    // Collected into a vector, not a map, so that the comparison also checks the order of
    // declaration.
    std::vector<std::pair<std::string, AnimatorParameterType>> got;
    for (const auto& p : params) got.emplace_back(p.name, p.type);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, AnimatorParameterType>>{
                       {"hit", AnimatorParameterType::Trigger},
                       {"jump", AnimatorParameterType::Trigger},
                       {"speed", AnimatorParameterType::Float},
                       {"tempo", AnimatorParameterType::Float},
                       {"grounded", AnimatorParameterType::Bool},
                       {"combo", AnimatorParameterType::Int}}));
    EXPECT_EQ(animator->GetFloat("tempo"), 1.f);
    EXPECT_TRUE(animator->GetBool("grounded"));
    EXPECT_EQ(animator->GetInteger("combo"), 0);
}

TEST_F(AnimatorFixture, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    // The capture has to exist before the first bad call, since each name is expected to be
    // reported once.
    LogCapture cap;
    animator->SetFloat("sped", 3);
    animator->SetFloat("sped", 3);
    // Combo is an int and speed a float. A setter of the wrong type must not convert the value, so
    // both still read 0 below.
    animator->SetBool("combo", true);
    animator->SetTrigger("speed");
    // Reading an unknown parameter gives zero and adds no second message, as the count below
    // shows.
    EXPECT_EQ(animator->GetFloat("sped"), 0.f);
    EXPECT_EQ(animator->GetInteger("combo"), 0);
    EXPECT_EQ(animator->GetFloat("speed"), 0.f);
    auto records = cap.Records();
    auto count = [&](const char* what) {
        return std::count_if(records.begin(), records.end(),
                             [&](const LogRecord& r) { return r.text.find(what) != std::string::npos; });
    };
    // The search is by substring, but "speed" does not contain "sped", so the message about the
    // wrong trigger is not counted here.
    EXPECT_EQ(count("sped"), 1);
    EXPECT_EQ(count("combo"), 1);
    world.Tick();
    EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(AnimatorFixture, PlayingAnUnknownStateWarns) {
    LogCapture cap;
    animator->Play("dance");
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "dance"));
    EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(AnimatorFixture, AnimatorsSharingAControllerKeepTheirOwnState) {
    // Two animators share one controller object. Parameter values and the current state belong to
    // the animator, so a trigger set on one must not show up in the other.
    auto* other = GameObject::Create("other")->AddComponent<Animator>();
    other->SetController(controller);
    animator->SetTrigger("hit");
    world.Tick();
    EXPECT_TRUE(animator->IsInState("hit"));
    EXPECT_TRUE(other->IsInState("idle"));
    EXPECT_FALSE(other->GetBool("hit"));
}

TEST_F(AnimatorFixture, SpritesGivenLaterAreUsedFromTheNextFrame) {
    auto bare = AnimatorController::FromJson(kFighter);
    ASSERT_NE(bare, nullptr);
    GameObject* go = GameObject::Create("late");
    auto* r = go->AddComponent<SpriteRenderer>();
    auto* a = go->AddComponent<Animator>();
    a->SetController(bare);
    // With no sprites in the controller the state machine still runs; the renderer is simply left
    // without a sprite.
    world.Tick();
    EXPECT_EQ(r->sprite, nullptr);
    // The sprites go into the controller after the animator took it, so the animator has to look
    // them up anew on the next frame instead of keeping what it found earlier.
    bare->SetSprites(FrameSprites(*bare));
    world.Tick();
    ASSERT_NE(r->sprite, nullptr);
    EXPECT_EQ(r->sprite->name, "idle_0");
}

TEST_F(AnimatorFixture, AFrameRateTooFastToCountStillShowsOneOfItsFrames) {
    // The frame number past the range of a count: a state that stops shows its last frame.
    auto fast = AnimatorController::FromJson(R"({"states": [
        {"name": "once", "frames": ["a", "b", "c"], "frameRate": 1e30, "loop": false},
        {"name": "spin", "frames": ["a", "b", "c"], "frameRate": 3e38}]})");
    ASSERT_NE(fast, nullptr);
    fast->SetSprites(FrameSprites(*fast));
    animator->SetController(fast);
    // One frame at 1e30 per second is about 1.7e28 animation frames, far beyond any integer type,
    // and converting such a float to an integer is undefined in C++. The number has to be limited
    // before it is used as an index.
    animator->Play("once");
    world.Tick();
    EXPECT_EQ(ShownFrame(), "c");
    animator->Play("spin");
    world.Tick();
    const std::string spun = ShownFrame();
    // For a looping state the exact frame at this size has no meaning, so the test asks for one of
    // the three and nothing more.
    EXPECT_TRUE(spun == "a" || spun == "b" || spun == "c") << spun;
}

TEST(AnimatorController, BrokenJsonGivesNullWithAMessage) {
    struct Bad {
        const char* name;
        const char* json;
        const char* message;
    };
    // The array is valid JSON but gets the same message, because the top level must be an object.
    // A state without a name is dropped, and if none are left the controller counts as having no
    // states.
    const Bad cases[] = {
        {"not_json", "{ states: [", "not valid JSON"},
        {"not_an_object", "[1, 2]", "not valid JSON"},
        {"no_states", R"({"parameters": []})", "no states"},
        {"empty_states", R"({"states": []})", "no states"},
        {"only_nameless_states", R"({"states": [{"frames": ["a"]}]})", "no states"},
    };
    for (const Bad& b : cases) {
        LogCapture cap;
        EXPECT_EQ(AnimatorController::FromJson(b.json, b.name), nullptr) << b.name;
        EXPECT_TRUE(cap.Contains(LogLevel::Error, b.message)) << b.name;
        // The name passed to FromJson must appear in the log, so that a reader can tell which
        // controller failed.
        EXPECT_TRUE(cap.Contains(b.name)) << b.name;
    }
}

TEST(AnimatorController, BadPartsAreDroppedAndTheRestKept) {
    const char* json = R"({
      "parameters": [{"name": "go", "type": "trigger"}, {"name": "odd", "type": "vector"}, {"name": "f", "type": "float"}],
      "defaultState": "nowhere",
      "states": [{"name": "a", "frames": ["a0"]}, {"name": "b", "frames": ["b0"], "speedParameter": "go"},
                 {"name": "a", "frames": ["dup"]}],
      "transitions": [
        {"from": "a", "to": "missing", "conditions": [{"parameter": "go"}]},
        {"from": "a", "to": "b", "conditions": [{"parameter": "nope"}]},
        {"from": "a", "to": "b", "conditions": [{"parameter": "f", "equals": true}]},
        {"from": "a", "to": "b", "hasExitTime": false},
        {"from": "a", "to": "b", "conditions": [{"parameter": "go"}]}
      ]
    })";
    LogCapture cap;
    auto c = AnimatorController::FromJson(json, "partial");
    ASSERT_NE(c, nullptr);
    // The parameter of type vector is dropped, which leaves go and f.
    EXPECT_EQ(c->parameters.size(), 2u);
    EXPECT_EQ(c->states.size(), 2u);
    EXPECT_EQ(c->states[0].frames, std::vector<std::string>{"a0"}) << "the first of two states named a wins";
    EXPECT_TRUE(c->states[1].speedParameter.empty()) << "a trigger cannot be a speed";
    // A default that names no state is cleared here; the animator then starts in the first state,
    // as checked further down.
    EXPECT_TRUE(c->defaultState.empty());
    // Four of the five transitions go: one leads to a missing state, one uses an unknown
    // parameter, one compares a float with true, and one has neither a condition nor an exit time.
    // The last one stays.
    ASSERT_EQ(c->transitions.size(), 1u);
    EXPECT_EQ(c->transitions[0].to, "b");
    // One word per dropped or corrected part, so that none of them disappears without a warning.
    for (const char* what : {"vector", "nowhere", "missing", "nope", "equals", "neither"})
        EXPECT_TRUE(cap.Contains(LogLevel::Warning, what)) << what;

    World world;
    auto* a = GameObject::Create("x")->AddComponent<Animator>();
    a->SetController(c);
    EXPECT_TRUE(a->IsInState("a")) << "an unknown default state falls back to the first";
    a->SetTrigger("go");
    world.Tick();
    EXPECT_TRUE(a->IsInState("b"));
}

TEST(AnimatorController, ControllerBuiltInCodeWorksLikeOneFromJson) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorParameter go;
    go.name = "go";
    go.type = AnimatorParameterType::Bool;
    c->parameters.push_back(go);
    AnimatorState wait, move;
    wait.name = "wait";
    wait.frames = {"w0"};
    move.name = "move";
    move.frames = {"m0", "m1"};
    // Two frames at 2 per second make the state last one second.
    move.frameRate = 2.f;
    move.loop = false;
    c->states = {wait, move};
    AnimatorTransition start, nowhere;
    start.from = "wait";
    start.to = "move";
    start.conditions.push_back({"go", AnimatorConditionMode::If, 0.f});
    nowhere.from = "move";
    // A controller built in code has not been through the parser's checks, so the animator has to
    // notice the unknown target itself when it is given the controller.
    nowhere.to = "ghost";  // dropped by the animator
    nowhere.hasExitTime = true;
    c->transitions = {start, nowhere};
    World world;
    auto* a = GameObject::Create("x")->AddComponent<Animator>();
    {
        LogCapture cap;
        a->SetController(c);
        EXPECT_TRUE(cap.Contains(LogLevel::Warning, "ghost"));
    }
    a->SetBool("go", true);
    // One frame goes to the transition and 199 to the state: about 3.3 s of a one-second state
    // that does not loop. The time runs on past 1, and with the transition to ghost dropped
    // nothing leads out.
    world.RunFrames(200);
    EXPECT_TRUE(a->IsInState("move"));
    EXPECT_GT(a->GetCurrentStateInfo().normalizedTime, 1.f) << "a finished state keeps counting";
}

TEST(AnimatorController, LoadsFromAFileAndThroughResources) {
    // The process id keeps test processes running side by side out of each other's directories.
    const auto dir = std::filesystem::temp_directory_path() / ("bb-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "anims");
    { std::ofstream(dir / "anims" / "fighter.json") << kFighter; }

    // The stream that wrote the file was a temporary, closed at the end of its statement, so the
    // file is complete by now.
    auto fromFile = AnimatorController::LoadFile(dir / "anims" / "fighter.json");
    ASSERT_NE(fromFile, nullptr);
    // The controller takes its name from the file name without the extension.
    EXPECT_EQ(fromFile->name, "fighter");
    EXPECT_EQ(fromFile->states.size(), 7u);

    // Load looks below this root and takes a path without ".json", unlike LoadFile, which takes
    // the full path.
    Resources::SetRoot(dir);
    auto fromResources = AnimatorController::Load("anims/fighter");
    ASSERT_NE(fromResources, nullptr);
    EXPECT_EQ(fromResources->transitions.size(), fromFile->transitions.size());

    {
        LogCapture cap;
        EXPECT_EQ(AnimatorController::Load("anims/absent"), nullptr);
        EXPECT_EQ(AnimatorController::LoadFile(dir / "absent.json"), nullptr);
        EXPECT_TRUE(cap.Contains(LogLevel::Error, "absent"));
    }
    // The resource root outlives this test, so it is reset before the directory it points to is
    // deleted.
    Resources::Reset();
    std::filesystem::remove_all(dir);
}

// An animator with no controller must survive ticks and answer queries with empty values: no name,
// no clips, no parameters and a length of zero.
TEST(Animator, WithoutAControllerEverythingIsQuiet) {
    World world;
    auto* a = GameObject::Create("x")->AddComponent<Animator>();
    world.RunFrames(3);
    EXPECT_EQ(a->CurrentStateName(), "");
    EXPECT_FALSE(a->HasParameter("any"));
    EXPECT_TRUE(a->clips().empty());
    EXPECT_TRUE(a->parameters().empty());
    EXPECT_EQ(a->GetCurrentStateInfo().length, 0.f);
}

}  // namespace
}  // namespace eng::test
