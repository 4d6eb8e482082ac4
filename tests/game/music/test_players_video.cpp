// The local video stand-in (a timed picture card), its listener, and the music player of a
// stage with a local video: the audio is the clock and the video goes with it, seeks included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "engine/core/Core.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/sdk/platform/VideoPlayer.h"
#include "game/music/playback/MusicVideoPlayer.h"
#include "game/music/playback/VideoPlayerListener.h"

namespace bb {
namespace {

using test::Clip;
using test::MakeSong;

// The video is a two-second clip, which is 120 frames at the world's sixty frames a second; the
// frame numbers in the tests follow from that. The player tests build on this fixture with a
// longer clip.
class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GameObject* go = world.CreateGameObject("video");
        card = go->AddComponent<eng::SpriteRenderer>();
        video = go->AddComponent<eng::VideoPlayer>();
        // Turned off so that each test picks the frame in which the video starts, and no extra
        // "start" entry appears in the events.
        video->playOnAwake = false;
        video->targetRenderer = card;
        video->setClip(eng::VideoClip::Make("intro", 2.0, nullptr, eng::Colors::Red));
        // The three events go into one list with their frame, so their order relative to each
        // other is checked as well.
        video->started += [this](eng::VideoPlayer*) { events.push_back("start@" + Now()); };
        video->loopPointReached += [this](eng::VideoPlayer*) { events.push_back("end@" + Now()); };
        video->seekCompleted += [this](eng::VideoPlayer*) { events.push_back("seeked@" + Now()); };
    }
    std::string Now() const { return std::to_string(world.time().frameCount); }

    eng::World world;
    eng::SpriteRenderer* card = nullptr;
    eng::VideoPlayer* video = nullptr;
    std::vector<std::string> events;
};

// Started in frame 1, the clip reaches its end 120 frames later, in frame 121. It then counts as
// paused, not stopped: the time stays at 2.0 and the end is reported once, however many frames
// pass.
TEST_F(VideoTest, RunsItsLengthThenHoldsAtTheEnd) {
    world.Tick();  // frame 1
    video->Play();
    EXPECT_TRUE(video->isPlaying());
    world.RunFrames(60);
    EXPECT_NEAR(video->time(), 1.0, 1e-9);
    world.RunFrames(60);  // frame 121: two seconds in
    EXPECT_FALSE(video->isPlaying());
    EXPECT_TRUE(video->isPaused()) << "held on its last card";
    EXPECT_NEAR(video->time(), 2.0, 1e-9);
    world.RunFrames(30);
    EXPECT_NEAR(video->time(), 2.0, 1e-9);
    EXPECT_EQ(events, (std::vector<std::string>{"start@1", "end@121"}));

    // Play on a finished clip rewinds to 0 and counts as a new start, unlike Play after Pause. The
    // frame is 1 + 60 + 60 + 30 = 151.
    video->Play();  // from the end: from the start again
    EXPECT_NEAR(video->time(), 0.0, 1e-9);
    EXPECT_EQ(events.back(), "start@151");
}

// The time wraps and keeps the remainder: 150 frames are 2.5 seconds, which leaves 0.5 in the
// second pass. After 270 frames, 4.5 seconds, the ends at 2 and 4 have been reported, so the count
// is two.
TEST_F(VideoTest, LoopingWrapsAndReportsEveryPass) {
    video->isLooping = true;
    video->Play();
    world.RunFrames(150);  // 2.5 s
    EXPECT_TRUE(video->isPlaying());
    EXPECT_NEAR(video->time(), 0.5, 1e-6);
    world.RunFrames(120);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("end"); }),
              2);
}

// Thirty frames played, thirty held and thirty played give 1.0 second, because the paused frames
// don't count. The started event fires only for the first Play, so listeners don't run their start
// actions again on a resume.
TEST_F(VideoTest, PauseHoldsAndResumingIsNoNewStart) {
    video->Play();
    world.RunFrames(30);
    video->Pause();
    world.RunFrames(30);
    EXPECT_NEAR(video->time(), 0.5, 1e-9);
    video->Play();
    world.RunFrames(30);
    EXPECT_NEAR(video->time(), 1.0, 1e-9);
    EXPECT_EQ(events, (std::vector<std::string>{"start@0"}));
}

