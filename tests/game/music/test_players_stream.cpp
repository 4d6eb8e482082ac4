// The streamed-video stand-in and the music player of a stage with a streamed video: the trim
// of the video, plays that wait for seeks, video-only stages on the song's audio, and streams
// that fail to load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "engine/core/Core.h"
#include "engine/sdk/platform/VideoPlayer.h"
#include "game/music/playback/StreamVideoPlayer.h"

namespace bb {
namespace {

using test::Clip;
using test::MakeSong;

// Every test here gets a fresh world holding one object with a stream component and the video
// player that component exposes. Derived fixtures add a music player, then an audio source, to the
// same object, so the object must exist before their own setup runs.
class StreamTest : public test::MediaFolders {
protected:
    void SetUp() override {
        MediaFolders::SetUp();
        videoObject = world.CreateGameObject("stage-video");
        stream = videoObject->AddComponent<eng::VideoStreamPlayer>();
        // This relative address names the same file WriteCard writes in the data folder. The two
        // must stay in step, or every preload ends in "not found".
        stream->address = "stream.json";
        video = stream->videoPlayer();
        ASSERT_NE(video, nullptr);
        ASSERT_NE(stream->events(), nullptr);
        // Each answer is stored with the frame it arrived in, so one string comparison checks the
        // kind, the timing and the number of answers together. Both lambdas capture the fixture,
        // which outlives the world it owns.
        stream->events()->onReadyToStart += [this] { answers.push_back("ready@" + Frame()); };
        stream->events()->onLoadError += [this](const std::string& why) {
            answers.push_back("error@" + Frame() + ":" + why);
        };
    }
    // The world's frame count is 0 until the first Tick, so an answer given during that tick reads
    // "@1".
    std::string Frame() const { return std::to_string(world.time().frameCount); }
    void WriteCard(const std::string& text) { WriteText(data / "stream.json", text); }

