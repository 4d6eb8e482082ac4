// The stage's trigger family and what fires it: animator triggers with the flash-light switch,
// random picks of clips and timed triggers, timed triggers over a stepped song clock, counters
// and their ranges, the beat pulse of a picture, the bound actions of a logic trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "engine/ui/text/Text.h"
#include "game/music/triggers/AnimationClipTrigger.h"
#include "game/music/triggers/AnimationController.h"
#include "game/music/triggers/AnimationTrigger.h"
#include "game/music/triggers/GameCounter.h"
#include "game/music/triggers/ImageScaleTick.h"
#include "game/music/triggers/LogicTrigger.h"
#include "game/music/triggers/RandomPicker.h"
#include "game/music/triggers/TimeMusicTrigger.h"
#include "game/screens/SettingController.h"

namespace bb::test {
namespace {

// Two states; the trigger (when named) leads from "idle" to "other".
std::shared_ptr<eng::AnimatorController> Controller(const std::string& trigger) {
    // An empty name leaves the parameter array empty, so tests can ask for an animator that knows
    // no trigger at all. Any other name gives one parameter of type trigger.
    std::string parameters = trigger.empty() ? "" : R"({"name": ")" + trigger + R"(", "type": "trigger"})";
    auto c = eng::AnimatorController::FromJson(
        R"({"parameters": [)" + parameters + R"(], "defaultState": "idle",
            "states": [{"name": "idle", "frames": ["a"]}, {"name": "other", "frames": ["a"]}]})",
        "test");
    return c;
}

// The new animator begins in "idle", the controller's default state. Several tests move it to
// "other" or look for a return to "idle" to tell whether something played.
eng::Animator* MakeAnimator(const std::string& name, const std::string& trigger) {
    auto* animator = eng::GameObject::Create(name)->AddComponent<eng::Animator>();
    animator->SetController(Controller(trigger));
    return animator;
}

// A logic trigger that writes its name down each time it fires.
LogicTrigger* Recorder(const std::string& name, std::vector<std::string>& log) {
    // The action copies the name but holds the log by reference, so the log must still exist
    // whenever this trigger can fire. Names are unique within a test, which lets the log show
    // which trigger fired and in what order.
    auto* trigger = eng::GameObject::Create(name)->AddComponent<LogicTrigger>();
    trigger->OnTrigger.push_back([&log, name] { log.push_back(name); });
    return trigger;
}

// Puts the shared random generator in a known state before each test and takes the battle clock
// away afterwards. Both are reached through static calls, so without this one test's state would
// reach the next.
class TriggerTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // A fixed seed makes random picks from the shared generator the same on each run. Tests
        // that care about a particular order seed it again themselves.
        RandomPicker::Generator().Seed(1234);
    }
    void TearDown() override {
        // The clock function may refer to locals of the test body, such as songTime in
        // TimedTriggerTest, and those are gone by now. It is therefore dropped before the base
        // fixture takes the rest down.
        TimeMusicTrigger::SetBattleClock(nullptr, nullptr);
        StageTest::TearDown();
    }
};

// ---------------------------------------------------------------- animator triggers

struct FlashCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from the other cases.
    const char* name;
    const char* triggerName;
    bool flashLights;
    // Whether the animator's parameter is expected to be set after the trigger has run.
    bool expectSet;
};

class FlashGatingTest : public TriggerTest, public ::testing::WithParamInterface<FlashCase> {};

// The animator's parameter and the trigger carry the same name, so a parameter left unset can only
// come from the switch. With the lights off, "big-flash-wide" stays unset because it contains
// "flash", while "jump" is set as usual.
TEST_P(FlashGatingTest, FlashNamedTriggersFollowTheFlashLightSwitch) {
    const FlashCase& c = GetParam();
    SettingController::setFlashLightEnable(c.flashLights);
    eng::Animator* animator = MakeAnimator("light", c.triggerName);
    auto* trigger = eng::GameObject::Create("trigger")->AddComponent<AnimationTrigger>();
    trigger->triggerName = c.triggerName;
    trigger->animators = {animator};
    trigger->Trigger();
    // Read straight after Trigger(), with no world tick between, so no animator update can use up
    // the parameter before it is checked.
    EXPECT_EQ(animator->GetBool(c.triggerName), c.expectSet);
}

