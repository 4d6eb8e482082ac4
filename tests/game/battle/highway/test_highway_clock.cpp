// The highway stands where the song clock says, whatever the frame loop does: a device that
// runs fast or slow, a long frame, a pause, a revival's rewind or a speed change never carries
// the notes away from the music, and a player who presses on the music's time hits everything
// PERFECT.
#include "game/battle/BattleTestSupport.h"

#include <map>
#include <set>

namespace bb::test {
namespace {

// A song clock that runs by itself, as an audio device does: each frame it moves on by the
// frame's time times its rate while playing.
class RunningClock final : public ISongClockSource {
public:
    double rate = 1.0;
    double time = 0.0;
    float length = 0.f;
    bool playing = false;

    float GetTime() const override { return static_cast<float>(time); }
    float GetLength() const override { return length; }
    bool IsPlaying() const override { return playing; }
    void Play() override { playing = true; }
    void Pause() override { playing = false; }
    void ChangeTime(float seconds) override { time = seconds; }
    void LoadSongAudio(const SongPtr&, const MapData*) override { loadPending_ = true; }
    void LoadSongAudio(const SongPtr&, std::shared_ptr<eng::AudioClip>) override { loadPending_ = true; }

    // The device's share of a frame of `seconds`, before the frame runs.
    void Advance(double seconds) {
        if (loadPending_) {
            loadPending_ = false;
            onLoadMusicCompleted.Invoke();
        }
        if (playing) time += seconds * rate;
    }

private:
    bool loadPending_ = false;
};

enum class Upset { None, Hitch, Pause, Revival, SpeedChange };

struct ClockCase {
    const char* name;
    double rate;
    Upset upset;
};

class HighwayClockTest : public BattleTest, public ::testing::WithParamInterface<ClockCase> {
protected:
    void Frame(double seconds) {
        clock->Advance(seconds);
        PressOnTheMusic(seconds);
        TickBy(seconds);
        CheckPlaces();
    }

    // The bot: a lane goes down in the frame whose song time is nearest to a note's line time
    // and comes up in the next one.
    void PressOnTheMusic(double seconds) {
        for (int lane = 0; lane < 4; ++lane)
            if (down_[lane]) {
                eng::Input::InjectTouch(lane, eng::TouchPhase::Ended, LanePoint(lane));
                down_[lane] = false;
            }
        if (!battle->isPlaying() || !clock->playing) return;
        const double now = clock->time;
        for (BoxBase* note : LiveNotes()) {
            if (note->isOpponent || !note->IsMustTouch() || note->isTouched || pressed_.count(note->boxID)) continue;
            if (LineTime(note->noteStartTime) > now + seconds / 2.0) continue;
            eng::Input::InjectTouch(note->lane, eng::TouchPhase::Began, LanePoint(note->lane));
            down_[note->lane] = true;
            pressed_.insert(note->boxID);
        }
    }

    // Every live note is (note time - song time) x speed above the perfect line, to a
    // millisecond of song time, in every frame the music plays.
    void CheckPlaces() {
        if (!battle->isPlaying() || !clock->playing) return;
        const float line = battle->tTapArea->transform().position().y;
        const float speed = battle->boxSpeed;
        for (BoxBase* note : LiveNotes()) {
            const double expected = line + (LineTime(note->noteStartTime) - clock->time) * speed;
            const double errorMs = std::fabs(note->GetHeight() - expected) / speed * 1000.0;
            worstErrorMs_ = std::max(worstErrorMs_, errorMs);
            ++checked_;
        }
    }

    RunningClock* clock = nullptr;
    std::set<int> pressed_;
    bool down_[4] = {false, false, false, false};
    double worstErrorMs_ = 0.0;
    long checked_ = 0;
};

TEST_P(HighwayClockTest, NotesStandWhereTheMusicSaysAndOnTimePressesArePerfect) {
    const ClockCase& c = GetParam();
    StartSong("battle-dense");
    auto owned = std::make_unique<RunningClock>();
    clock = owned.get();
    clock->rate = c.rate;
    clock->length = 11.f;
    battle->musicController->SetMusicPlayer(std::move(owned));

    // Just after a note has met the line, so that no note is due within the upset.
    const double upsetAt = LineTime(4.0f) + 0.05;
    bool upset = false;
    int frames = 0;
    while (battle->gameState != GameState::PRE_GAME_OVER && frames++ < 5000) {
        if (!upset && clock->playing && clock->time >= upsetAt) {
            upset = true;
            switch (c.upset) {
                case Upset::None: break;
                case Upset::Hitch: Frame(0.25); break;
                case Upset::Pause:
                    battle->PauseGame();
                    for (int i = 0; i < 40; ++i) Frame(kFrame);
                    EXPECT_NEAR(clock->time, upsetAt, 0.05) << "the music stands still while paused";
                    battle->ResumeGame();
                    break;
                case Upset::Revival:
                    battle->PreGameOver();
                    ASSERT_EQ(battle->gameState, GameState::GAME_OVER);
                    // The offer closes as the player takes the revival; open, it would keep the touches.
                    battle->gameUI->gReplayScreen->SetActive(false);
                    battle->Revival(false);
                    EXPECT_LT(clock->time, upsetAt - 1.0) << "the revival rewinds the music";
                    break;
                case Upset::SpeedChange: battle->ChangeSpeed(battle->boxSpeed * 1.5f); break;
            }
        }
        Frame(kFrame);
    }
    ASSERT_EQ(battle->gameState, GameState::PRE_GAME_OVER) << "the song plays to its end";
    EXPECT_TRUE(upset);
    EXPECT_GT(checked_, 500);
    EXPECT_LE(worstErrorMs_, 1.0);
    EXPECT_EQ(battle->perfectCount, 16);
    EXPECT_EQ(battle->goodCount + battle->coolCount + battle->badCount, 0);
    EXPECT_EQ(battle->missCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, HighwayClockTest,
    ::testing::Values(ClockCase{"OnePercentFast", 1.01, Upset::None}, ClockCase{"OnePercentSlow", 0.99, Upset::None},
                      ClockCase{"AQuarterSecondFrame", 1.0, Upset::Hitch},
                      ClockCase{"FastThenPausedAndResumed", 1.01, Upset::Pause},
                      ClockCase{"FastThenARevivalRewind", 1.01, Upset::Revival},
                      ClockCase{"SpeedChangeInMidSong", 1.0, Upset::SpeedChange}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace bb::test
