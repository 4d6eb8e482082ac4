// Triggers placed by a stage file: what its "triggers" object builds under the stage, how the
// pieces are tied to each other by id, and what bad entries become. Then the battle's time skip
// from the time bar: notes, events and timed triggers of the skipped span are passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/audio/AudioAnalysis.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/base/Log.h"
#include "engine/render/animation/Animator.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/text/Text.h"
#include "game/battle/JudgeFixture.h"
#include "game/battle/hud/bars/MusicTimeBar.h"
#include "game/music/sound/AudioManager2.h"
#include "game/music/triggers/AnimationClipTrigger.h"
#include "game/music/triggers/AnimationController.h"
#include "game/music/triggers/AnimationTrigger.h"
#include "game/music/triggers/GameCounter.h"
#include "game/music/triggers/ImageScaleTick.h"
#include "game/music/triggers/LogicTrigger.h"
#include "game/music/triggers/PlaySoundTrigger.h"
#include "game/music/triggers/RandomPicker.h"
#include "game/music/triggers/SpectrumEffects.h"
#include "game/music/triggers/StageTriggers.h"
#include "game/music/triggers/TimeMusicTrigger.h"
#include "game/screens/SettingController.h"

namespace bb::test {
namespace {

// Parses small stage files written inline, instantiates them into the test world and finds the
// resulting components by type, then moves a fake song clock and ticks the world to see what
// fires. A chain runs from a timed trigger through a logic trigger to a counter, whose count range
// can in turn light an animation trigger, and ids in the file tie those steps together. Bad
// entries go through one parameterised test that expects the stage to load and a warning to be
// logged. The battle clock is static state on TimeMusicTrigger, so both fixtures reset it after a
// test. The last test builds its bar and triggers by hand on the battle fixture and checks a jump
// in time.
constexpr const char* kStage = R"({
  "triggers": {
    "animationTriggers": [
      {"id": "beat", "triggerName": "flash", "onBeat": true,
       "lights": [{"position": [-1, 2], "size": [0.5, 0.5], "color": "#ffee00"},
                  {"position": [1, 2], "size": [0.5, 0.5], "color": "#00eeff", "seconds": 0.2}]},
      {"id": "wide", "triggerName": "glow", "lights": [{"size": [10, 6], "color": "#ffffff80", "seconds": 0.5}]}
    ],
    "logicTriggers": [{"id": "lampOn", "count": [{"counter": "lamps", "by": 1}]}],
    "counters": [{"id": "lamps", "start": 2, "prefix": "Lamps ", "suffix": "!",
                  "events": [{"min": 3, "max": 3, "trigger": "wide"}]}],
    "timeTriggers": [{"time": 4, "triggers": ["lampOn"]}, {"time": 8, "triggers": ["wide", "lampOn"]}],
    "scaleTicks": [{"image": "stages/sample-stage", "scale": [0.5, 0.5], "pulseScale": [0.6, 0.6], "time": 0.1}],
    "spectrum": {"cubes": 12, "position": [-2, -3], "spacing": 0.3, "width": 0.2, "height": 3}
  }
})";

class StageTriggersTest : public StageTest {
protected:
    // Tests install a clock lambda that refers to a local songTime, which is gone once the test
    // body returns. The clock is therefore cleared first, before the base teardown, so nothing
    // later can call into a dead local.
    void TearDown() override {
        TimeMusicTrigger::SetBattleClock(nullptr, nullptr);
        StageTest::TearDown();
    }
    // Parses the text as the stage "maps/triggers" and instantiates it under a fresh "background"
    // object. Gives null when the text does not parse into a stage, so callers assert the result
    // before using it.
    MapData* Build(const std::string& text) {
        auto map = MapData::FromJson(text, "maps/triggers");
        if (!map) return nullptr;
        // Holding the shared pointer keeps the parsed stage alive as long as the fixture, not just
        // until this function returns.
        templates_.push_back(map);
        return map->Instantiate(eng::GameObject::Create("background"));
    }
    template <class T> std::vector<T*> All() { return eng::FindObjectsOfType<T>(true); }

private:
    std::vector<std::shared_ptr<MapData>> templates_;
};

