/*
 * Checks what an audio source reports about its position and state while it plays, seeks, loops,
 * ends and is switched off. Most tests run on the virtual device, where a tick mixes exactly 1/60
 * s, so expected positions are multiples of 800 samples times the pitch. Three readings are
 * compared: timeSamples() and exactTime() follow what was mixed, and time() is a smoothed clock
 * that must stay close to them. The smoothing tests remove the device and pull the mixer in larger
 * buffers against a hand-driven clock, so that the readings can differ.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/World.h"

namespace eng {
namespace {

// 800 samples; 48000 divides evenly by 60, so positions after whole frames at pitch 1 need no
// rounding.
constexpr std::int64_t kFrame = kAudioSampleRate / 60;  // samples per 1/60 s frame

// A fresh world with one source holding four seconds of sound; the mixer runs on the virtual
// device, so every tick moves a playing source on by exactly one frame's samples.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        source = world.CreateGameObject("music")->AddComponent<AudioSource>();
        // Four seconds are 192000 samples. A test that plays this clip without a loop has to stay
        // below that, or the source stops and goes back to 0; the longest run here uses three
        // seconds.
        source->setClip(test::ConstantClip(4 * kAudioSampleRate, 0.1f, "song"));
    }
    AudioMixer& mixer() { return AudioMixer::Of(world); }

    World world;
    // Owned by its game object in the world; the fixture only borrows it.
    AudioSource* source = nullptr;
};

// ---------------------------------------------------------------- position after frames

struct PositionCase {
    int frames;
    float pitch;
    // frames * 800 * pitch, for example 60 * 800 * 1.5 = 72000.
    std::int64_t expectedSamples;
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.frames << " frames at pitch " << c.pitch; }

class AudioSourcePositionTest : public AudioSourceTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(AudioSourcePositionTest, CountsExactlyTheFramesMixed) {
    const PositionCase& c = GetParam();
    source->setPitch(c.pitch);
    source->Play();
    world.RunFrames(c.frames);
    EXPECT_EQ(source->timeSamples(), c.expectedSamples);
    EXPECT_DOUBLE_EQ(source->exactTime(), static_cast<double>(c.expectedSamples) / kAudioSampleRate);
    EXPECT_NEAR(source->time(), source->exactTime(), 1e-9) << "headless, the reported time is the exact one";
    // Holds at pitch 0 too: the source doesn't move but still counts as playing.
    EXPECT_TRUE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Frames, AudioSourcePositionTest,
                         ::testing::Values(PositionCase{0, 1.f, 0}, PositionCase{1, 1.f, kFrame},
                                           PositionCase{59, 1.f, 59 * kFrame}, PositionCase{60, 1.f, 48000},
                                           PositionCase{61, 1.f, 61 * kFrame}, PositionCase{150, 1.f, 120000},
                                           PositionCase{1, 1.5f, 1200}, PositionCase{60, 1.5f, 72000},
                                           PositionCase{7, 2.f, 7 * 2 * kFrame}, PositionCase{90, 0.5f, 36000},
                                           PositionCase{45, 0.f, 0}),
                         [](const auto& tp) {
                             // gtest wants test names that are unique and made of letters, digits
                             // and underscores, so the pitch is written as a whole percentage: 1.5
                             // becomes "60FramesAtPitch150Percent".
                             return std::to_string(tp.param.frames) + "FramesAtPitch" +
                                    std::to_string(static_cast<int>(tp.param.pitch * 100)) + "Percent";
                         });

TEST_F(AudioSourceTest, FractionalPitchKeepsTheSubSamplePosition) {
    // 800 * 1.001 = 800.8 frames each tick: whole samples plus a remainder that adds up.
    source->setPitch(1.001f);
    // Read back as the float that is really stored, because 1.001 has no exact float and the
    // difference would grow over 48000 steps.
    const double step = static_cast<double>(source->pitch());
    source->Play();
    world.RunFrames(60);
    EXPECT_NEAR(source->exactTime(), 48000 * step / kAudioSampleRate, 1e-6);
    // timeSamples() is the whole part of the position, about 48048 here. Dropping the remainder of
    // 0.8 on each tick would give 48000.
    EXPECT_EQ(source->timeSamples(), static_cast<std::int64_t>(48000 * step));
}

// ---------------------------------------------------------------- seek, pause, stop

TEST_F(AudioSourceTest, SeeksShowAtOnceInEveryReading) {
    source->Play();
    world.RunFrames(10);

    // 1.25 s * 48000 = 60000. All three readings must agree before any tick has run, and 1.25 is
    // exact in binary, so plain equality works.
    source->setTime(1.25);
    EXPECT_EQ(source->timeSamples(), 60000);
    EXPECT_EQ(source->exactTime(), 1.25);
    EXPECT_EQ(source->time(), 1.25);
    world.Tick();
    EXPECT_EQ(source->timeSamples(), 60000 + kFrame);

    source->setTimeSamples(12345);
    EXPECT_EQ(source->timeSamples(), 12345);
    EXPECT_DOUBLE_EQ(source->exactTime(), 12345.0 / kAudioSampleRate);
    // The smoothed time must jump with the seek as well, not glide towards it.
    EXPECT_DOUBLE_EQ(source->time(), 12345.0 / kAudioSampleRate);
    world.Tick();
    EXPECT_EQ(source->timeSamples(), 12345 + kFrame);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SeeksStayInsideTheClip) {
    const std::int64_t length = source->clip()->lengthSamples();
    struct Case {
        double seconds;
        std::int64_t expected;
    };
    // Times past the end clamp to the length itself, 192000, not to the last sample. Negative
    // times clamp to 0.
    const Case cases[] = {{-1.0, 0}, {0.0, 0}, {3.5, 168000}, {4.0, length}, {99.0, length}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        source->setTime(c.seconds);
        EXPECT_EQ(source->timeSamples(), c.expected);
    }
    source->setTimeSamples(-5);
    EXPECT_EQ(source->timeSamples(), 0);
}

TEST_F(AudioSourceTest, StoppedSourcePlaysFromWhereItWasSet) {
    source->setTime(2.0);
    world.RunFrames(5);
    EXPECT_EQ(source->timeSamples(), 96000) << "a stopped source does not move";
    // On a stopped source Play starts from the position set before; only on one that is already
    // playing does it start over.
    source->Play();
    world.RunFrames(3);
    EXPECT_EQ(source->timeSamples(), 96000 + 3 * kFrame);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    source->Play();
    world.RunFrames(30);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    world.RunFrames(30);
    EXPECT_EQ(source->timeSamples(), 30 * kFrame);
    // The smoothed time holds as well, although thirty more frames have passed: 30 * 800 = 24000
    // samples, or 0.5 s.
    EXPECT_EQ(source->time(), 0.5);
    EXPECT_EQ(source->exactTime(), 0.5);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    world.RunFrames(10);
    EXPECT_EQ(source->timeSamples(), 40 * kFrame);

    // Play after Pause resumes too; Play on a playing source starts over.
    source->Pause();
    world.RunFrames(5);
    source->Play();
    world.RunFrames(2);
    // 40 frames before the pause plus 2 after it; the 5 paused ones don't count.
    EXPECT_EQ(source->timeSamples(), 42 * kFrame);
    source->Play();
    // The restart shows at once, before the next tick mixes anything.
    EXPECT_EQ(source->timeSamples(), 0);
    world.RunFrames(1);
    EXPECT_EQ(source->timeSamples(), kFrame);
}

TEST_F(AudioSourceTest, StopGoesBackToTheStart) {
    source->Play();
    world.RunFrames(20);
    // Unlike Pause, this gives up the position, and the reset is visible without a tick.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    EXPECT_EQ(source->time(), 0.0);
    world.RunFrames(5);
    EXPECT_EQ(source->timeSamples(), 0);
}

TEST_F(AudioSourceTest, NewClipStopsTheSource) {
    source->Play();
    world.RunFrames(20);
    // A position only means something within its clip, so changing the clip resets it and ends
    // playback. Call Play after setClip, not before.
    source->setClip(test::ConstantClip(kAudioSampleRate, 0.2f));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
}

// ---------------------------------------------------------------- ends and loops

struct EndCase {
    const char* name;
    std::int64_t clipFrames;
    float pitch;
    bool loop;
    int frames;
    bool playing;
    // Position after `frames` ticks of 800 samples times the pitch: wrapped to the clip's length
    // if looping, 0 if the clip has ended.
    std::int64_t expected;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class AudioSourceEndTest : public AudioSourceTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioSourceEndTest, WrapsOrStopsAtTheEnd) {
    const EndCase& c = GetParam();
    source->setClip(test::ConstantClip(c.clipFrames, 0.1f));
    source->setLoop(c.loop);
    source->setPitch(c.pitch);
    source->Play();
    world.RunFrames(c.frames);
    EXPECT_EQ(source->isPlaying(), c.playing);
    EXPECT_EQ(source->timeSamples(), c.expected);
}

// The cases sit around the end of the clip. Two ticks mix 1600 samples: a looped 1000-sample clip
// is then at 600 and a looped 1600-sample one at 0. Without a loop, 1600 samples are used up in
// that same tick, so the source has already stopped, while 1601 leave one to play and it is still
// running at 1600. With 300 samples, a single tick wraps more than once.
INSTANTIATE_TEST_SUITE_P(Clips, AudioSourceEndTest,
                         ::testing::Values(EndCase{"LoopWrapsOnce", 1000, 1.f, true, 2, true, 600},
                                           EndCase{"LoopWrapsOnTheLastFrame", 1600, 1.f, true, 2, true, 0},
                                           EndCase{"LoopWrapsManyTimes", 300, 1.f, true, 3, true, 2400 % 300},
                                           EndCase{"LoopAtPitch", 1000, 1.5f, true, 2, true, 2400 % 1000},
                                           EndCase{"EndStopsAndRewinds", 1000, 1.f, false, 2, false, 0},
                                           EndCase{"EndsExactlyOnAFrame", 1600, 1.f, false, 2, false, 0},
                                           EndCase{"OneSampleShort", 1601, 1.f, false, 2, true, 1600}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(AudioSourceTest, LoopWrapShowsInTheReportedTime) {
    source->setClip(test::ConstantClip(10 * kFrame, 0.1f));
    source->setLoop(true);
    source->Play();
    world.RunFrames(9);
    EXPECT_NEAR(source->time(), 9.0 / 60, 1e-9);
    world.RunFrames(2);
    EXPECT_EQ(source->timeSamples(), kFrame);
    // Eleven frames into a ten-frame loop, the reported time falls from 9/60 to 1/60 s; it must
    // not run on to 11/60.
    EXPECT_NEAR(source->time(), 1.0 / 60, 1e-9);
}

// ---------------------------------------------------------------- smoothing

// The test plays the device's part: it pulls the mixer in buffers of its own size, as SDL's
// callback does from its thread, against a frame clock that runs at another pace. The steady
// clock is the device's.
class AudioSmoothingTest : public AudioSourceTest {
protected:
    void SetUp() override {
        // The base has to run first: it creates the source that these tests play.
        AudioSourceTest::SetUp();
        // Stops world ticks from mixing, so the source moves only when RunDeviceTo pulls.
        mixer().SetDevice(nullptr);
        // The mixer now reads its time from deviceClock, so a test moves time forward by adding to
        // that field and never has to wait.
        mixer().SetClock([this] { return deviceClock; });
        buffer.resize(static_cast<size_t>(kBuffer) * 2);
    }
    // Feeds the device up to `seconds` of its own clock, a buffer at a time.
    void RunDeviceTo(double seconds) {
        // Pulls whole buffers only, and `pulled` keeps the total across calls. After 1/60 s there
        // are 800 samples due, too few for 1024, so nothing is mixed; after 2/60 s, 1600 are due
        // and one buffer goes out.
        while (static_cast<double>(pulled + kBuffer) <= seconds * kAudioSampleRate) {
            mixer().Mix(buffer.data(), kBuffer);
            pulled += kBuffer;
        }
    }

    // Larger than the 800 samples of a frame, so some frames bring no new audio. Those are the
    // gaps the smoothing has to fill.
    static constexpr int kBuffer = 1024;
    std::vector<float> buffer;
    std::int64_t pulled = 0;
    double deviceClock = 0;
};

TEST_F(AudioSmoothingTest, RisesEveryFrameBetweenDeviceBuffers) {
    source->Play();
    double last = source->time();
    // Three seconds, which stays inside the four-second clip.
    for (int frame = 0; frame < 180; ++frame) {
        deviceClock += 1.0 / 60;
        RunDeviceTo(deviceClock);
        world.Tick();
        const double t = source->time();
        // Strictly greater, including in frames where no buffer was pulled and the exact position
        // stood still.
        ASSERT_GT(t, last) << "frame " << frame;
        // Rising steadily isn't enough: a clock that drifts away from the mixed position would
        // pass the check above but not this one.
        ASSERT_LE(std::abs(t - source->exactTime()), AudioMixer::kSnapSeconds) << "frame " << frame;
        last = t;
    }
    // The exact position moved in steps of a buffer; the reported one every frame.
    EXPECT_EQ(source->timeSamples() % kBuffer, 0);
}

TEST_F(AudioSmoothingTest, SnapsAfterSeeksAndDeviceStalls) {
    source->Play();
    // Passing false lets time go on while no buffer is pulled, which is how a stalled device looks
    // to the mixer.
    auto frame = [&](bool deviceRuns) {
        deviceClock += 1.0 / 60;
        if (deviceRuns) RunDeviceTo(deviceClock);
        world.Tick();
    };
    for (int i = 0; i < 30; ++i) frame(true);

    // A seek back: reported at once, and the clock runs on from there.
    source->setTime(0.1);
    // Equal at once, with no tick between: a seek bypasses the smoothing, even backwards.
    EXPECT_EQ(source->time(), 0.1);
    const double afterSeek = source->exactTime();
    frame(true);
    EXPECT_GE(source->time(), afterSeek);
    EXPECT_LE(std::abs(source->time() - source->exactTime()), AudioMixer::kSnapSeconds);

    // The device stalls: the clock runs ahead for a while, then falls back to the truth.
    double last = source->time();
    bool snappedBack = false;
    // Twenty frames are a third of a second. That has to be longer than kSnapSeconds, or the clock
    // would never run far enough ahead to snap back.
    for (int i = 0; i < 20; ++i) {
        frame(false);
        const double t = source->time();
        // The exact position stands still during the stall, so the reported time can fall only by
        // snapping back, and then it must land exactly on it.
        if (t < last) {
            snappedBack = true;
            EXPECT_EQ(t, source->exactTime());
        }
        ASSERT_LE(std::abs(t - source->exactTime()), AudioMixer::kSnapSeconds) << "stalled frame " << i;
        last = t;
    }
    EXPECT_TRUE(snappedBack);

    // The device catches up in one go: the clock jumps forward to it.
    RunDeviceTo(deviceClock);
    world.Tick();
    // Exactly equal, not merely within the limit: a gap this large is closed in one jump rather
    // than smoothed away.
    EXPECT_EQ(source->time(), source->exactTime());
}

TEST_F(AudioSourceTest, ReportedTimeRisesAtPitch) {
    source->setPitch(1.5f);
    source->Play();
    double last = -1;
    for (int i = 0; i < 60; ++i) {
        world.Tick();
        ASSERT_GT(source->time(), last);
        last = source->time();
    }
    // One second of ticks at pitch 1.5 covers 1.5 s of the clip; the reported time is measured in
    // the clip, not in real time.
    EXPECT_NEAR(last, 1.5, 1e-9);
}

// ---------------------------------------------------------------- lifecycle

TEST_F(AudioSourceTest, DisablingStopsAndUnregisters) {
    source->Play();
    world.RunFrames(5);
    ASSERT_EQ(mixer().voiceCount(), 1u);

    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    EXPECT_EQ(mixer().voiceCount(), 0u);

    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Play on a disabled audio source ('music')"));

    source->setEnabled(true);
    // Back to 1 although nothing plays: voiceCount() counts the enabled sources, not the sounding
    // ones.
    EXPECT_EQ(mixer().voiceCount(), 1u);
    EXPECT_FALSE(source->isPlaying()) << "enabling plays only with playOnAwake";
    source->Play();
    world.RunFrames(2);
    EXPECT_EQ(source->timeSamples(), 2 * kFrame);
}

TEST_F(AudioSourceTest, InactiveObjectStopsItsSource) {
    source->Play();
    // Switching off the whole game object acts on the source like disabling it, and takes effect
    // without a tick.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMixer) {
    AudioSource* other = world.CreateGameObject("effects")->AddComponent<AudioSource>();
    other->setClip(test::ConstantClip(kAudioSampleRate, 0.3f));
    other->Play();
    other->PlayOneShot(test::ConstantClip(kAudioSampleRate, 0.3f));
    source->Play();
    ASSERT_EQ(mixer().voiceCount(), 2u);
    ASSERT_EQ(mixer().oneShotCount(), 1u);

    Object::Destroy(other->gameObject());
    world.Tick();  // destruction runs at the end of the frame
    EXPECT_EQ(mixer().voiceCount(), 1u);
    // The one-shot had most of its second left, but it goes with the source that played it.
    EXPECT_EQ(mixer().oneShotCount(), 0u);
    world.RunFrames(3);
    // Four frames, not three: the tick that carried out the destruction also mixed this source.
    EXPECT_EQ(source->timeSamples(), 4 * kFrame);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    GameObject* holder = world.CreateGameObject("intro");
    // The object is switched off before the source is added, so that the clip and playOnAwake are
    // in place by the time SetActive(true) enables it.
    holder->SetActive(false);
    auto* intro = holder->AddComponent<AudioSource>();
    intro->setClip(test::ConstantClip(kAudioSampleRate, 0.1f));
    intro->playOnAwake = true;
    EXPECT_FALSE(intro->isPlaying());

    holder->SetActive(true);
    // Playing starts inside SetActive, so the two frames that follow count in full.
    EXPECT_TRUE(intro->isPlaying());
    world.RunFrames(2);
    EXPECT_EQ(intro->timeSamples(), 2 * kFrame);
}

TEST_F(AudioSourceTest, SettingsAreClamped) {
    struct Case {
        float set;
        float volume;
        float pitch;
    };
    // One number is given to both setters because their ranges differ: volume is held to 0 to 1
    // and pitch to 0 to 16, so 100 becomes 1 and 16.
    const Case cases[] = {{-1.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f}, {2.f, 1.f, 2.f}, {100.f, 1.f, 16.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        source->setVolume(c.set);
        source->setPitch(c.set);
        EXPECT_EQ(source->volume(), c.volume);
        EXPECT_EQ(source->pitch(), c.pitch);
    }
    // Comparisons with NaN are false, so clamping alone may let it through, and a NaN pitch would
    // spoil the position for good. The 16 expected below is what the last case left.
    source->setPitch(std::nanf(""));
    EXPECT_EQ(source->pitch(), 16.f) << "not a number leaves the pitch alone";
}

}  // namespace
}  // namespace eng
