// The song's audio player against the virtual device: the play time through play, pause and
// seeks, the voices kept with the instrumental (and left alone without vocals), stage clips,
// custom clips and disposal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "engine/core/Core.h"
#include "game/music/playback/MusicPlayer.h"

namespace bb {
namespace {

using test::Clip;
using test::kFrame;
using test::MakeSong;

class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = world.CreateGameObject("music")->AddComponent<MusicPlayer>();
        player->onLoadMusicCompleted += [this] { ++completed; };
        player->onLoadMusicError += [this] { ++errors; };
    }
    // The 25 s length leaves room for the furthest position in the step tables, 20.5 s, so no case
    // there reaches the end of a clip.
    StageMedia Stage(bool withVoice) {
        StageMedia stage;
        stage.musicInst = Clip(25, "inst");
        if (withVoice) stage.musicVoice = Clip(25, "voice");
        return stage;
    }
    // Loads stage clips and runs the frames until the completion is reported.
    void LoadReady(bool hasVocal) {
        song = MakeSong("song", hasVocal);
        // The stage carries a voice clip even when the song has no vocals, so those tests also
        // cover a voice track that must be ignored.
        player->LoadSongAudio(song, Stage(true));
        // Three frames of 1/60 s are 0.05 s, enough to pass the 0.02 s fixed step after which
        // completion is reported.
        world.RunFrames(3);
        ASSERT_EQ(completed, 1);
    }

    eng::World world;
    MusicPlayer* player = nullptr;
    SongPtr song;
    int completed = 0;
    int errors = 0;
};

// The state before a load: both sources exist as children of the player, and time and length read
// as 0 instead of failing for lack of a song or clip.
TEST_F(MusicPlayerTest, WakesWithTwoSourcesOnChildObjects) {
    ASSERT_TRUE(player->instSource);
    ASSERT_TRUE(player->voiceSource);
    EXPECT_NE(player->instSource.get(), player->voiceSource.get());
    EXPECT_EQ(player->instSource->transform().parent(), &player->transform());
    EXPECT_EQ(player->voiceSource->transform().parent(), &player->transform());
    EXPECT_FALSE(player->IsReadyToPlay()) << "no song yet";
    EXPECT_FLOAT_EQ(player->GetTime(), 0.f);
    EXPECT_FLOAT_EQ(player->GetLength(), 0.f);
}

// ---------------------------------------------------------------- stage clips

struct StageCase {
    const char* name;
    bool hasVocal;
    const char* logLine;
};

class MusicPlayerStageTest : public MusicPlayerTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(MusicPlayerStageTest, ReportsCompletionOnceAfterOneFixedStep) {
    const StageCase& c = GetParam();
    eng::LogCapture log;
    song = MakeSong("song", c.hasVocal);
    StageMedia stage = Stage(true);
    player->LoadSongAudio(song, stage);

    EXPECT_EQ(player->instSource->clip(), stage.musicInst);
    // The comparison itself must equal hasVocal, so one line covers both cases: the clip is taken
    // with vocals and left out without them.
    EXPECT_EQ(player->voiceSource->clip() == stage.musicVoice, c.hasVocal)
        << "the voice clip is taken only for a song with vocals";
    EXPECT_EQ(completed, 0) << "not in the call itself";

    // 1/60 s frames against a 0.02 s fixed step: the first frame has no fixed step.
    while (world.time().fixedTime == 0) {
        // One frame is about 0.0167 s, short of 0.02 s; the second brings the total to about
        // 0.0333 s, and the first fixed step runs. The loop ends after that tick, where completion
        // must already be counted.
        EXPECT_EQ(completed, 0) << "before the first fixed step";
        world.Tick();
    }
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(player->isCompletionReported);
    EXPECT_FALSE(player->isLoadedFromFiles);
    EXPECT_TRUE(log.Contains(c.logLine));
    world.RunFrames(30);
    EXPECT_EQ(completed, 1) << "reported once";
    EXPECT_EQ(errors, 0);
    EXPECT_FLOAT_EQ(player->GetLength(), 25.f);
}