// Follows one chain with numbers: the counter starts at 2, the trigger at 4 s adds 1, and 3 falls
// in the event's range 3..3, which fires "wide". The trigger at 8 s adds 1 again, and 4 is out of
// that range.
TEST_F(StageTriggersTest, AStageFileBuildsItsTriggersTiedByTheirIds) {
    // Set explicitly, so the light checks below do not depend on whatever value the setting had
    // before.
    SettingController::setFlashLightEnable(true);
    // The capture has to exist before Build, because the warnings it looks for are logged while
    // the stage is read and built.
    eng::LogCapture log;
    MapData* stage = Build(kStage);
    ASSERT_TRUE(stage);
    EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "triggers")) << "a clean file reads clean";

    std::vector<AnimationTrigger*> animations = All<AnimationTrigger>();
    ASSERT_EQ(animations.size(), 2u);
    // The search promises no order, so the beat trigger is picked by its triggerName and the other
    // one of the pair is taken as "wide".
    AnimationTrigger* beat = animations[0]->triggerName == "flash" ? animations[0] : animations[1];
    AnimationTrigger* wide = beat == animations[0] ? animations[1] : animations[0];
    // The onBeat key decides the class: with it the entry becomes an AnimationTick, which is also
    // an AnimationTrigger, and without it a plain AnimationTrigger.
    EXPECT_TRUE(dynamic_cast<AnimationTick*>(beat)) << "onBeat: a beat listener";
    EXPECT_FALSE(dynamic_cast<AnimationTick*>(wide));
    ASSERT_EQ(beat->animators.size(), 2u);
    ASSERT_EQ(wide->animators.size(), 1u);

    // The beat lights and the pulse follow the stage's beat clock.
    auto listed = [stage](eng::GameObject* go) {
        // listTick holds handles, not raw pointers, so each one is unwrapped with get() before it
        // is compared.
        return std::any_of(stage->listTick.begin(), stage->listTick.end(), [go](const auto& r) { return r.get() == go; });
    };
    EXPECT_TRUE(listed(beat->gameObject()));
    EXPECT_FALSE(listed(wide->gameObject()));
    ASSERT_EQ(All<ImageScaleTick>().size(), 1u);
    EXPECT_TRUE(listed(All<ImageScaleTick>()[0]->gameObject()));
    // The component's scale field takes the file's pulseScale of 0.6, not the picture's own scale
    // of 0.5.
    EXPECT_EQ(All<ImageScaleTick>()[0]->scale, glm::vec2(0.6f, 0.6f));

    // A light is dark until its trigger fires, lit for its seconds, then dark again.
    eng::Animator* light = wide->animators[0].get();
    world.Tick();
    EXPECT_EQ(light->CurrentStateName(), "dark");

    ASSERT_EQ(All<GameCounter>().size(), 1u);
    GameCounter* counter = All<GameCounter>()[0];
    ASSERT_TRUE(counter->counterText);
    // The label is prefix, count and suffix joined. The count is a float, yet a whole number shows
    // without decimals: 2 gives "Lamps 2!".
    EXPECT_EQ(counter->counterText->text(), "Lamps 2!");

    ASSERT_EQ(All<TimeMusicTrigger>().size(), 2u);
    float songTime = 0.f;
    // The lambda reads songTime by reference, so assigning the local is enough to move the clock
    // for the ticks that follow.
    TimeMusicTrigger::SetBattleClock(stage, [&songTime] { return songTime; });
    songTime = 4.5f;  // the first timed trigger counts a lamp: 3 lights the wide glow
    world.Tick();
    EXPECT_EQ(counter->counterText->text(), "Lamps 3!");
    // The count's text is checked after the first tick, while the light's state is read one tick
    // later, to give its animator an update after the trigger.
    world.Tick();
    EXPECT_EQ(light->CurrentStateName(), "lit");
    // These frames have to outlast the light's 0.5 s. At sixty frames a second, 40 frames are
    // about 0.67 s.
    world.RunFrames(40);
    EXPECT_EQ(light->CurrentStateName(), "dark") << "after its half second";
    songTime = 8.5f;  // the second glows and counts to 4, outside the range
    world.Tick();
    // The event's max of 3 limits when the event fires, not the count itself, which goes on to 4.
    EXPECT_EQ(counter->currentCount, 4.f);

    ASSERT_EQ(All<SpectrumEffects>().size(), 1u);
    SpectrumEffects* spectrum = All<SpectrumEffects>()[0];
    EXPECT_EQ(spectrum->cubeList.size(), 12u);
    // Cubes are spaced in local coordinates from zero, so the spectrum's own position of -2 does
    // not enter: the twelfth cube, index 11, sits at 11 * 0.3 = 3.3.
    EXPECT_FLOAT_EQ(spectrum->cubeList[11]->transform().localPosition().x, 0.3f * 11.f);
    EXPECT_EQ(All<eng::AudioAnalysis>().size(), 1u) << "the effect brings the scene's analysis";
}