// Reading the time right after a seek gives the new position, while the completed event follows a
// frame later. Code that waits for the event needs at least one tick after setTime.
TEST_F(VideoTest, SeeksShowAtOnceAndCompleteInTheNextFrame) {
    video->Play();
    world.RunFrames(3);
    video->setTime(1.5);
    EXPECT_NEAR(video->time(), 1.5, 1e-9);
    EXPECT_TRUE(events.size() == 1) << "no seek-completed in the frame of the seek";
    world.Tick();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "seeked@4");
    // A playing video goes on running during the frame that completes the seek, hence the extra
    // sixtieth of a second.
    EXPECT_NEAR(video->time(), 1.5 + 1.0 / 60, 1e-9);

    // Times outside the clip are clamped to its ends: 99 becomes 2.0 and -3 becomes 0.
    video->setTime(99);
    EXPECT_NEAR(video->time(), 2.0, 1e-9) << "within the clip";
    video->setTime(-3);
    EXPECT_NEAR(video->time(), 0.0, 1e-9);
}

// A speed change affects only the frames after it. Thirty frames at 2 give 1.0 second, and thirty
// more at 0.5 add 0.25, making 1.25.
TEST_F(VideoTest, SpeedScalesTheClock) {
    video->setPlaybackSpeed(2.f);
    video->Play();
    world.RunFrames(30);
    EXPECT_NEAR(video->time(), 1.0, 1e-9);
    video->setPlaybackSpeed(0.5f);
    world.RunFrames(30);
    EXPECT_NEAR(video->time(), 1.25, 1e-9);
}

// The renderer follows started and stopped, not playing: a paused video keeps its picture, and
// Stop hides it and rewinds to 0. The color comes from the clip made in SetUp.
TEST_F(VideoTest, TheCardShowsWhileStarted) {
    EXPECT_FALSE(card->enabled()) << "stopped";
    video->Play();
    EXPECT_TRUE(card->enabled());
    EXPECT_EQ(card->color, eng::Colors::Red);
    video->Pause();
    EXPECT_TRUE(card->enabled());
    video->Stop();
    EXPECT_FALSE(card->enabled());
    EXPECT_NEAR(video->time(), 0.0, 1e-9);
}

// Play without a clip is ignored without any event, so a listener never gets a start that has no
// matching end.
TEST_F(VideoTest, WithoutAClipNothingPlays) {
    video->setClip(nullptr);
    video->Play();
    world.RunFrames(5);
    EXPECT_FALSE(video->isPlaying());
    EXPECT_FALSE(video->isPrepared());
    EXPECT_DOUBLE_EQ(video->time(), 0.0);
    EXPECT_TRUE(events.empty());
}

TEST_F(VideoTest, ListenerTurnsStartAndEndIntoActions) {
    auto* listener = world.CreateGameObject("listener")->AddComponent<VideoPlayerListener>();
    listener->videoPlayer = video;
    std::vector<std::string> ran;
    listener->OnVideoStart = {[&] { ran.push_back("start a"); }, [&] { ran.push_back("start b"); }};
    listener->OnVideoStop = {[&] { ran.push_back("stop"); }};
    // The listener subscribes when it starts, so this tick has to come before Play or the start
    // event is missed.
    world.Tick();  // the listener starts
    video->Play();
    // The clip needs 120 frames to reach its end, so 130 are enough for the stop actions. The
    // start actions run in list order.
    world.RunFrames(130);
    EXPECT_EQ(ran, (std::vector<std::string>{"start a", "start b", "stop"}));

    eng::Object::Destroy(listener);
    // Destroy only marks the listener; the flush removes it. By then it must have unsubscribed
    // from the video, which lives on and raises its events again below.
    world.FlushDestroyed();
    video->Play();
    world.RunFrames(130);
    EXPECT_EQ(ran.size(), 3u) << "a listener that is gone hears nothing";
}