    eng::World world;
    eng::GameObject* videoObject = nullptr;
    eng::VideoStreamPlayer* stream = nullptr;
    eng::VideoPlayer* video = nullptr;
    std::vector<std::string> answers;
};

// ---------------------------------------------------------------- the stream stand-in

struct CardCase {
    const char* name;
    const char* text;  // null: no file
    // The whole expected entry, frame included: "ready@1", or "error@1:" followed by the reason
    // text. The test also derives the expected state from the "ready" prefix.
    const char* answer;
};

class StreamCardTest : public StreamTest, public ::testing::WithParamInterface<CardCase> {};

// The answer comes in the frame after Preload, whether it is good or bad, so callers can subscribe
// or set fields after the call and still hear it. A missing file follows the same timing as a card
// that reads badly.
TEST_P(StreamCardTest, AnswersInTheNextFrame) {
    const CardCase& c = GetParam();
    if (c.text) WriteCard(c.text);
    eng::LogCapture log;
    stream->Preload();
    EXPECT_TRUE(answers.empty()) << "not in the call itself";
    world.Tick();
    EXPECT_EQ(answers, (std::vector<std::string>{c.answer}));
    // Five more frames would expose a component that keeps polling and answers again.
    world.RunFrames(5);
    EXPECT_EQ(answers.size(), 1u) << "one answer per preload";
    const bool ready = std::string(c.answer).starts_with("ready");
    EXPECT_EQ(stream->isReady(), ready);
    EXPECT_EQ(stream->hasLoadError(), !ready);
    if (ready) {
        EXPECT_TRUE(video->isPrepared());
        // Both good cards use 95.5, so a new "ready" case with another length would also need this
        // value moved into CardCase.
        EXPECT_DOUBLE_EQ(video->length(), 95.5);
    } else {
        EXPECT_FALSE(video->isPrepared());
        // A failed load is logged as a warning here. Whether it is an error for the song is
        // decided by the music player, which logs its own message when the stream is the clock.
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Video :: stream load error"));
    }
}

const CardCase kCardCases[] = {
    {"Card", R"({"name": "intro", "length": 95.5})", "ready@1"},
    {"CardWithoutName", R"({"length": 95.5})", "ready@1"},
    {"NoFile", nullptr, "error@1:not found"},
    {"NotJson", "length = 5", "error@1:not a video card"},
    {"NotAnObject", "[95.5]", "error@1:not a video card"},
    {"LengthAsText", R"({"length": "95.5"})", "error@1:no length above 0"},
    {"ZeroLength", R"({"length": 0})", "error@1:no length above 0"},
    {"NegativeLength", R"({"length": -4})", "error@1:no length above 0"},
    {"NoLength", R"({"name": "intro"})", "error@1:no length above 0"},
};

INSTANTIATE_TEST_SUITE_P(Cards, StreamCardTest, ::testing::ValuesIn(kCardCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Both requests arrive before the length is known, so they have to be remembered and applied when
// the card answers. The seek is made before the play, and the video starts at 7 seconds, not at 0.
TEST_F(StreamTest, PlayAndSeekBeforeReadyWaitForTheCard) {
    WriteCard(R"({"length": 60})");
    stream->Preload();
    stream->Seek(7);
    stream->Play();
    EXPECT_FALSE(video->isPlaying());
    world.Tick();
    EXPECT_TRUE(video->isPlaying());
    // The time is exactly 7.0 and not 7 plus a sixtieth: the frame that delivers the card starts
    // the video but doesn't advance it.
    EXPECT_NEAR(video->time(), 7.0, 1e-9);
}

TEST_F(StreamTest, AbsoluteFileAddressesAreTakenAsGiven) {
    WriteText(Dir() / "elsewhere.json", R"({"length": 12})");
    stream->address = "file://" + (Dir() / "elsewhere.json").string();
    stream->Preload();
    world.Tick();
    EXPECT_TRUE(stream->isReady());
    stream->address = "file://relative.json";
    stream->Preload();
    world.Tick();
    EXPECT_TRUE(stream->hasLoadError());
}

// ---------------------------------------------------------------- the stream music player

class StreamPlayerTest : public StreamTest {
protected:
    // The player goes on the object that already carries the stream, so the base setup has to run
    // first. The two counters let tests tell "not finished yet" (both 0) from "finished once" and
    // "failed".
    void SetUp() override {
        StreamTest::SetUp();
        player = videoObject->AddComponent<StreamVideoPlayer>();
        player->onLoadMusicCompleted += [this] { ++completed; };
        player->onLoadMusicError += [this] { ++errors; };
        stage.videoPlayer = video;
    }
    // Brings the player to the loaded state in one tick. The trim is set before LoadSongAudio, and
    // the tick gives the card its frame to answer. The check expects a completed count of exactly
    // 1, so a test can call this only once.
    void LoadVideoSong(int startTime, int endTime, double videoLength = 100) {
        // std::to_string writes a double with six decimals, so 100 becomes "100.000000", which is
        // still a valid JSON number.
        WriteCard(R"({"length": )" + std::to_string(videoLength) + "}");
        player->startTime = startTime;
        player->endTime = endTime;
        player->LoadSongAudio(MakeSong("song", true), stage);
        world.Tick();
        ASSERT_EQ(completed, 1);
    }

    StreamVideoPlayer* player = nullptr;
    StageMedia stage;
    int completed = 0;
    int errors = 0;
};

// The expected length is the earlier of the trim end and the video's end, minus the trim start,
// where an end of 0 means no trim. For 100, 12, 90 that is 90 - 12 = 78; for 80, 12, 90 the video
// ends first, giving 80 - 12 = 68.
struct TrimCase {
    double videoLength;
    int startTime;
    int endTime;
    float expectLength;
};

class StreamTrimTest : public StreamPlayerTest, public ::testing::WithParamInterface<TrimCase> {};

// Song time and video time differ by the trim start. With a start of 12, ChangeTime(0) puts the
// video at 12 while GetTime still reports 0, so code that reads the video's clock directly must
// subtract the offset.
TEST_P(StreamTrimTest, TheSongIsTheTrimmedVideo) {
    const TrimCase& c = GetParam();
    LoadVideoSong(c.startTime, c.endTime, c.videoLength);
    EXPECT_FLOAT_EQ(player->GetLength(), c.expectLength);
    player->ChangeTime(0);
    EXPECT_NEAR(video->time(), c.startTime, 1e-9) << "song time 0 is the trim start";
    EXPECT_NEAR(player->GetTime(), 0.0, 1e-6);
    // GetTime returns the new time at once, without a tick, even though the seek completes only in
    // a later frame.
    player->ChangeTime(3);
    EXPECT_NEAR(player->GetTime(), 3.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Trims, StreamTrimTest,
                         ::testing::Values(TrimCase{100, 12, 0, 88}, TrimCase{100, 12, 90, 78},
                                           TrimCase{80, 12, 90, 68}, TrimCase{100, 0, 0, 100},
                                           TrimCase{90, 0, 90, 90}),
                         [](const auto& tp) {
                             // The three numbers make up the test's name, such as "100From12To90",
                             // and names must be unique within the suite. The cast drops
                             // fractions, so two cases may not differ only in the decimals of the
                             // video length.
                             return std::to_string(static_cast<int>(tp.param.videoLength)) + "From" +
                                    std::to_string(tp.param.startTime) + "To" + std::to_string(tp.param.endTime);
                         });

// LoadSongAudio only starts the stream; completion is reported from the stream's ready answer one
// frame later. The inst source stays without a clip, because the sound comes with the video.
TEST_F(StreamPlayerTest, BecomesReadyWhenTheStreamIs) {
    WriteCard(R"({"length": 100})");
    player->LoadSongAudio(MakeSong("song", true), stage);
    EXPECT_FALSE(player->IsReadyToPlay());
    EXPECT_EQ(completed, 0);
    world.Tick();
    EXPECT_TRUE(player->isStreamReadyToStart);
    EXPECT_TRUE(player->IsReadyToPlay());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(player->instSource->clip(), nullptr) << "the stream gives the sound";

    // A second answer of the stream (the intro preloads it again) reports nothing new.
    player->Preload();
    world.RunFrames(3);
    EXPECT_EQ(completed, 1);
}

// A play asked for during a seek is held until the seek completes, so the video doesn't run from
// its old position. The pause makes the wait visible, since otherwise the video would already be
// playing.
TEST_F(StreamPlayerTest, PlayRightAfterASeekWaitsForTheSeek) {
    LoadVideoSong(10, 0);
    player->Play();
    world.RunFrames(30);
    EXPECT_TRUE(video->isPlaying());

    player->Pause();
    player->ChangeTime(5);
    EXPECT_FALSE(player->isVideoPlayerSeekComplete);
    player->Play();
    EXPECT_FALSE(video->isPlaying()) << "the seek has not completed";
    world.Tick();
    EXPECT_TRUE(player->isVideoPlayerSeekComplete);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_NEAR(player->GetTime(), 5.0, 1e-6) << "the frame of the seek's completion starts from the seek";
    // Sixty frames are one second of world time, so 5.0 becomes 6.0. An extra step in the
    // completion frame would show up here as a sixtieth too much.
    world.RunFrames(60);
    EXPECT_NEAR(player->GetTime(), 6.0, 1e-6);
}

// Play before the seek is done only leaves a request behind. Pause has to drop that request too;
// otherwise the completed seek would start a video the user has just paused. The seek itself still
// stands, so the time stays at 20.
TEST_F(StreamPlayerTest, PauseCancelsAPlayStillWaitingForItsSeek) {
    LoadVideoSong(0, 0);
    player->ChangeTime(20);
    player->Play();
    player->Pause();
    world.RunFrames(10);
    EXPECT_FALSE(video->isPlaying());
    EXPECT_NEAR(player->GetTime(), 20.0, 1e-6);
}

TEST_F(StreamPlayerTest, SpeedGoesToTheVideoAndVolumeIsNotOurs) {
    LoadVideoSong(0, 0);
    player->ChangePlaybackSpeed(1.5f);
    EXPECT_FLOAT_EQ(video->playbackSpeed(), 1.5f);
    player->SetVolume(false, 0.2f);
    EXPECT_FLOAT_EQ(player->instSource->volume(), 1.f) << "the stream's sound is not the player's";
    player->Play();
    world.RunFrames(60);
    // Sixty frames at speed 1.5 move the song 1.5 seconds, so GetTime follows the video's scaled
    // clock and not world time.
    EXPECT_NEAR(player->GetTime(), 1.5, 1e-6);
}

// On a stage where the stream carries the sound, no stream means no song: one error, no
// completion, even after several frames. VideoOnlyTest has the opposite outcome for the same
// missing card.
TEST_F(StreamPlayerTest, AStreamThatFailsIsALoadErrorWhenItIsTheClock) {
    eng::LogCapture log;
    player->LoadSongAudio(MakeSong("song", false), stage);  // no card file
    world.RunFrames(5);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(player->isStreamLoadError);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "StreamVideoPlayer :: the video stream failed to load"));
}

// The object has a video player but no stream component. The error is raised inside LoadSongAudio,
// with no tick, so listeners must be attached before that call.
TEST_F(StreamPlayerTest, AVideoObjectWithoutAStreamIsALoadError) {
    eng::GameObject* bare = world.CreateGameObject("bare-video");
    stage.videoPlayer = bare->AddComponent<eng::VideoPlayer>();
    player->LoadSongAudio(MakeSong("song", false), stage);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(StreamPlayerTest, PreloadSeeksToTheTrimStartWhenReady) {
    WriteCard(R"({"length": 100})");
    player->startTime = 30;
    // Set by hand, because no ChangeTime has run here. The flag must stay false until the seek
    // that Preload causes is really done.
    player->isVideoPlayerSeekComplete = false;
    player->Preload();
    // Two ticks are needed: the first delivers the card and issues the seek to 30, the second
    // reports that seek as complete. Being ready to start therefore doesn't mean that the seek has
    // finished.
    world.Tick();
    EXPECT_TRUE(player->isStreamReadyToStart);
    EXPECT_NEAR(video->time(), 30.0, 1e-9);
    EXPECT_FALSE(player->isVideoPlayerSeekComplete);
    world.Tick();
    EXPECT_TRUE(player->isVideoPlayerSeekComplete);
    EXPECT_FALSE(player->isStreamLoadError);
}

// After a failure both wait flags are true, so code waiting on either one goes on. Ready therefore
// means "answered" here, and only isStreamLoadError tells a failed stream from a working one.
TEST_F(StreamPlayerTest, PreloadOfAFailedStreamLetsNothingWait) {
    player->isVideoPlayerSeekComplete = false;
    player->Preload();  // no card file
    world.Tick();
    EXPECT_TRUE(player->isStreamReadyToStart);
    EXPECT_TRUE(player->isVideoPlayerSeekComplete);
    EXPECT_TRUE(player->isStreamLoadError);
}

// ---------------------------------------------------------------- video-only stages

class VideoOnlyTest : public StreamPlayerTest {
protected:
    // The audio source is added to the video's object, where the player finds and mutes it. Inst
    // and voice last 50 seconds and the cards say 100, so the reported length shows which of the
    // two is the clock.
    void SetUp() override {
        StreamPlayerTest::SetUp();
        videoSound = videoObject->AddComponent<eng::AudioSource>();
        stage.isStreamVideoOnly = true;
        stage.musicInst = Clip(50, "inst");
        stage.musicVoice = Clip(50, "voice");
    }
    eng::AudioSource* videoSound = nullptr;
};

// Completion needs both halves, the audio and the stream. After that the audio leads and the video
// is kept at the trim start plus the song time: with a start of 8, ChangeTime(2) gives 2 in the
// song and 10 in the video.
TEST_F(VideoOnlyTest, TheSongsAudioIsTheClockAndTheStreamFollows) {
    WriteCard(R"({"length": 100})");
    player->startTime = 8;
    player->LoadSongAudio(MakeSong("song", true), stage);
    EXPECT_TRUE(player->isVideoOnly);
    EXPECT_FLOAT_EQ(videoSound->volume(), 0.f) << "the video's own sound is muted";
    EXPECT_EQ(completed, 0) << "the audio is there, the stream is not";
    world.RunFrames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(player->GetLength(), 50.f);

    player->ChangeTime(2);
    EXPECT_NEAR(player->GetTime(), 2.0, 1e-6);
    EXPECT_NEAR(video->time(), 10.0, 1e-9) << "the stream seeks to the trim start plus the time";
    player->Play();
    // Play right after a seek waits here as well, and this tick completes the seek. Audio and
    // video start together in it, so the 60 frames that follow take the song from 2 to 3 seconds.
    world.Tick();
    ASSERT_TRUE(player->instSource->isPlaying());
    EXPECT_TRUE(player->voiceSource->isPlaying());
    EXPECT_TRUE(video->isPlaying());
    world.RunFrames(60);
    EXPECT_NEAR(player->GetTime(), 3.0, 1e-5);

    player->ChangePlaybackSpeed(2.f);
    EXPECT_FLOAT_EQ(player->instSource->pitch(), 2.f);
    EXPECT_FLOAT_EQ(video->playbackSpeed(), 2.f);
    player->SetVolume(true, 0.f);
    EXPECT_FLOAT_EQ(player->voiceSource->volume(), 0.f);
    player->Pause();
    EXPECT_FALSE(player->instSource->isPlaying());
    EXPECT_FALSE(video->isPlaying());
}

// The reverse order of the previous load: the stream answers in the first tick while the voices
// are still being read from a file. Completion must come once, from whichever half finishes last.
TEST_F(VideoOnlyTest, WaitsForTheAudioWhenTheStreamComesFirst) {
    WriteCard(R"({"length": 100})");
    stage.musicVoice = nullptr;  // the voices come from their file
    ASSERT_TRUE(eng::test::WriteMp3(data / "MusicData" / "song_Voices.mp3", 4800, 48000, 2));
    player->LoadSongAudio(MakeSong("song", true), stage);
    world.Tick();
    EXPECT_TRUE(player->isStreamReadyToStart);
    // How many frames the file takes isn't fixed, so the test ticks until completion and doesn't
    // count frames.
    ASSERT_TRUE(test::TickUntil(world, [&] { return completed > 0; }));
    EXPECT_NE(player->voiceSource->clip(), nullptr);
    EXPECT_EQ(completed, 1);
}

// With its own audio the song can do without the picture, so a failed stream still ends in a
// completed load and no error. The failure is kept in isStreamLoadError.
TEST_F(VideoOnlyTest, AFailedStreamLeavesTheSongToItsAudio) {
    player->LoadSongAudio(MakeSong("song", true), stage);  // no card file
    world.RunFrames(3);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(player->isStreamLoadError);

    // Seeks have nothing to wait for: the song plays at once.
    player->ChangeTime(4);
    EXPECT_TRUE(player->isVideoPlayerSeekComplete);
    player->Play();
    // No tick lies between Play and this check: with no stream to wait for, ChangeTime leaves the
    // seek marked complete and Play acts in the call. Thirty frames then add half a second to 4.
    EXPECT_TRUE(player->instSource->isPlaying());
    world.RunFrames(30);
    EXPECT_NEAR(player->GetTime(), 4.5, 1e-5);
}

// This overload depends on isVideoOnly being set beforehand. When it is false the clip is ignored,
// with neither a completion nor a clip set; when it is true the load completes inside the call.
TEST_F(VideoOnlyTest, ACustomClipIsTakenOnlyOnVideoOnlyStages) {
    auto clip = Clip(3, "custom");
    player->isVideoOnly = false;
    player->LoadSongAudio(MakeSong("custom", false), clip);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(player->instSource->clip(), nullptr);
    player->isVideoOnly = true;
    player->LoadSongAudio(MakeSong("custom", false), clip);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(player->instSource->clip(), clip);
}

}  // namespace
}  // namespace bb