struct BadCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold no
    // spaces or punctuation.
    const char* name;
    const char* triggers;  // the "triggers" value
    const char* warning;   // a fragment of the line it logs
};

// Takes Build and the clock reset from the stage fixture and adds the parameter interface, so each
// BadCase runs as a separate test with a fresh fixture.
class BadTriggersTest : public StageTriggersTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTriggersTest, BadEntriesAreLeftOutWithAWarning) {
    const BadCase& c = GetParam();
    eng::LogCapture log;
    // The case's text is spliced in as the raw value of "triggers", so a case can give the wrong
    // type altogether: "[1, 2]" makes {"triggers": [1, 2]}.
    MapData* stage = Build(std::string(R"({"triggers": )") + c.triggers + "}");
    ASSERT_TRUE(stage) << "the stage still loads";
    // A fragment is matched, not the whole line, so the rest of the message can change without
    // breaking the case.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.warning)) << c.warning;
}

// Each entry is kept valid apart from the one fault it names, so its warning comes from that
// fault. The last case, for instance, needs a good controller with the clip "wave" before asking
// it for "spin"; otherwise the unknown-controller warning would come instead.
INSTANTIATE_TEST_SUITE_P(
    Files, BadTriggersTest,
    ::testing::Values(
        BadCase{"NotAnObject", "[1, 2]", "triggers :: not an object"},
        BadCase{"NoTriggerName", R"({"animationTriggers": [{"id": "x"}]})", "needs a \"triggerName\""},
        BadCase{"UnknownTriggerId", R"({"timeTriggers": [{"time": 1, "triggers": ["ghost"]}]})",
                "no trigger named :: ghost"},
        BadCase{"UnknownCounter", R"({"logicTriggers": [{"id": "a", "count": [{"counter": "ghost"}]}]})",
                "no counter named :: ghost"},
        BadCase{"TimeOutOfRange", R"({"timeTriggers": [{"time": -5}]})", "time must be"},
        BadCase{"MissingPicture", R"({"scaleTicks": [{"image": "stages/none"}]})", "picture not found"},
        BadCase{"NotAColour", R"({"spectrum": {"color": "blue-ish"}})", "not a colour"},
        BadCase{"ListNotAList", R"({"counters": {"id": "a"}})", "triggers.counters :: not a list"},
        BadCase{"PieceWithoutAnimator", R"({"clipTriggers": [{"id": "a", "pieces": [{"image": "stages/sample-stage"}]}]})",
                "needs an \"animator\""},
        BadCase{"PieceAnimatorMissing", R"({"clipTriggers": [{"id": "a", "pieces": [{"animator": "anims/none"}]}]})",
                "animator not found :: anims/none"},
        BadCase{"ClipTriggerWithoutPieces", R"({"clipTriggers": [{"id": "a"}]})", "no piece to play"},
        BadCase{"SoundMissing", R"({"soundTriggers": [{"id": "a", "sounds": ["MusicData/none"]}]})",
                "sound not found :: MusicData/none"},
        BadCase{"SoundTriggerWithoutSounds", R"({"soundTriggers": [{"id": "a"}]})", "no sound to play"},
        BadCase{"ControllerClipUnknown",
                R"({"animationControllers": [{"id": "d", "animator": "anims/sample-dancer", "clips": ["ghost"]}]})",
                "no clip named :: ghost"},
        BadCase{"PlayWithoutController", R"({"logicTriggers": [{"id": "a", "play": [{"clip": "wave"}]}]})",
                "needs a \"controller\""},
        BadCase{"PlayUnknownController", R"({"logicTriggers": [{"id": "a", "play": [{"controller": "ghost"}]}]})",
                "no animation controller named :: ghost"},
        BadCase{"PlayClipTheControllerLacks",
                R"({"animationControllers": [{"id": "d", "animator": "anims/sample-dancer", "clips": ["wave"]}],
                    "logicTriggers": [{"id": "a", "play": [{"controller": "d", "clip": "spin"}]}]})",
                "animation controller d has no clip :: spin"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Clip, sound and controller entries: what a timed trigger plays through each.
TEST_F(StageTriggersTest, ClipSoundAndControllerEntriesPlayWhenTheirTriggerFires) {
    // A fixed seed makes the random pick repeatable. The check further down counts the signs that
    // restarted and does not care which one it was.
    RandomPicker::Generator().Seed(7);
    eng::LogCapture log;
    // The name "spin" is used twice on purpose of the format: as a logic trigger's id, which the
    // timed trigger names, and as a clip of the controller, which the logic trigger plays. The two
    // do not clash.
    MapData* stage = Build(R"({"triggers": {
      "clipTriggers": [{"id": "hop", "random": 1, "pieces": [
          {"image": "stages/sample-stage", "animator": "anims/sample-cheer", "position": [-1, 0]},
          {"image": "stages/sample-stage", "animator": "anims/sample-cheer", "position": [1, 0], "scale": [-0.5, 0.5]}]}],
      "soundTriggers": [{"id": "ding", "sounds": ["MusicData/sample-intro", "MusicData/sample-outro"]}],
      "animationControllers": [{"id": "dancer", "image": "stages/sample-stage", "animator": "anims/sample-dancer",
                                "clips": ["wave", "spin"]}],
      "logicTriggers": [{"id": "spin", "play": [{"controller": "dancer", "clip": "spin"}]}],
      "timeTriggers": [{"time": 2, "triggers": ["ding", "hop", "spin"]}]
    }})");
    ASSERT_TRUE(stage);
    EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "")) << "a clean file reads clean";

    ASSERT_EQ(All<AnimationClipTrigger>().size(), 1u);
    AnimationClipTrigger* hop = All<AnimationClipTrigger>()[0];
    ASSERT_EQ(hop->animations.size(), 2u);
    // A negative x in the file is kept, which mirrors the sign. The file gives two numbers, so z
    // is filled in as 1.
    EXPECT_EQ(hop->animations[1]->transform().localScale(), glm::vec3(-0.5f, 0.5f, 1.f));
    ASSERT_EQ(All<PlaySoundTrigger>().size(), 1u);
    // A copy of the list, kept so that the same clips can be looked up in the mixer after the
    // trigger has fired.
    const auto clips = All<PlaySoundTrigger>()[0]->listAudioClip;
    ASSERT_EQ(clips.size(), 2u);
    ASSERT_EQ(All<AnimationController>().size(), 1u);
    AnimationController* dancer = All<AnimationController>()[0];
    EXPECT_EQ(dancer->animationClips, (std::vector<std::string>{"wave", "spin"}));
    eng::Animator* dancing = dancer->GetComponent<eng::Animator>();
    ASSERT_TRUE(dancing);
    // The cheer is half a second long: both signs have played it through.
    world.RunFrames(60);
    EXPECT_EQ(dancing->CurrentStateName(), "idle");
    // Normalized time counts play-throughs, so 1 or more means the clip has reached its end. This
    // is the baseline for spotting a restart below.
    for (const auto& sign : hop->animations) EXPECT_GE(sign->GetCurrentStateInfo().normalizedTime, 1.f);

    float songTime = 0.f;
    TimeMusicTrigger::SetBattleClock(stage, [&songTime] { return songTime; });
    // Past the entry's 2 s, so the next tick fires its three ids together: the sounds, the signs
    // and the dancer.
    songTime = 2.5f;
    world.Tick();
    EXPECT_EQ(dancing->CurrentStateName(), "spin");
    int restarted = 0;
    // Both signs stood at 1 or more before the trigger, so a value under 1 now can only be a clip
    // that started again. With "random": 1 exactly one of the two should.
    for (const auto& sign : hop->animations) restarted += sign->GetCurrentStateInfo().normalizedTime < 1.f ? 1 : 0;
    EXPECT_EQ(restarted, 1) << "one sign of the two, at random";
    // Both sounds, once each, through the sound service.
    ASSERT_TRUE(AudioManager2::Instance());
    // Exactly one play per clip rules out both a sound that was left out and one that was started
    // twice.
    for (const auto& clip : clips) EXPECT_EQ(eng::AudioMixer::Of(world).oneShotCount(*clip), 1u) << clip->name();
}