INSTANTIATE_TEST_SUITE_P(Songs, MusicPlayerStageTest,
                         ::testing::Values(StageCase{"WithVocals", true, "Load song complete  audio 1  audio 2"},
                                           StageCase{"WithoutVocals", false, "Load song complete  audio 1 "}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Fields are set by hand instead of through a load, so that readiness is tested on its own. The
// order matters, as later checks build on the state left by earlier ones.
TEST_F(MusicPlayerTest, ReadinessNeedsEveryClipTheSongHas) {
    song = MakeSong("song", true);
    EXPECT_FALSE(player->IsReadyToPlay()) << "no song";
    player->song = song;
    player->instSource->setClip(Clip(1));
    EXPECT_FALSE(player->IsReadyToPlay()) << "voices missing";
    player->voiceSource->setClip(Clip(1));
    EXPECT_TRUE(player->IsReadyToPlay());
    player->isCompletionReported = true;
    EXPECT_FALSE(player->IsReadyToPlay()) << "with vocals, ready only until reported";

    // isCompletionReported is still true from above, so this also shows that the flag does not end
    // readiness for a song without vocals.
    song->hasVocal = false;
    player->voiceSource->setClip(nullptr);
    EXPECT_TRUE(player->IsReadyToPlay()) << "the instrumental alone";
}

// ---------------------------------------------------------------- the play time

struct Step {
    // Play and Pause ignore arg; their rows pass 0 there.
    enum Op { Play, Pause, Seek, Frames };
    Op op;
    double arg;     // seconds for Seek, a count for Frames
    double expect;  // play time after the step
};

struct TransportCase {
    const char* name;
    std::vector<Step> steps;
};

// The bool is hasVocal, so one table of steps serves songs with and without voices.
class MusicPlayerTransportTest : public MusicPlayerTest,
                                 public ::testing::WithParamInterface<std::tuple<TransportCase, bool>> {};

TEST_P(MusicPlayerTransportTest, PlayTimeFollowsTheInstrumental) {
    const auto& [c, hasVocal] = GetParam();
    LoadReady(hasVocal);
    // With a clip in place, a player that wrongly drove the voice source would move its position
    // or start it, and the checks below would notice. An empty source would prove less.
    if (!hasVocal) player->voiceSource->setClip(Clip(25, "stray"));  // must stay untouched

    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        switch (s.op) {
            case Step::Play: player->Play(); break;
            case Step::Pause: player->Pause(); break;
            case Step::Seek: player->ChangeTime(static_cast<float>(s.arg)); break;
            case Step::Frames: world.RunFrames(static_cast<int>(s.arg)); break;
        }
        // The expectations are exact multiples of 1/60 s, and the small tolerance absorbs the
        // float rounding of the reported time.
        EXPECT_NEAR(player->GetTime(), s.expect, 1e-5) << "after step " << i;
        EXPECT_DOUBLE_EQ(player->instSource->time(), player->instSource->exactTime())
            << "headless, the reported time is the exact one";
        if (hasVocal) {
            // Compared in samples rather than seconds, so that a drift of a single sample between
            // the sources fails.
            EXPECT_EQ(player->voiceSource->timeSamples(), player->instSource->timeSamples())
                << "voices in step, after step " << i;
            EXPECT_EQ(player->voiceSource->isPlaying(), player->instSource->isPlaying());
        } else {
            EXPECT_FALSE(player->voiceSource->isPlaying()) << "after step " << i;
            EXPECT_EQ(player->voiceSource->timeSamples(), 0) << "after step " << i;
        }
    }
}

// Times add up at 60 frames a second. In PauseHolds, 30 frames reach 0.5, the 30 paused frames add
// nothing, and 30 more after Play end at 1.0. SeekBeforePlay checks that a position set on a
// source not yet started is kept: 3 s holds for 10 frames, then 60 played frames reach 4.
const TransportCase kTransportCases[] = {
    {"PlayRuns", {{Step::Play, 0, 0}, {Step::Frames, 60, 1.0}, {Step::Frames, 90, 2.5}}},
    {"PauseHolds",
     {{Step::Play, 0, 0},
      {Step::Frames, 30, 0.5},
      {Step::Pause, 0, 0.5},
      {Step::Frames, 30, 0.5},
      {Step::Play, 0, 0.5},
      {Step::Frames, 30, 1.0}}},
    {"SeekWhilePlaying", {{Step::Play, 0, 0}, {Step::Frames, 30, 0.5}, {Step::Seek, 10, 10}, {Step::Frames, 60, 11}}},
    {"SeekWhilePaused",
     {{Step::Play, 0, 0},
      {Step::Frames, 6, 0.1},
      {Step::Pause, 0, 0.1},
      {Step::Seek, 20, 20},
      {Step::Frames, 30, 20},
      {Step::Play, 0, 20},
      {Step::Frames, 30, 20.5}}},
    {"SeekBack", {{Step::Play, 0, 0}, {Step::Frames, 120, 2}, {Step::Seek, 0.5, 0.5}, {Step::Frames, 6, 0.6}}},
    {"SecondPlayDoesNotRestart", {{Step::Play, 0, 0}, {Step::Frames, 30, 0.5}, {Step::Play, 0, 0.5}, {Step::Frames, 30, 1}}},
    {"SeekBeforePlay", {{Step::Seek, 3, 3}, {Step::Frames, 10, 3}, {Step::Play, 0, 3}, {Step::Frames, 60, 4}}},
};

// Combine crosses the seven step lists with both vocal settings, which gives 14 tests. The suffix
// keeps the two runs of a list apart, as GoogleTest needs unique names.
INSTANTIATE_TEST_SUITE_P(Steps, MusicPlayerTransportTest,
                         ::testing::Combine(::testing::ValuesIn(kTransportCases), ::testing::Bool()),
                         [](const auto& tp) {
                             return std::string(std::get<0>(tp.param).name) +
                                    (std::get<1>(tp.param) ? "WithVocals" : "WithoutVocals");
                         });

TEST_F(MusicPlayerTest, PlaybackSpeedMovesBothSourcesAndVolumeOnlyTheOneAsked) {
    LoadReady(true);
    player->ChangePlaybackSpeed(1.5f);
    player->Play();
    world.RunFrames(60);
    // 60 frames are 1 s of world time, which at speed 1.5 moves the song by 1.5 s.
    EXPECT_NEAR(player->GetTime(), 1.5, 1e-5);
    EXPECT_EQ(player->voiceSource->timeSamples(), player->instSource->timeSamples());

    // The first argument picks the source: true for the voices, false for the instrumental. The
    // other source is checked after each call, so a change applied to both would fail.
    player->SetVolume(true, 0.f);
    EXPECT_FLOAT_EQ(player->voiceSource->volume(), 0.f);
    EXPECT_FLOAT_EQ(player->instSource->volume(), 1.f);
    player->SetVolume(false, 0.25f);
    EXPECT_FLOAT_EQ(player->instSource->volume(), 0.25f);
    EXPECT_FLOAT_EQ(player->voiceSource->volume(), 0.f);
}

// The voices are loaded and could play, so their silence shows that the player refuses to start
// them without the instrumental that gives the song its time.
TEST_F(MusicPlayerTest, PlayWithoutAnInstrumentalSourceDoesNothing) {
    LoadReady(true);
    eng::Object::Destroy(player->instSource->gameObject());
    // Carries out the pending destruction now, so that the calls below already meet a source that
    // is gone.
    world.FlushDestroyed();
    player->Play();
    player->Pause();
    player->ChangeTime(3.f);
    world.RunFrames(5);
    EXPECT_FLOAT_EQ(player->GetTime(), 0.f);
    EXPECT_FLOAT_EQ(player->GetLength(), 0.f);
    EXPECT_FALSE(player->voiceSource->isPlaying()) << "no song without its clock";
}

// ---------------------------------------------------------------- custom clips and disposal

TEST_F(MusicPlayerTest, CustomClipIsReadyAtOnceWithoutVoices) {
    // The song is made with vocals on purpose: loading a custom clip clears hasVocal on the
    // caller's song, which is why Play then leaves the voice source alone.
    song = MakeSong("custom", true);
    auto clip = Clip(4, "custom");
    player->LoadSongAudio(song, clip);
    // No frame has run, unlike with stage clips, where completion waits for a fixed step.
    EXPECT_EQ(completed, 1) << "in the call itself";
    EXPECT_TRUE(player->isCompletionReported);
    EXPECT_FALSE(player->isLoadedFromFiles);
    EXPECT_FALSE(song->hasVocal);
    EXPECT_EQ(player->instSource->clip(), clip);
    player->Play();
    world.RunFrames(60);
    EXPECT_NEAR(player->GetTime(), 1.0, 1e-5);
    EXPECT_FALSE(player->voiceSource->isPlaying());
}

TEST_F(MusicPlayerTest, CustomSongWithoutAClipIsALoadError) {
    eng::LogCapture log;
    // The typed empty pointer selects the overload that takes a clip. The error is expected during
    // the call, as no frame follows.
    player->LoadSongAudio(MakeSong("custom", false), std::shared_ptr<eng::AudioClip>());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(player->isCompletionReported);
}

TEST_F(MusicPlayerTest, NoSongIsALoadError) {
    // The stage has usable clips, so the missing song is the one possible cause. The frames after
    // it give a wrong late completion time to appear.
    player->LoadSongAudio(nullptr, Stage(true));
    world.RunFrames(5);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(errors, 1);
}

// The test keeps its own references in stage, so it can check both that the sources still hold
// these clips and that the instrumental's samples were not released.
TEST_F(MusicPlayerTest, DisposeLeavesTheStageClipsAlone) {
    song = MakeSong("song", true);
    StageMedia stage = Stage(true);
    player->LoadSongAudio(song, stage);
    world.RunFrames(3);
    player->Play();
    world.RunFrames(10);
    player->Dispose();
    EXPECT_EQ(player->instSource->clip(), stage.musicInst);
    EXPECT_EQ(player->voiceSource->clip(), stage.musicVoice);
    EXPECT_EQ(stage.musicInst->lengthSamples(), test::Samples(25)) << "the clip is intact";
}

}  // namespace
}  // namespace bb
