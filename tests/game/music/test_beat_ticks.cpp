// Beat ticks: the song clock's beat on the music clock at a table of tempos and offsets, its
// scene-clock mode before and after the music, and the free-running beat clock of the menus.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/music/playback/BPMTick.h"
#include "game/music/playback/ITickable.h"
#include "game/music/playback/MusicController.h"
#include "game/state/common/AppConstants.h"
#include "test_clock_fakes.h"

namespace bb {
namespace {

using test::FakeClock;

class TickCounter : public eng::Component, public ITickable {
public:
    std::vector<int> ticks;
    void Tick(int bpm) override { ticks.push_back(bpm); }
};

class SongBeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = eng::GameObject::Create("music")->AddComponent<MusicController>();
        controller->SetMusicPlayer(&clock);
        controller->onBPMTick += [this](int) { fired.push_back(clock.time); };
    }
    void TearDown() override { AppConstants::ResetToDefaults(); }

    // One frame at each music time (the scene clock runs on at 60 Hz meanwhile).
    void PlayAt(const std::vector<float>& times) {
        for (float t : times) {
            clock.time = t;
            world.Tick(1.0 / 60.0);
        }
    }
    // Music times from `from` to `to` in steps of 10 ms.
    static std::vector<float> Steps(int fromCentis, int toCentis) {
        std::vector<float> out;
        for (int i = fromCentis; i <= toCentis; ++i) out.push_back(static_cast<float>(i) / 100.f);
        return out;
    }

    eng::World world;
    FakeClock clock;
    MusicController* controller = nullptr;
    std::vector<float> fired;
};

struct TempoCase {
    const char* name;
    int bpm;
    float musicOffset;
    float noteOffset;
    int untilCentis;
    std::vector<float> beats;  // music times of the frames that fire
};

class SongBeatTempoTest : public SongBeatTest, public ::testing::WithParamInterface<TempoCase> {};