TEST_F(StageTriggersTest, SpectrumCubesAreBoundedByTheBands) {
    Build(R"({"triggers": {"spectrum": {"cubes": 500}}})");
    ASSERT_EQ(All<SpectrumEffects>().size(), 1u);
    // Compared with the constant itself, so the test follows kBands if it changes. The 12 cubes of
    // the earlier stage file stay 12, so the bound is a cap, not a fixed size.
    EXPECT_EQ(All<SpectrumEffects>()[0]->cubeList.size(), static_cast<size_t>(eng::AudioAnalysis::kBands));
}

// An unknown id drops out of the trigger's list, but the timed trigger itself is still created.
TEST_F(StageTriggersTest, ATimedTriggerThatNamesNothingStaysEmpty) {
    Build(R"({"triggers": {"timeTriggers": [{"time": 1, "triggers": ["ghost"]}]}})");
    ASSERT_EQ(All<TimeMusicTrigger>().size(), 1u);
    EXPECT_TRUE(All<TimeMusicTrigger>()[0]->listTrigger.empty());
}

// ---------------------------------------------------------------- the time bar's skip

class TimeBarSkipTest : public JudgeFixture {
protected:
    // The clock lambda here captures the fixture itself to read clock.time, so it is removed while
    // the fixture is still whole.
    void TearDown() override {
        TimeMusicTrigger::SetBattleClock(nullptr, nullptr);
        JudgeFixture::TearDown();
    }
};

