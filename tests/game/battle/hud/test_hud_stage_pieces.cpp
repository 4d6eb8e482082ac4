// The smaller HUD pieces a stage may carry: the song's time bar, the pose that follows the
// health, and the stage-scripted whole-number health with its range triggers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/HudTestSupport.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "game/battle/hud/bars/HealthBarAnimation.h"
#include "game/battle/hud/bars/PlayerHealth2.h"
#include "game/music/events/DoTrigger.h"
#include "game/battle/hud/bars/MusicTimeBar.h"

namespace bb::test {
namespace {

// ---------------------------------------------------------------- the song's time bar

struct TimeBarCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    float start, end;  // the song's; end 0: the music's length (600 s here)
    float playTime;
    const char* left;
    // The slider's value: time played since the song's start over the length of its span, from 0
    // to 1.
    float share;
    const char* elapsed;
};

// Serves both the parameterized cases and a plain TEST_F. The plain test has no parameter, so it
// must not call GetParam().
class TimeBarTest : public JudgeFixture, public ::testing::WithParamInterface<TimeBarCase> {
protected:
    // Builds the bar with its widgets as children and fills its fields before WireBattlePieces
    // gets the object. The returned pointer is not owned by the test.
    MusicTimeBar* MakeBar() {
        auto* bar = eng::GameObject::Create("TimeBar")->AddComponent<MusicTimeBar>();
        bar->sliderTime = eng::GameObject::Create("Slider", bar->gameObject())->AddComponent<eng::Slider>();
        bar->txtTimeLeft = eng::GameObject::Create("Left", bar->gameObject())->AddComponent<eng::Text>();
        bar->txtTime = eng::GameObject::Create("Time", bar->gameObject())->AddComponent<eng::Text>();
        bar->buttonSkipTime = eng::GameObject::Create("Skip", bar->gameObject())->AddComponent<eng::Button>();
        WireBattlePieces(*battle, *bar->gameObject());
        return bar;
    }
    // Makes a song with this span the current one. Both tests call it before their first Frame(),
    // when the bar first reads the song.
    void Song(float start, float end) {
        auto song = std::make_shared<bb::Song>("timed", "timed", "Timed", "Ava", true, false, true, false);
        song->startTime = start;
        song->endTime = end;
        music->currentSong = song;
    }
};

TEST_P(TimeBarTest, ShowsTheTimeLeftOfTheSongsOwnSpan) {
    const TimeBarCase& c = GetParam();
    Song(c.start, c.end);
    MusicTimeBar* bar = MakeBar();
    clock.time = c.playTime;
    Frame();
    EXPECT_EQ(bar->txtTimeLeft->text(), c.left);
    EXPECT_NEAR(bar->sliderTime->value(), c.share, 1e-5f);
    EXPECT_EQ(bar->txtTime->text(), c.elapsed);
    EXPECT_FALSE(bar->txtTime->gameObject()->activeSelf()) << "a developer's readout";
}

// In Halfway 60.57 s of 120 s have passed, a share of 0.50475. The 59.43 s left round up to 01:00,
// while the elapsed time is cut, not rounded, to 60.5. With end 0 the span runs to 600 s, so 540 s
// leaves 01:00 and a share of 0.9.
INSTANTIATE_TEST_SUITE_P(Songs, TimeBarTest,
                         ::testing::Values(TimeBarCase{"AtTheSongsStart", 5.f, 125.f, 5.f, "02:00", 0.f, "0"},
                                           TimeBarCase{"Halfway", 5.f, 125.f, 65.57f, "01:00", 0.50475f, "60.5"},
                                           TimeBarCase{"PartSecondsRoundUp", 0.f, 125.f, 0.5f, "02:05", 0.004f, "0.5"},
                                           TimeBarCase{"ToTheEndOfTheMusic", 0.f, 0.f, 540.f, "01:00", 0.9f, "540"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(TimeBarTest, StandsStillOutsidePlayAndItsButtonSkipsTheClockOnly) {
    Song(0.f, 100.f);
    MusicTimeBar* bar = MakeBar();
    // Paused before the first frame, so the bar is never updated in play here.
    battle->gameState = GameState::PAUSE;
    clock.time = 30.f;
    Frame();
    // Seen first while paused, it reads the time left where the song stands, then stands still.
    EXPECT_EQ(bar->txtTimeLeft->text(), "01:10");
    clock.time = 45.f;
    Frame();
    EXPECT_EQ(bar->txtTimeLeft->text(), "01:10") << "the bar moved outside play";
    EXPECT_FALSE(bar->buttonSkipTime->gameObject()->activeSelf());
    clock.time = 30.f;

    // The button is hidden, so its handler is called directly. It adds ten seconds to the clock,
    // 30 to 40, even though the battle is still paused.
    bar->OnBtnSkipTimeClick();
    EXPECT_FLOAT_EQ(clock.time, 40.f);
}

// ---------------------------------------------------------------- a pose that follows the health

struct PoseCase {
    const char* name;
    bool onRise, onFall, reverse;
    std::vector<float> sliderValues;  // one per frame
    // Read by the same index as sliderValues, so it must be at least as long.
    std::vector<float> poses;         // the normalized time shown after each
};

class HealthPoseTest : public JudgeFixture, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(HealthPoseTest, PoseFollowsTheIconSliderInTheDirectionsAsked) {
    const PoseCase& c = GetParam();
    // The health gets a slider of the test's own, so the values below are set by hand and do not
    // depend on real health changes.
    health->iconSlider = eng::GameObject::Create("IconSlider")->AddComponent<eng::Slider>();
    eng::GameObject* posed = eng::GameObject::Create("Posed");
    // Four frames at 4 per second make a clip of one second that does not loop, so a normalized
    // time from 0 to 1 names one place in it. The frames share one sprite because only the time is
    // checked.
    auto controller = eng::AnimatorController::FromJson(
        R"({"states": [{"name": "pose", "frames": ["a", "a", "a", "a"], "frameRate": 4, "loop": false}]})", "pose");
    controller->SetSprites({{"a", Face("a")}});
    auto* animator = posed->AddComponent<eng::Animator>();
    animator->SetController(controller);
    auto* pose = posed->AddComponent<HealthBarAnimation>();
    pose->animator = animator;
    pose->animationName = "pose";
    pose->runWhenIncrease = c.onRise;
    pose->runWhenDescrease = c.onFall;
    pose->isReverse = c.reverse;
    WireBattlePieces(*battle, *posed);

    // The slider moves before the frame runs, so each pose checked is the answer to the value just
    // set.
    for (std::size_t i = 0; i < c.sliderValues.size(); ++i) {
        health->iconSlider->setValue(c.sliderValues[i]);
        Frame();
        EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, c.poses[i], 1e-4f) << "frame " << i;
    }
    EXPECT_EQ(animator->speed, 0.f) << "a pose, not a playing animation";
}

// The first value is shown whichever direction is asked; only later changes are filtered. In
// OnlyRises the fall to 0.3 leaves the pose at 0.5, and the rise to 0.7 moves it again. Reversed
// shows one minus the value, so 0.25 gives 0.75.
INSTANTIATE_TEST_SUITE_P(
    Directions, HealthPoseTest,
    ::testing::Values(PoseCase{"BothWays", true, true, false, {0.5f, 0.7f, 0.3f}, {0.5f, 0.7f, 0.3f}},
                      PoseCase{"OnlyRises", true, false, false, {0.5f, 0.3f, 0.7f}, {0.5f, 0.5f, 0.7f}},
                      PoseCase{"OnlyFalls", false, true, false, {0.5f, 0.7f, 0.3f}, {0.5f, 0.5f, 0.3f}},
                      PoseCase{"Reversed", true, true, true, {0.25f, 0.4f}, {0.75f, 0.6f}},
                      PoseCase{"SettlingIsNoFall", true, true, false, {0.5f, 0.49995f}, {0.5f, 0.5f}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// ---------------------------------------------------------------- stage-scripted health

// Counts its firings under a name.
class NamedTrigger : public DoTrigger {
public:
    std::string name;
    // Not owned: points at the fixture's list, which several triggers share, so the order of
    // firing shows across them. Without a list a firing is dropped.
    std::vector<std::string>* fired = nullptr;
    void Trigger() override {
        if (fired) fired->push_back(name);
    }
};

class ScriptedHealthTest : public JudgeFixture {
protected:
    void SetUp() override {
        JudgeFixture::SetUp();
        MakeLevel()->currentSongId = 1;  // a song that can be lost
        life = eng::GameObject::Create("PlayerHealth2")->AddComponent<PlayerHealth2>();
        struct Range {
            const char* name;
            int low, high;
        };
        // Both ends of a range count: health 20 fires "high" and health 0 fires "low". The first
        // three ranges meet without overlapping and "any" spans them, so a health from 0 to 20
        // fires one narrow range and then "any", in the order they are added here.
        for (const Range& r : {Range{"low", 0, 5}, Range{"mid", 6, 15}, Range{"high", 16, 20}, Range{"any", 0, 20}}) {
            auto* trigger = eng::GameObject::Create(r.name)->AddComponent<NamedTrigger>();
            trigger->name = r.name;
            trigger->fired = &fired;
            life->listHealthChangeTrigger.push_back({r.low, r.high, trigger});
        }
        // Wiring fires nothing by itself; the firing for the starting health comes with the first
        // Frame(). Tests that skip that frame therefore see only the firings of their own changes.
        WireBattlePieces(*battle, *life->gameObject());
    }
    PlayerHealth2* life = nullptr;
    std::vector<std::string> fired;
};

TEST_F(ScriptedHealthTest, StartsFullAndFiresEveryRangeThatHoldsTheHealth) {
    Frame();
    EXPECT_EQ(PlayerHealth2::ins.get(), life);
    EXPECT_EQ(fired, (std::vector<std::string>{"high", "any"}));
    // Emptied before each step, so the next check sees only that step's firings.
    fired.clear();
    life->SetHP(12);
    EXPECT_EQ(life->currentHealth, 12);
    EXPECT_EQ(fired, (std::vector<std::string>{"mid", "any"}));
    fired.clear();
    // 12 + 30 would be 42; the health stops at 20, and the triggers go by the stopped value.
    life->Change(30);
    EXPECT_EQ(life->currentHealth, 20) << "never above its maximum";
    EXPECT_EQ(fired, (std::vector<std::string>{"high", "any"}));
}

TEST_F(ScriptedHealthTest, RunningOutLosesTheSong) {
    // Must exist before the change, or the line it logs is not caught.
    eng::LogCapture log;
    // 20 - 25 stops at 0, and "low" fires for that 0. The log keeps the amount asked for, -25, not
    // the 20 really lost. The song is lost within this call, with no frame needed.
    life->Change(-25);
    EXPECT_EQ(life->currentHealth, 0);
    EXPECT_EQ(fired, (std::vector<std::string>{"low", "any"}));
    EXPECT_TRUE(log.Contains("ChangePlayerHealth2 -25"));
    EXPECT_EQ(battle->gameState, GameState::GAME_OVER);
}

TEST_F(ScriptedHealthTest, ChangesOutsidePlayAreIgnoredButARevivalRefills) {
    battle->gameState = GameState::PAUSE;
    life->SetHP(3);
    life->Change(-10);
    EXPECT_EQ(life->currentHealth, 20);
    EXPECT_TRUE(fired.empty());
    battle->gameState = GameState::PLAYING;
    // Back in play the same call works: 4 fires "low" and "any". The list is not cleared
    // afterwards, so the last check also covers the order of the two steps.
    life->SetHP(4);
    battle->gameState = GameState::PAUSE;
    // Unlike SetHP and Change, this works while paused, and it fires the triggers for the refilled
    // health too.
    life->RecoverFull();
    EXPECT_EQ(life->currentHealth, 20);
    EXPECT_EQ(fired, (std::vector<std::string>{"low", "any", "high", "any"}));
}

}  // namespace
}  // namespace bb::test