TEST_P(SongBeatTempoTest, BeatFiresOnceTheClockLessTheOffsetsPassesEachBeat) {
    const TempoCase& c = GetParam();
    AppConstants::MUSIC_TIME_OFFSET = c.musicOffset;
    AppConstants::NOTE_TIME_OFFSET = c.noteOffset;
    controller->bpm = c.bpm;
    controller->SetCanStartGame(true);
    PlayAt(Steps(10, c.untilCentis));
    ASSERT_EQ(fired.size(), c.beats.size());
    for (size_t i = 0; i < fired.size(); ++i) EXPECT_FLOAT_EQ(fired[i], c.beats[i]) << "beat " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Tempos, SongBeatTempoTest,
    ::testing::Values(TempoCase{"At120WithDefaults", 120, 0.05f, 0.175f, 200, {0.23f, 0.73f, 1.23f, 1.73f}},
                      TempoCase{"At60WithDefaults", 60, 0.05f, 0.175f, 200, {0.23f, 1.23f}},
                      // Offsets longer than a beat: every beat still fires, none is skipped.
                      TempoCase{"At300OffsetsPastABeat", 300, 0.05f, 0.175f, 110,
                                {0.23f, 0.43f, 0.63f, 0.83f, 1.03f}},
                      TempoCase{"At100WithLongOffsets", 100, 0.3f, 0.5f, 210, {0.81f, 1.41f, 2.01f}},
                      TempoCase{"NoTempoNoBeat", 0, 0.05f, 0.175f, 200, {}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(SongBeatTest, LateFrameFiresOnceAndSkipsTheBeatsItMissed) {
    controller->bpm = 120;
    controller->SetCanStartGame(true);
    PlayAt({0.23f, 0.73f, 1.9f});
    EXPECT_EQ(fired, (std::vector<float>{0.23f, 0.73f, 1.9f}));
    EXPECT_EQ(controller->musicBeatIndex, 4);
    PlayAt({2.2f, 2.23f});
    EXPECT_EQ(fired.back(), 2.23f);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(SongBeatTest, ChangeBpmRestartsTheCountSoTheNextFrameFires) {
    controller->bpm = 120;
    controller->SetCanStartGame(true);
    PlayAt({0.23f, 0.73f, 1.f});
    ASSERT_EQ(fired.size(), 2u);
    controller->ChangeBPM(120);
    EXPECT_EQ(controller->musicBeatIndex, 0);
    PlayAt({1.01f, 1.02f});
    EXPECT_EQ(fired, (std::vector<float>{0.23f, 0.73f, 1.01f}));
}

TEST_F(SongBeatTest, NewTempoSetsTheBeatLength) {
    controller->bpm = 120;
    controller->SetCanStartGame(true);
    PlayAt({0.23f});
    controller->ChangeBPM(240);  // 0.25 s a beat
    PlayAt(Steps(24, 80));
    EXPECT_EQ(fired, (std::vector<float>{0.23f, 0.24f, 0.48f, 0.73f}));
}

struct ModeCase {
    const char* name;
    float musicTime;  // held for the whole run
    bool canStart;
    size_t beats;  // in 2 s of scene time at 120 bpm
};

class SongBeatModeTest : public SongBeatTest, public ::testing::WithParamInterface<ModeCase> {};

// Around the music (before 0.1 s and from the length less the music offset) the beat follows the
// scene clock: four beats in two seconds whatever the music does. In between it follows the
// music, which here stands still: one beat at most, and none before the music has loaded.
TEST_P(SongBeatModeTest, ClockFollowedDependsOnTheMusicTime) {
    const ModeCase& c = GetParam();
    clock.length = 10.f;
    controller->bpm = 120;
    controller->SetCanStartGame(c.canStart);
    std::vector<float> sceneTimes;
    controller->onBPMTick += [&](int) { sceneTimes.push_back(eng::Time::timeSinceLevelLoad()); };
    PlayAt(std::vector<float>(120, c.musicTime));
    EXPECT_EQ(fired.size(), c.beats);
    if (c.beats == 4) {
        // Each beat on the first frame past 0.225 s + n beats of scene time.
        for (size_t n = 0; n < sceneTimes.size(); ++n) {
            float due = 0.225f + 0.5f * static_cast<float>(n);
            EXPECT_GT(sceneTimes[n], due);
            EXPECT_LE(sceneTimes[n], due + 1.f / 60.f + 1e-4f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SongBeatModeTest,
                         ::testing::Values(ModeCase{"BeforeTheMusicHasLoaded", 0.f, false, 4},
                                           ModeCase{"InTheFirstTenthOfASecond", 0.05f, true, 4},
                                           ModeCase{"InTheLastMoments", 9.96f, true, 4},
                                           ModeCase{"WhileTheMusicPlays", 5.f, true, 1},
                                           ModeCase{"WhileTheMusicPlaysButCannotStart", 5.f, false, 0}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(SongBeatTest, StageListenersHearTheSongsBeat) {
    auto* listener = eng::GameObject::Create("singer")->AddComponent<TickCounter>();
    controller->listTick.emplace_back(listener->gameObject());
    controller->bpm = 120;
    controller->SetCanStartGame(true);
    PlayAt({0.23f, 0.5f, 0.73f});
    EXPECT_EQ(listener->ticks, (std::vector<int>{120, 120}));
    EXPECT_EQ(fired.size(), 2u);
}

// --- the free-running clock

class FreeBeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        tick = eng::GameObject::Create("beat")->AddComponent<BPMTick>();
        listener = eng::GameObject::Create("listener")->AddComponent<TickCounter>();
    }
    // Frames of 1/64 s: beat lengths of 0.5 s fall on whole frames.
    std::vector<int> FramesThatTick(int frames) {
        std::vector<int> out;
        for (int f = 1; f <= frames; ++f) {
            size_t before = listener->ticks.size();
            world.Tick(1.0 / 64.0);
            if (listener->ticks.size() != before) out.push_back(f);
        }
        return out;
    }

    eng::World world;
    BPMTick* tick = nullptr;
    TickCounter* listener = nullptr;
};

TEST_F(FreeBeatTest, TicksOnTheFirstFrameAndThenOncePerBeat) {
    tick->bpm = 120;
    tick->listTick.emplace_back(listener->gameObject());
    EXPECT_EQ(FramesThatTick(100), (std::vector<int>{1, 33, 65, 97}));
    EXPECT_FLOAT_EQ(tick->timePerBeat, 0.5f);
    EXPECT_EQ(listener->ticks.front(), 120);
}

TEST_F(FreeBeatTest, ListenersJoinAndLeaveWhileItRuns) {
    tick->bpm = 120;
    FramesThatTick(10);
    EXPECT_TRUE(listener->ticks.empty());
    tick->AddToTickList(listener->gameObject());
    tick->AddToTickList(listener->gameObject());  // once only
    EXPECT_EQ(FramesThatTick(30), (std::vector<int>{23}));
    tick->RemoveFromTickList(listener->gameObject());
    EXPECT_TRUE(tick->listTick.empty());
    EXPECT_TRUE(FramesThatTick(40).empty());
    EXPECT_FALSE(tick->onTick.HasListeners());
}

TEST_F(FreeBeatTest, DestroyedListenerIsPassedOverAndTheOthersStillHear) {
    auto* other = eng::GameObject::Create("other")->AddComponent<TickCounter>();
    tick->bpm = 120;
    tick->listTick.emplace_back(listener->gameObject());
    tick->listTick.emplace_back(other->gameObject());
    FramesThatTick(2);
    ASSERT_EQ(other->ticks.size(), 1u);
    // Calling the destroyed one would read freed memory (the sanitizer build catches that).
    eng::Object::Destroy(listener);
    world.FlushDestroyed();
    world.RunFrames(70);
    EXPECT_EQ(other->ticks.size(), 3u);
}

TEST_F(FreeBeatTest, NoTempoNoTick) {
    tick->bpm = 0;
    tick->listTick.emplace_back(listener->gameObject());
    EXPECT_TRUE(FramesThatTick(100).empty());
}

}  // namespace
}  // namespace bb
