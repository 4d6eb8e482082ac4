// Counting on the HUD: the count-down before play (its steps and their effects), the real-time
// count-down label that keeps going while the game stands still, and the best-score label.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/battle/HudTestSupport.h"
#include "engine/audio/AudioTestFiles.h"
#include "game/battle/hud/labels/HighScore.h"
#include "game/battle/hud/labels/TimeCountDown.h"
#include "game/state/scene/GameStatic.h"

namespace bb::test {
namespace {

// ---------------------------------------------------------------- before play

class CountDownTest : public HudBattleTest {
protected:
    // The text of the count-down step on show, "" for none.
    std::string ShownStep() {
        // Null entries are passed over, and so is an active step that has no text. The first
        // active step with a label decides the answer.
        for (const auto& step : Hud().listCountDown)
            if (step && step->activeSelf())
                if (auto* label = step->GetComponentInChildren<eng::Text>()) return label->text();
        return "";
    }
};

TEST_F(CountDownTest, ThreeTwoOneGoComeHalfASecondApartWithTheirEffects) {
    std::vector<std::string> heard;
    std::vector<long long> frames;
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "intro" + std::to_string(i);
        // The clip builder doubles as a probe: it runs when the sound is asked for and notes which
        // step is on show and in which frame. It has to be registered before the song starts. The
        // name is captured by value because it ends with the loop pass, while both lists outlive
        // the song's ticks.
        eng::Resources::RegisterBuiltIn<eng::AudioClip>("Audio/" + name, [this, name, &heard, &frames] {
            heard.push_back(name + " " + ShownStep());
            frames.push_back(eng::Time::frameCount());
            return eng::test::ConstantClip(480, 0.f, name);
        });
    }
    StartSong("battle-dense");
    // Waiting for the first step separately keeps the frames before the count-down out of the 400
    // allowed for the five effects.
    ASSERT_TRUE(TickUntil([this] { return Hud().countDownShown > 0; }));
    ASSERT_TRUE(TickUntil([&heard] { return heard.size() >= 5; }, 400));
    Tick();