// ---------------------------------------------------------------- the local-video music player

class MusicVideoPlayerTest : public VideoTest {
protected:
    // The clip is replaced by one of 30 seconds while the audio lasts 40, so a length of 40 can
    // only come from the audio. It also leaves room for the seek to 12 seconds.
    void SetUp() override {
        VideoTest::SetUp();
        video->setClip(eng::VideoClip::Make("clip", 30.0));
        player = world.CreateGameObject("music")->AddComponent<MusicVideoPlayer>();
        player->onLoadMusicCompleted += [this] { ++completed; };
        stage.musicInst = Clip(40, "inst");
        stage.musicVoice = Clip(40, "voice");
        stage.videoPlayer = video;
    }
    MusicVideoPlayer* player = nullptr;
    StageMedia stage;
    int completed = 0;
};

// The video may already be running when the song loads. Loading takes it over, switches off
// playOnAwake and halts it, so that picture and sound can start together from the player's Play.
TEST_F(MusicVideoPlayerTest, TakesTheStageVideoAndHoldsItForTheSong) {
    video->playOnAwake = true;
    video->Play();  // the stage appeared and its video began
    player->LoadSongAudio(MakeSong("song", true), stage);
    EXPECT_EQ(player->videoPlayer.get(), video);
    EXPECT_FALSE(video->playOnAwake);
    EXPECT_FALSE(video->isPlaying()) << "it starts with the song";
    world.RunFrames(3);
    EXPECT_EQ(completed, 1);
}

// Every control goes through the player and is compared on both clocks. The first seek is made
// while paused and needs a Play afterwards; the second is made while playing, and both sides run
// on by themselves from 4 to 4.5 in thirty frames.
TEST_F(MusicVideoPlayerTest, VideoPlaysPausesAndSeeksWithTheAudio) {
    player->LoadSongAudio(MakeSong("song", true), stage);
    world.RunFrames(3);
    player->Play();
    EXPECT_TRUE(video->isPlaying());
    world.RunFrames(60);
    EXPECT_NEAR(player->GetTime(), 1.0, 1e-5);
    EXPECT_NEAR(video->time(), 1.0, 1e-6);

    player->Pause();
    EXPECT_TRUE(video->isPaused());
    world.RunFrames(20);
    EXPECT_NEAR(video->time(), 1.0, 1e-6);

    // A skip and a revival rewind both move the picture with the sound.
    player->ChangeTime(12.f);
    EXPECT_NEAR(player->GetTime(), 12.0, 1e-5);
    EXPECT_NEAR(video->time(), 12.0, 1e-6);
    player->Play();
    world.RunFrames(30);
    EXPECT_NEAR(video->time(), player->GetTime(), 1e-5);
    player->ChangeTime(4.f);
    world.RunFrames(30);
    EXPECT_NEAR(player->GetTime(), 4.5, 1e-5);
    EXPECT_NEAR(video->time(), 4.5, 1e-5);
    EXPECT_FLOAT_EQ(player->GetLength(), 40.f) << "the audio is the clock";
}

// The video player is optional in the stage: with a null one, Play and ChangeTime work on the
// audio alone. Six frames after the seek to 2 the song is at 2.1. The fixture's video still exists
// in the world and must stay untouched.
TEST_F(MusicVideoPlayerTest, StageWithoutAVideoPlaysItsAudio) {
    stage.videoPlayer = nullptr;
    player->LoadSongAudio(MakeSong("song", false), stage);
    world.RunFrames(3);
    player->Play();
    player->ChangeTime(2.f);
    world.RunFrames(6);
    EXPECT_NEAR(player->GetTime(), 2.1, 1e-5);
    EXPECT_FALSE(video->isPlaying());
}

}  // namespace
}  // namespace bb