TEST_F(TimeBarSkipTest, TheSkipGoesThroughTheBattleAndPassesOverWhatItSkips) {
    auto song = std::make_shared<bb::Song>("timed", "timed", "Timed", "Ava", true, false, true, false);
    // Well past the times used below (20, 30 and 46 s), so the skip is not cut short by the song's
    // end.
    song->endTime = 100.f;
    music->currentSong = song;
    auto* bar = eng::GameObject::Create("TimeBar")->AddComponent<MusicTimeBar>();
    bar->sliderTime = eng::GameObject::Create("Slider", bar->gameObject())->AddComponent<eng::Slider>();
    bar->txtTimeLeft = eng::GameObject::Create("Left", bar->gameObject())->AddComponent<eng::Text>();
    bar->buttonSkipTime = eng::GameObject::Create("Skip", bar->gameObject())->AddComponent<eng::Button>();
    // Called once the bar has its slider, text and button, so the bar goes into the battle
    // complete.
    WireBattlePieces(*battle, *bar->gameObject());

    std::vector<std::string> fired;
    // Makes a trigger due at the given time whose single logic trigger writes its name into the
    // fired list, so the list shows what ran and in what order.
    auto timed = [&fired](float at, const std::string& name) {
        auto* trigger = eng::GameObject::Create("Timed-" + name)->AddComponent<TimeMusicTrigger>();
        trigger->timeTrigger = at;
        auto* logic = eng::GameObject::Create("Logic-" + name)->AddComponent<LogicTrigger>();
        // The name is captured by value because the parameter ends with this call, while the list
        // is shared by reference and outlives the ticks.
        logic->OnTrigger.push_back([&fired, name] { fired.push_back(name); });
        trigger->listTrigger.emplace_back(logic);
        return trigger;
    };
    // 25 s lies inside the skipped span of 20 to 30 s; the other trigger, at 45 s, lies beyond it.
    TimeMusicTrigger* skipped = timed(25.f, "skipped");
    timed(45.f, "after");
    TimeMusicTrigger::SetBattleClock(battle, [this] { return clock.time; });

    clock.time = 20.f;
    // One frame at 20 s, before either trigger is due, so the jump starts from a battle that has
    // already run at that time.
    Frame();
    // Notes of the span: left on the highway past the tap line, each would be a miss.
    for (int lane = 0; lane < 4; ++lane) ASSERT_TRUE(Spawn(lane, -3.f));
    bar->OnBtnSkipTimeClick();
    // The skip is ten seconds: 20 becomes 30.
    EXPECT_FLOAT_EQ(clock.time, 30.f);
    // Several frames, so that a note left behind on the highway would have time to be counted as a
    // miss.
    Frame(5);
    EXPECT_EQ(battle->missCount, 0) << "no burst of misses";
    // This flag and the local list say different things: the flag marks the trigger as spent, and
    // the list, still empty, shows that its action did not run.
    EXPECT_TRUE(skipped->fired) << "passed over";
    EXPECT_TRUE(fired.empty()) << "a skipped trigger never fires";
    clock.time = 46.f;
    Frame();
    // The whole list is compared, so this also proves that the skipped trigger does not come in
    // late.
    EXPECT_EQ(fired, std::vector<std::string>{"after"}) << "the ones after the skip still fire";
}

}  // namespace
}  // namespace bb::test