    // The last entry ends in a space because ShownStep returned an empty text: the fifth effect
    // comes when no step is on show any more.
    const std::vector<std::string> expected{"intro1 3", "intro2 2", "intro3 1", "intro4 Go!", "intro5 "};
    EXPECT_EQ(heard, expected);
    // A frame is a sixtieth of a second, so half a second is 30 frames, with one frame of play
    // either way.
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_NEAR(frames[i] - frames[i - 1], 30, 1) << "step " << i;
    EXPECT_FALSE(Hud().gStartGameCountDown->activeSelf()) << "gone with the last effect";
}

TEST_F(CountDownTest, APausedCountDownStartsAgainFromThree) {
    StartSong("battle-dense");
    // Pausing on the second step matters: a count-down that went on where it stopped would show 2
    // again, which a pause during 3 could not tell from a fresh start.
    ASSERT_TRUE(TickUntil([this] { return ShownStep() == "2"; }));
    Key(SDLK_ESCAPE);
    EXPECT_EQ(battle->gameState, GameState::PAUSE) << "Escape pauses a count-down too";
    EXPECT_FALSE(Hud().gStartGameCountDown->activeSelf());
    Key(SDLK_RETURN);
    // Waits for whichever step comes up first and compares afterwards. Waiting for "3" itself
    // would let a wrong first step slip by unnoticed.
    ASSERT_TRUE(TickUntil([this] { return !ShownStep().empty(); }, 60));
    EXPECT_EQ(ShownStep(), "3") << "no step left over from the count-down the pause cut short";
}

// ---------------------------------------------------------------- on the real-time clock

struct StandStillCase {
    const char* name;
    // Brings the game to a halt once the music has started. The battle is passed in for ways that
    // need it; the time-scale case ignores it.
    std::function<void(GameController&)> stop;
    // What must not change while the count-down runs.
    std::function<std::string(GameController&)> still;
};

class RealTimeCountDownTest : public HudBattleTest, public ::testing::WithParamInterface<StandStillCase> {};

TEST_P(RealTimeCountDownTest, CountsThreeSecondsOfRealTimeWhileTheGameStandsStill) {
    StartSong("battle-dense");
    RunToMusicStart();
    GetParam().stop(*battle);
    // Taken after the stop, so the comparison at the end covers just the stretch in which nothing
    // may move.
    const std::string before = GetParam().still(*battle);

    eng::GameObject* holder = eng::GameObject::Create("CountDown");
    auto* label = holder->AddComponent<eng::Text>();
    // The label is not handed over anywhere: the count-down writes to the text on its own object.
    auto* countDown = holder->AddComponent<TimeCountDown>();
    countDown->prefixTxt = "Next in ";
    countDown->endTxt = "s";
    std::vector<std::string> labels;
    std::vector<int> ticks;
    std::vector<bool> finishes;
    // Stays -1 if the finish callback does not come within 400 frames, which then fails the lower
    // bound below.
    int finishedAfter = -1;
    countDown->StartRun(3, [&finishes](bool done) { finishes.push_back(done); }, [&ticks](int s) { ticks.push_back(s); });
    for (int frame = 0; frame < 400 && finishes.empty(); ++frame) {
        // Keeps a text only when it differs from the last one. It is read before the tick, so the
        // first entry is what StartRun itself wrote, and "Next in 0s" can be listed only because
        // the finish comes in a later frame than that text.
        if (labels.empty() || labels.back() != label->text()) labels.push_back(label->text());
        Tick();
        if (!finishes.empty()) finishedAfter = frame + 1;
    }

    EXPECT_EQ(labels, (std::vector<std::string>{"Next in 3s", "Next in 2s", "Next in 1s", "Next in 0s"}));
    // The starting 3 is not reported: the tick callback gets the seconds left after each step
    // down, ending with 0.
    EXPECT_EQ(ticks, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(finishes, std::vector<bool>{true});
    // Three seconds at 60 frames each are 180 frames; the upper bound leaves five more for the
    // start and the finish.
    EXPECT_GE(finishedAfter, 180);
    EXPECT_LE(finishedAfter, 185) << "about three seconds after the start";
    EXPECT_FALSE(countDown->isRunning());
    EXPECT_EQ(GetParam().still(*battle), before) << "the game stood still all along";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RealTimeCountDownTest,
    ::testing::Values(
        StandStillCase{"BattlePaused", [](GameController& b) { b.PauseGame(); },
                       [](GameController& b) {
                           // State and song position together: leaving the pause or a moving song
                           // would each change the text.
                           return std::to_string(static_cast<int>(b.gameState)) + " at " +
                                  std::to_string(b.musicController->GetCurrentTimePlay());
                       }},
        StandStillCase{"TimeScaleZero", [](GameController&) { eng::Time::setTimeScale(0.f); },
                       [](GameController&) { return std::to_string(eng::Time::time()); }}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(HudBattleTest, CountDownInTheDurationFormatAndOneRestartedFromItsEnd) {
    StartSong("battle-dense");
    eng::GameObject* holder = eng::GameObject::Create("CountDown");
    auto* label = holder->AddComponent<eng::Text>();
    auto* countDown = holder->AddComponent<TimeCountDown>();
    countDown->isTimeFormat = true;
    countDown->time = 65.5f;
    Tick();  // starting with a time counts down its whole seconds
    // The half second is dropped, 65 is 60 + 5, and both parts are written. Below a minute the
    // minutes are left out, as in the "5sec" at the end of this test.
    EXPECT_EQ(label->text(), "1m 5sec");
    EXPECT_EQ(countDown->GetTime(), 65);

    int runs = 0;
    // The callback refers to itself, so it needs a named std::function that outlives both runs.
    // The first finish starts a second run; the second finish finds runs at 2 and ends the chain.
    std::function<void(bool)> again = [&](bool) {
        if (++runs < 2) countDown->StartRun(1, again);
    };
    countDown->StartRun(1, again);
    // Two runs of one second take about 120 frames. The 80 or so left over would reveal a third
    // finish, or the earlier count from 65 still going.
    Tick(200);
    EXPECT_EQ(runs, 2) << "a finish callback may start the next run";
    EXPECT_FALSE(countDown->isRunning());
    countDown->StartRun(5);
    countDown->Stop();
    // 400 frames are well past the 300 that five seconds take, so a count-down still running would
    // have left "5sec" long before.
    Tick(400);
    EXPECT_EQ(label->text(), "5sec") << "a stopped count-down stands";
}

// ---------------------------------------------------------------- best score

struct HighScoreCase {
    const char* name;
    int stored;  // 0: never played
    bool childLabel;
    bool shown;
    const char* text;
};

class HighScoreTest : public JudgeFixture, public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(HighScoreTest, ShowsTheStoredBestOnlyOnceThereIsOne) {
    const HighScoreCase& c = GetParam();
    // With 0 nothing is saved at all, so that case tests a song without an entry, not one with a
    // stored zero.
    if (c.stored > 0) GameStatic::saveHighScore("song-a", c.stored);
    eng::GameObject* holder = eng::GameObject::Create("HighScore");
    eng::Text* label = c.childLabel ? eng::GameObject::Create("Label", holder)->AddComponent<eng::Text>()
                                    : holder->AddComponent<eng::Text>();
    auto* best = holder->AddComponent<HighScore>();
    // The id is set after the component is added but before the first frame, which is early enough
    // for the score to be looked up by it.
    best->id = "song-a";
    Frame();
    // The whole holder is switched off, not just the label, and the text is still written: the
    // case without a score reads "Highscore: 0" while hidden.
    EXPECT_EQ(holder->activeSelf(), c.shown);
    EXPECT_EQ(label->text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, HighScoreTest,
    ::testing::Values(HighScoreCase{"NeverPlayed", 0, true, false, "Highscore: 0"},
                      HighScoreCase{"Played", 1234567, true, true, "Highscore: 1,234,567"},
                      HighScoreCase{"OwnLabel", 980, false, true, "Highscore: 980"}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace bb::test