INSTANTIATE_TEST_SUITE_P(
    Switch, FlashGatingTest,
    ::testing::Values(FlashCase{"FlashWithLightsOn", "flash", true, true},
                      FlashCase{"FlashWithLightsOff", "flash", false, false},
                      FlashCase{"FlashInsideANameWithLightsOff", "big-flash-wide", false, false},
                      FlashCase{"FlashInsideANameWithLightsOn", "big-flash-wide", true, true},
                      FlashCase{"OtherTriggersIgnoreTheSwitch", "jump", false, true},
                      // The test is on the lower-case word, as the stage files write it.
                      FlashCase{"CapitalisedIsNotTheWord", "Flash", false, true}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The animator that can take the trigger stands last, behind one without the parameter and an
// empty reference. It is reached only if the loop passes over both instead of stopping at them.
TEST_F(TriggerTest, AnAnimatorWithoutTheParameterIsLeftAloneAndTheOthersStillGetIt) {
    eng::Animator* without = MakeAnimator("without", "");
    eng::Animator* with = MakeAnimator("with", "jump");
    auto* trigger = eng::GameObject::Create("trigger")->AddComponent<AnimationTick>();
    trigger->triggerName = "jump";
    trigger->animators = {without, eng::Ref<eng::Animator>(), with};
    trigger->Tick(120);  // a beat fires it
    EXPECT_TRUE(with->GetBool("jump"));
    // Firing must not add the unknown parameter to the animator as a side effect.
    EXPECT_TRUE(without->parameters().empty());
    world.Tick();
    EXPECT_EQ(without->CurrentStateName(), "idle");
}

// A count below 1 means every entry in list order. From 1 up it means that many different entries,
// capped at the list's size: 2 of 5 gives 2, 9 of 5 gives 5, and 3 of an empty list gives 0.
struct PickCase {
    const char* name;
    int random;     // numAnimationRandom / numTriggerRandom
    int entries;
    int expected;   // how many distinct entries fire
};

class RandomPickTest : public TriggerTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(RandomPickTest, ClipTriggerPlaysAllOrADistinctFewFromTheStart) {
    const PickCase& c = GetParam();
    std::vector<eng::Animator*> animators;
    auto* trigger = eng::GameObject::Create("trigger")->AddComponent<AnimationClipTrigger>();
    for (int i = 0; i < c.entries; ++i) {
        animators.push_back(MakeAnimator("clip" + std::to_string(i), ""));
        // Each animator is moved off its default state first, so finding it back in "idle"
        // afterwards proves that the trigger played it from the start. Without this, played and
        // untouched animators would look the same.
        animators.back()->Play("other");
        trigger->animations.emplace_back(animators.back());
    }
    trigger->numAnimationRandom = c.random;
    trigger->Trigger();
    const auto restarted = std::count_if(animators.begin(), animators.end(),
                                         [](eng::Animator* a) { return a->CurrentStateName() == "idle"; });
    EXPECT_EQ(restarted, c.expected);
    // A random pick writes the capped count back into the trigger: 9 with five entries becomes 5,
    // and 3 with none becomes 0. Counts below 1 are not checked here.
    if (c.random >= 1) {
        EXPECT_EQ(trigger->numAnimationRandom, std::min(c.random, c.entries));
    }
}

TEST_P(RandomPickTest, TimedTriggerFiresAllInOrderOrADistinctFew) {
    const PickCase& c = GetParam();
    std::vector<std::string> log;
    auto* timed = eng::GameObject::Create("timed")->AddComponent<TimeMusicTrigger>();
    for (int i = 0; i < c.entries; ++i) timed->listTrigger.emplace_back(Recorder("t" + std::to_string(i), log));
    timed->numTriggerRandom = c.random;
    timed->timeTrigger = 1.f;
    auto* battle = eng::GameObject::Create("battle")->AddComponent<LogicTrigger>();
    // The clock reads 2, already past the trigger time of 1, so the single tick below is enough to
    // fire it.
    TimeMusicTrigger::SetBattleClock(battle, [] { return 2.f; });
    world.Tick();
    ASSERT_EQ(static_cast<int>(log.size()), c.expected);
    // A set drops duplicates, so equal sizes mean that no entry was picked twice.
    EXPECT_EQ(std::set<std::string>(log.begin(), log.end()).size(), log.size()) << "no entry twice";
    // List order is promised only when everything fires without a pick. For random counts the
    // number and the distinctness are all that is checked.
    if (c.random < 1) {
        std::vector<std::string> inOrder;
        for (int i = 0; i < c.entries; ++i) inOrder.push_back("t" + std::to_string(i));
        EXPECT_EQ(log, inOrder);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, RandomPickTest,
                         ::testing::Values(PickCase{"AllWhenZero", 0, 5, 5}, PickCase{"AllWhenNegative", -3, 5, 5},
                                           PickCase{"TwoOfFive", 2, 5, 2}, PickCase{"NineOfFiveIsAll", 9, 5, 5},
                                           PickCase{"OneOfOne", 1, 1, 1}, PickCase{"NoneFromAnEmptyList", 3, 0, 0}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Asking for 9 of 5 takes the random path yet fires every entry, so only the order can differ from
// the list. One seed might happen to keep the list order, hence the loop over up to eight, which
// ends at the first changed order.
TEST_F(TriggerTest, NineOfFiveComeInARandomOrder) {
    // Over a few seeds the shuffled order differs from the list order at least once.
    bool reordered = false;
    for (std::uint32_t seed = 1; seed <= 8 && !reordered; ++seed) {
        RandomPicker::Generator().Seed(seed);
        std::vector<std::string> log;
        // Timed triggers from earlier rounds are still in the world, but they have already fired
        // and stay silent. Only the new one writes into this round's log.
        auto* timed = eng::GameObject::Create("timed")->AddComponent<TimeMusicTrigger>();
        for (int i = 0; i < 5; ++i) timed->listTrigger.emplace_back(Recorder("t" + std::to_string(i), log));
        timed->numTriggerRandom = 9;
        auto* battle = eng::GameObject::Create("battle")->AddComponent<LogicTrigger>();
        // timeTrigger is left at its default here, so the test relies on that default lying below
        // the clock's 1.
        TimeMusicTrigger::SetBattleClock(battle, [] { return 1.f; });
        world.Tick();
        ASSERT_EQ(log.size(), 5u);
        // The names run from t0 to t4 with a single digit each, so alphabetical order is the same
        // as list order.
        reordered = !std::is_sorted(log.begin(), log.end());
    }
    EXPECT_TRUE(reordered);
}

// ---------------------------------------------------------------- timed triggers

struct TimedCase {
    const char* name;
    float skipTo;                // < 0: no skip before the song plays
    std::vector<float> times;    // the song's play time on each frame
    int firedOnFrame;            // -1: never
};

class TimedTriggerTest : public TriggerTest, public ::testing::WithParamInterface<TimedCase> {};

// The song must be strictly past the trigger's time. With the time at 30, the frames 29.9 and 30
// do nothing and 30.02 fires, which is frame 2 counted from zero.
TEST_P(TimedTriggerTest, FiresOnceOnTheFirstFramePastItsTime) {
    const TimedCase& c = GetParam();
    std::vector<std::string> log;
    auto* timed = eng::GameObject::Create("timed")->AddComponent<TimeMusicTrigger>();
    timed->timeTrigger = 30.f;
    timed->listTrigger.emplace_back(Recorder("lights", log));
    float songTime = 0.f;
    auto* battle = eng::GameObject::Create("battle")->AddComponent<LogicTrigger>();
    // The clock reads songTime by reference, so each assignment in the loop below sets the time
    // that the next tick sees.
    TimeMusicTrigger::SetBattleClock(battle, [&songTime] { return songTime; });
    // The skip comes before the first tick, while the trigger is already in the scene. Skipping to
    // 40 passes the trigger at 30 by, so it never fires; skipping to 20 leaves it waiting, and it
    // fires at 30.5.
    if (c.skipTo >= 0.f) TimeMusicTrigger::SkipAllInScene(c.skipTo);
    int firedOn = -1;
    for (size_t frame = 0; frame < c.times.size(); ++frame) {
        songTime = c.times[frame];
        world.Tick();
        // Only the first firing frame is kept, but the loop runs on to the last frame. A second
        // firing, for instance after the rewind from 31 to 10 and back, would then show in the
        // log's size.
        if (!log.empty() && firedOn < 0) firedOn = static_cast<int>(frame);
    }
    EXPECT_EQ(firedOn, c.firedOnFrame);
    EXPECT_LE(log.size(), 1u) << "once per scene";
}

INSTANTIATE_TEST_SUITE_P(
    SongClock, TimedTriggerTest,
    ::testing::Values(TimedCase{"FirstFrameAbove", -1.f, {29.9f, 30.f, 30.02f, 30.5f, 31.f}, 2},
                      TimedCase{"NeverAgainAfterARewind", -1.f, {31.f, 10.f, 31.f, 45.f}, 0},
                      TimedCase{"NotBeforeItsTime", -1.f, {0.f, 15.f, 29.99f}, -1},
                      TimedCase{"ASkipPastItPassesItBy", 40.f, {40.f, 41.f, 42.f}, -1},
                      TimedCase{"ASkipShortOfItKeepsIt", 20.f, {20.f, 25.f, 30.5f}, 2}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The clock already reads 50, so only the destroyed battle object can hold the trigger back. Its
// fired flag must stay false too: the trigger is waiting, not used up.
TEST_F(TriggerTest, TimedTriggersWaitWithoutABattle) {
    std::vector<std::string> log;
    auto* timed = eng::GameObject::Create("timed")->AddComponent<TimeMusicTrigger>();
    timed->listTrigger.emplace_back(Recorder("lights", log));
    auto* battle = eng::GameObject::Create("battle")->AddComponent<LogicTrigger>();
    TimeMusicTrigger::SetBattleClock(battle, [] { return 50.f; });
    eng::Object::Destroy(battle->gameObject());
    world.Tick();
    world.Tick();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(timed->fired);
}

// ---------------------------------------------------------------- counters

struct CounterCase {
    const char* name;
    float start, delta;
    // The order matters: when ranges overlap, the first one in the list that holds the count wins.
    std::vector<std::pair<float, float>> ranges;
    int fired;  // index of the range whose trigger fires, -1 none
};

class CounterTest : public TriggerTest, public ::testing::WithParamInterface<CounterCase> {};

// Starting at 4 and adding 1 gives 5, which lies in both {5, 5} and {1, 10}, so index 0 fires.
// Starting at 5 gives 6, which misses the exact range and fires index 1, and 11 lies in neither.
TEST_P(CounterTest, CountingFiresTheFirstRangeThatHoldsTheNewCount) {
    const CounterCase& c = GetParam();
    std::vector<std::string> log;
    auto* counter = eng::GameObject::Create("counter")->AddComponent<GameCounter>();
    counter->currentCount = c.start;
    for (size_t i = 0; i < c.ranges.size(); ++i)
        counter->listEvents.push_back({c.ranges[i].first, c.ranges[i].second, Recorder("r" + std::to_string(i), log)});
    counter->Count(c.delta);
    // The count moves whether or not a range holds the new value.
    EXPECT_FLOAT_EQ(counter->currentCount, c.start + c.delta);
    if (c.fired < 0) {
        EXPECT_TRUE(log.empty());
    } else {
        // Comparing the whole log also proves that no second range fired.
        EXPECT_EQ(log, std::vector<std::string>{"r" + std::to_string(c.fired)});
    }
}

// Both ends of a range belong to it: 9 + 1 reaches the top of {1, 10}, 0 + 1 its bottom, and 2 - 3
// = -1 the top of {-5, -1}. The fractional case uses 4.5 + 0.5 because binary floats hold these
// values exactly, so the sum truly equals 5.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CounterTest,
    ::testing::Values(CounterCase{"ExactBeforeWide", 4.f, 1.f, {{5.f, 5.f}, {1.f, 10.f}}, 0},
                      CounterCase{"WideWhenExactMisses", 5.f, 1.f, {{5.f, 5.f}, {1.f, 10.f}}, 1},
                      CounterCase{"BothEndsCount", 9.f, 1.f, {{1.f, 10.f}}, 0},
                      CounterCase{"LowEndCounts", 0.f, 1.f, {{1.f, 10.f}}, 0},
                      CounterCase{"OutsideEveryRange", 10.f, 1.f, {{5.f, 5.f}, {1.f, 10.f}}, -1},
                      CounterCase{"CountingDown", 2.f, -3.f, {{0.f, 10.f}, {-5.f, -1.f}}, 1},
                      CounterCase{"FractionsLandOnTheEnd", 4.5f, 0.5f, {{5.f, 5.f}}, 0},
                      CounterCase{"NoRanges", 0.f, 1.f, {}, -1}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(TriggerTest, CounterLabelShowsPrefixValuePlusOffsetAndSuffix) {
    auto* counter = eng::GameObject::Create("counter")->AddComponent<GameCounter>();
    counter->counterText = eng::GameObject::Create("label")->AddComponent<eng::Text>();
    counter->prefixCounterText = "Lamps: ";
    counter->afterFixCounterText = " lit";
    // The offset changes only the shown number. A count of 4 reads as 5, with no decimals, and 4.5
    // reads as 5.5.
    counter->offsetCountDisplay = 1.f;
    counter->SetCount(4.f);
    EXPECT_EQ(counter->counterText->text(), "Lamps: 5 lit");
    counter->Count(0.5f);
    EXPECT_EQ(counter->counterText->text(), "Lamps: 5.5 lit");
    counter->counterText = nullptr;
    counter->Count(1.f);  // no label: only the count moves
    // The count is 4 + 0.5 + 1 = 5.5, without the display offset.
    EXPECT_FLOAT_EQ(counter->currentCount, 5.5f);
}

// ---------------------------------------------------------------- beat pulses

TEST_F(TriggerTest, ANewBeatKillsThePreviousPulse) {
    // `twice` pulses on two beats 0.3 s apart, `once` on the second beat only: once the second
    // beat comes, the first pulse must have no say in the scale any more.
    auto make = [](const char* name) {
        auto* tick = eng::GameObject::Create(name)->AddComponent<ImageScaleTick>();
        tick->scale = {2.f, 2.f};
        tick->time = 0.5f;
        return tick;
    };
    ImageScaleTick* twice = make("twice");
    ImageScaleTick* once = make("once");
    world.Tick();  // both start and take their base scale
    twice->Tick(120);
    // These 18 frames make up the 0.3 s between the beats, short of the pulse time of 0.5 s, so
    // the first pulse is still running when the second beat comes.
    world.RunFrames(18);
    EXPECT_GT(twice->transform().localScale().x, 1.2f) << "the first pulse runs";
    twice->Tick(120);
    EXPECT_FLOAT_EQ(twice->transform().localScale().x, 1.f) << "back to the base scale at the beat";
    once->Tick(120);
    // `once` has had a single pulse, begun on the same beat, so it serves as the model for
    // `twice`. If anything of the first pulse were left, the two scales would part on some frame.
    // The 75 frames last well beyond the pulse, so the end of it is compared as well.
    for (int frame = 0; frame < 75; ++frame) {
        world.Tick();
        ASSERT_NEAR(twice->transform().localScale().x, once->transform().localScale().x, 1e-5f) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(twice->transform().localScale().x, 1.f) << "settled at the base";
    EXPECT_FLOAT_EQ(twice->transform().localScale().y, 1.f);
}

// The base scale is first taken on the opening tick and taken again at the moment the object is
// enabled, with no tick in between. The negative y shows that a mirrored picture keeps its sign.
TEST_F(TriggerTest, APulseRetakesItsBaseScaleWhenEnabled) {
    auto* tick = eng::GameObject::Create("tick")->AddComponent<ImageScaleTick>();
    tick->transform().setLocalScale({0.5f, 0.5f, 1.f});
    world.Tick();
    EXPECT_EQ(tick->baseScale, glm::vec2(0.5f, 0.5f));
    tick->gameObject()->SetActive(false);
    tick->transform().setLocalScale({3.f, -3.f, 1.f});
    tick->gameObject()->SetActive(true);
    EXPECT_EQ(tick->baseScale, glm::vec2(3.f, -3.f));
}

// ---------------------------------------------------------------- bound actions and clips

TEST_F(TriggerTest, LogicTriggerRunsEachListAtItsMoment) {
    std::vector<std::string> log;
    eng::GameObject* go = eng::GameObject::Create("logic");
    // The object is inactive while the lists are bound, so the enable list is in place before
    // SetActive(true) runs it.
    go->SetActive(false);
    auto* logic = go->AddComponent<LogicTrigger>();
    auto note = [&log](const char* what) { return [&log, what] { log.push_back(what); }; };
    // The empty action in the middle must be passed over without stopping the ones after it.
    logic->OnTrigger = {note("trigger"), nullptr, note("trigger2")};
    logic->OnStart = {note("start")};
    logic->OnEnableEvent = {note("enable")};
    logic->OnDisableEvent = {note("disable")};
    logic->OnDestroyEvent = {note("destroy")};
    go->SetActive(true);
    // The enable actions run at SetActive(true), the start actions on this first tick.
    world.Tick();
    logic->Trigger();
    go->SetActive(false);
    // The object is already inactive here, so destroying it must not run the disable list a second
    // time.
    eng::Object::Destroy(go);
    world.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"enable", "start", "trigger", "trigger2", "disable", "destroy"}));
}

// The list runs in place: an action may bind a new list while it runs (the rest of the old one
// still runs, the new one is what the next trigger runs), or trigger its own trigger again.
TEST_F(TriggerTest, LogicTriggerListMayBeReboundOrRetriggeredWhileItRuns) {
    std::vector<std::string> log;
    auto* logic = eng::GameObject::Create("logic")->AddComponent<LogicTrigger>();
    auto note = [&log](const char* what) { return [&log, what] { log.push_back(what); }; };
    int depth = 0;
    logic->OnTrigger = {note("first"),
                        [&] {
                            // The counter lets only the outermost run trigger again; without it
                            // the list would call itself without end.
                            if (depth++ == 0) logic->Trigger();  // once more, from inside
                        },
                        [&] { logic->OnTrigger = {note("rebound")}; }, note("last")};
    world.Tick();
    logic->Trigger();
    // The outer run writes "first", then the inner run writes "first" and "last" and binds the new
    // list on its way. The outer run then goes on with the old list and writes the second "last".
    // No "rebound" appears yet, because both runs began before the new list was bound.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "last", "last"}));
    log.clear();
    logic->Trigger();
    logic->Trigger();
    EXPECT_EQ(log, (std::vector<std::string>{"rebound", "rebound"}));
}

TEST_F(TriggerTest, AnimationControllerPlaysTheStateNamedAfterTheClip) {
    eng::Animator* animator = MakeAnimator("dancer", "");
    auto* controller = animator->gameObject()->AddComponent<AnimationController>();
    world.Tick();
    controller->PlayRandomAnimation();  // no clips: nothing
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    controller->PlayAnimation("other");
    EXPECT_EQ(animator->CurrentStateName(), "other");
    controller->animationClips = {"idle", "other"};
    std::set<std::string> seen;
    // With an even pick between two clips, 32 draws leave one of them out only about twice in 2^32
    // runs.
    for (int i = 0; i < 32; ++i) {
        controller->PlayRandomAnimation();
        seen.insert(animator->CurrentStateName());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"idle", "other"}));
}

TEST_F(TriggerTest, ShuffleIsASeededPermutation) {
    const std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    auto shuffled = [&items](std::uint32_t seed) {
        RandomPicker::Generator().Seed(seed);
        std::vector<int> list = items;
        RandomPicker::Shuffle(list);
        return list;
    };
    const std::vector<int> first = shuffled(99);
    EXPECT_EQ(shuffled(99), first) << "the same seed, the same order";
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), items.begin()));
    // This holds for the chosen seed. Another seed could in principle leave the order unchanged,
    // so check this line when changing it.
    EXPECT_NE(first, items);

    // A generator of its own leaves the shared one alone.
    RandomPicker::Generator().Seed(5);
    // The first value of a fresh generator with the same seed. The shared one can still return it
    // afterwards only if shuffling with `own` drew nothing from it.
    const float expected = eng::Random(5).Value();
    eng::Random own(7);
    std::vector<int> list = items;
    RandomPicker::Shuffle(list, &own);
    EXPECT_FLOAT_EQ(RandomPicker::Generator().Value(), expected);
    std::vector<int> empty;
    RandomPicker::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace bb::test
