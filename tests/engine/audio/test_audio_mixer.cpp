/*
 * Checks the mixer's output sample by sample against sums worked out by hand, mostly from clips of
 * one constant level. The shared fixture detaches the device and pulls the mixer itself, so in
 * those tests a source moves only when the test mixes, and the position and slot counts after a
 * pull are exact. World ticks are used there just for main-thread work, such as destroying objects
 * and releasing finished clips. The tests at the end keep the virtual device instead and drive it
 * with world ticks, comparing the samples mixed with the time covered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/World.h"

namespace eng {
namespace {

// The test pulls the mixer itself (no device), so it sees every frame of the output.
class AudioMixerTest : public ::testing::Test {
protected:
    // A new mixer starts on the virtual device, which mixes whenever the world ticks. Left
    // attached, it would move the sources behind the test's back in the tests that also call Tick.
    void SetUp() override { mixer().SetDevice(nullptr); }
    AudioMixer& mixer() { return AudioMixer::Of(world); }

    // The clip may be left out for a source that plays only one-shots. The source belongs to its
    // game object, so the pointer is good only until that object is destroyed.
    AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip = nullptr) {
        auto* s = world.CreateGameObject(name)->AddComponent<AudioSource>();
        if (clip) s->setClip(std::move(clip));
        return s;
    }
    // Mixes `frames` frames and returns the left channel (the tests' clips are the same on both).
    std::vector<float> Pull(int frames) {
        // The fill value lies far outside the levels used here, so a frame the mixer leaves
        // unwritten fails the comparison instead of passing for silence.
        std::vector<float> out(static_cast<size_t>(frames) * 2, -99.f);
        mixer().Mix(out.data(), frames);
        std::vector<float> left(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            // The samples are interleaved: frame i sits at 2i and 2i+1. This has to be an EXPECT,
            // because gtest's ASSERT macros can't be used in a function that returns a value.
            EXPECT_EQ(out[2 * static_cast<size_t>(i)], out[2 * static_cast<size_t>(i) + 1]) << "frame " << i;
            left[static_cast<size_t>(i)] = out[2 * static_cast<size_t>(i)];
        }
        return left;
    }
    // Every frame of `got` in [from, to) equals `want`.
    static void ExpectLevel(const std::vector<float>& got, size_t from, size_t to, float want) {
        // The comparison is exact, so pass levels that add up without rounding, such as 0.25 +
        // 0.125. `to` must not exceed got.size(). A failed ASSERT leaves this helper only, not the
        // calling test.
        for (size_t i = from; i < to; ++i) ASSERT_EQ(got[i], want) << "frame " << i;
    }

    World world;
};

// Mixing with nothing to play must still overwrite the caller's buffer with zeros.
TEST_F(AudioMixerTest, SilenceWithoutSources) {
    const auto out = Pull(256);
    ExpectLevel(out, 0, out.size(), 0.f);
}

// A mono clip is kept as one channel and sounds the same on both sides, at any pitch, beside
// a stereo clip that keeps its own sides.
TEST_F(AudioMixerTest, MonoClipsSoundOnBothSidesBesideStereoOnes) {
    std::vector<float> ramp(400);
    // Sample i holds i / 1000, so the value read at any position p is p / 1000, between samples
    // too: frame 2 at pitch 0.75 sits at 1.5 and gives 0.0015. Frame 199 at pitch 1.5 reaches
    // 298.5, still inside the 400 samples.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.f;
    auto mono = AudioClip::FromSamples("mono", ramp, 1);
    ASSERT_TRUE(mono);
    // As many stored samples as were given: the mono clip is not doubled into two channels.
    EXPECT_EQ(mono->samples().size(), ramp.size());
    std::vector<float> sides;
    // Opposite signs tell the sides apart, so swapped or blended channels would show.
    for (int i = 0; i < 400; ++i) sides.insert(sides.end(), {0.1f, -0.1f});
    auto stereo = AudioClip::FromSamples("stereo", sides, 2);
    for (const float pitch : {1.f, 0.75f, 1.5f}) {
        SCOPED_TRACE(pitch);
        AudioSource* a = MakeSource("mono", mono);
        AudioSource* b = MakeSource("stereo", stereo);
        a->setPitch(pitch);
        a->Play();
        b->Play();
        // Pull demands equal channels, which the stereo clip breaks on purpose, so this test calls
        // Mix directly.
        std::vector<float> out(200 * 2);
        mixer().Mix(out.data(), 200);
        for (int i = 0; i < 200; ++i) {
            // Taking the stereo clip's constant off each side leaves the mono clip's share, which
            // must match on both.
            const float left = out[2 * static_cast<size_t>(i)] - 0.1f;
            const float right = out[2 * static_cast<size_t>(i) + 1] + 0.1f;
            ASSERT_NEAR(left, right, 1e-6f) << "frame " << i;
            ASSERT_NEAR(left, static_cast<float>(i) * pitch / 1000.f, 1e-5f) << "frame " << i;
        }
        Object::Destroy(a->gameObject());
        Object::Destroy(b->gameObject());
        // Destroy takes effect in a tick. Without one, this round's two sources would still sound
        // during the next pitch.
        world.Tick(0.0);
    }
}

// ---------------------------------------------------------------- one-shots

struct OneShotCase {
    const char* name;
    float sourceVolume;
    // Multiplies with the source's own volume: a 0.5 clip at source volume 0.5 and scale 0.5
    // sounds at 0.125.
    float volumeScale;
};

class OneShotTest : public AudioMixerTest, public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(OneShotTest, MixesOverTheMusicWithoutCuttingIt) {
    const OneShotCase& c = GetParam();
    AudioSource* music = MakeSource("music", test::ConstantClip(kAudioSampleRate, 0.25f, "music"));
    AudioSource* sfx = MakeSource("sfx");
    sfx->setVolume(c.sourceVolume);
    music->Play();

    auto out = Pull(100);
    ExpectLevel(out, 0, 100, 0.25f);

    sfx->PlayOneShot(test::ConstantClip(300, 0.5f, "hit"), c.volumeScale);
    music->PlayOneShot(test::ConstantClip(200, 0.125f, "tick"));  // over its own music, too
    // The "Silent" case counts as well: a one-shot with scale 0 still takes a slot and runs its
    // full length.
    EXPECT_EQ(mixer().oneShotCount(), 2u);
    // One pull spans both endings. In the "Full" case the level is 0.25 + 0.5 + 0.125 = 0.875 up
    // to frame 200, 0.75 up to frame 300, then 0.25 for the music alone.
    out = Pull(500);
    const float hit = 0.5f * c.sourceVolume * c.volumeScale;
    ExpectLevel(out, 0, 200, 0.25f + hit + 0.125f);
    ExpectLevel(out, 200, 300, 0.25f + hit);
    ExpectLevel(out, 300, 500, 0.25f);

    EXPECT_TRUE(music->isPlaying());
    // 100 + 500 frames: the one-shot played on the music's own source neither restarted nor moved
    // it.
    EXPECT_EQ(music->timeSamples(), 600);
    EXPECT_EQ(mixer().oneShotCount(), 0u);
}

// The volumes and scales are 1, 0.5 or 0, so the products and sums are exact floats and
// ExpectLevel can compare them with ==.
INSTANTIATE_TEST_SUITE_P(Volumes, OneShotTest,
                         ::testing::Values(OneShotCase{"Full", 1.f, 1.f}, OneShotCase{"HalfScale", 1.f, 0.5f},
                                           OneShotCase{"QuietSource", 0.5f, 1.f},
                                           OneShotCase{"Both", 0.5f, 0.5f}, OneShotCase{"Silent", 1.f, 0.f}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(AudioMixerTest, OneShotsPauseAndStopWithTheirSource) {
    AudioSource* sfx = MakeSource("sfx");
    sfx->PlayOneShot(test::ConstantClip(300, 0.5f));
    auto out = Pull(100);
    ExpectLevel(out, 0, 100, 0.5f);

    // 100 of the 300 frames have sounded by now, so 200 are left to play after UnPause.
    sfx->Pause();
    out = Pull(100);
    ExpectLevel(out, 0, 100, 0.f);
    sfx->UnPause();
    out = Pull(300);
    ExpectLevel(out, 0, 200, 0.5f);  // the rest of it, not the start again
    ExpectLevel(out, 200, 300, 0.f);

    sfx->PlayOneShot(test::ConstantClip(300, 0.5f));
    // Stop drops the one-shot at once: the count is zero before the mixer is pulled again, and
    // later pulls stay silent.
    sfx->Stop();
    EXPECT_EQ(mixer().oneShotCount(), 0u);
    out = Pull(100);
    ExpectLevel(out, 0, 100, 0.f);
}

TEST_F(AudioMixerTest, FullOneShotPoolReplacesTheOldest) {
    AudioSource* sfx = MakeSource("sfx");
    // The first is louder, so its loss shows.
    sfx->PlayOneShot(test::ConstantClip(1000, 0.25f));
    // Starts at 1 because the loud one-shot already holds a slot, so the pool ends up exactly
    // full. Steps of 1/128 keep the total easy to tell apart from one with a missing sound.
    for (int i = 1; i < AudioMixer::kOneShotSlots; ++i) sfx->PlayOneShot(test::ConstantClip(1000, 1.f / 128));
    ASSERT_EQ(mixer().oneShotCount(), static_cast<size_t>(AudioMixer::kOneShotSlots));
    auto out = Pull(10);
    EXPECT_FLOAT_EQ(out[0], 0.25f + (AudioMixer::kOneShotSlots - 1) / 128.f);

    // With no slot free, the new sound takes over the oldest one's. The total goes from 0.25 to
    // 0.5 plus the same quiet rest, and the count stays the same.
    sfx->PlayOneShot(test::ConstantClip(1000, 0.5f));
    EXPECT_EQ(mixer().oneShotCount(), static_cast<size_t>(AudioMixer::kOneShotSlots));
    out = Pull(10);
    EXPECT_FLOAT_EQ(out[0], 0.5f + (AudioMixer::kOneShotSlots - 1) / 128.f);
}

TEST_F(AudioMixerTest, FinishedOneShotsFreeTheirSlots) {
    AudioSource* sfx = MakeSource("sfx");
    auto clip = test::ConstantClip(100, 0.5f);
    // Two sounds a round for three times the pool size is six times what the pool can hold, so
    // slots that were never freed would soon spoil the count.
    for (int round = 0; round < 3 * AudioMixer::kOneShotSlots; ++round) {
        sfx->PlayOneShot(clip);
        sfx->PlayOneShot(clip);
        ASSERT_EQ(mixer().oneShotCount(), 2u) << "round " << round;
        const auto out = Pull(100);
        // Frame 99 is the last of the clip: both copies still sound there, 0.5 + 0.5, and the same
        // pull then frees both slots.
        ASSERT_EQ(out[99], 1.f) << "round " << round;
        ASSERT_EQ(mixer().oneShotCount(), 0u);
        world.Tick();  // the main thread lets go of the clips
    }
    // The one reference left is the test's own. Mixing frees the slot for counting, but the clip
    // is released in the world tick.
    EXPECT_EQ(clip.use_count(), 1) << "no slot holds the clip once its sound is over";
}

TEST_F(AudioMixerTest, OneShotWithoutClipOrOnADisabledSourceIsRefused) {
    AudioSource* sfx = MakeSource("sfx");
    LogCapture log;
    sfx->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot was called without a clip"));
    sfx->setEnabled(false);
    sfx->PlayOneShot(test::ConstantClip(100, 0.5f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot on a disabled audio source ('sfx')"));
    EXPECT_EQ(mixer().oneShotCount(), 0u);
}

// ---------------------------------------------------------------- groups and volumes

struct GroupCase {
    const char* name;
    std::vector<std::pair<const char*, float>> parameters;
    float expected;  // music plays 0.5 in "Music", the click 0.25 in "SFX", the voice 0.125 in none
};

// gtest finds this by argument-dependent lookup and names the case with it in failure messages;
// without it the struct is printed as raw bytes.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class MixerGroupTest : public AudioMixerTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(MixerGroupTest, GroupParametersScaleTheirSources) {
    const GroupCase& c = GetParam();
    AudioSource* music = MakeSource("music", test::ConstantClip(1000, 0.5f));
    music->setOutputGroup("Music");
    AudioSource* click = MakeSource("click", test::ConstantClip(1000, 0.25f));
    click->setOutputGroup("SFX");
    // Has no output group, so among the parameters only MasterVolume reaches it. That is why
    // "MusicOff" leaves 0.25 + 0.125 = 0.375.
    AudioSource* voice = MakeSource("voice", test::ConstantClip(1000, 0.125f));
    music->Play();
    click->Play();
    voice->Play();
    for (const auto& [name, value] : c.parameters) ASSERT_TRUE(mixer().SetFloat(name, value)) << name;
    const auto out = Pull(64);
    EXPECT_FLOAT_EQ(out[0], c.expected);
    // The last frame equals the first: a parameter set before the pull applies in full from frame
    // 0, with no fade.
    EXPECT_FLOAT_EQ(out[63], c.expected);
}

// The group volume applies first, then the master: "MasterAndGroup" gives (0.5 * 0.5 + 0.25 +
// 0.125) * 0.5 = 0.3125. Values outside 0 to 1 are accepted and clamped, so SetFloat still returns
// true for 4 and -3. "VoiceVolume" belongs to a group called "Voice", and the source that is
// merely named "voice" isn't in it.
INSTANTIATE_TEST_SUITE_P(
    Parameters, MixerGroupTest,
    ::testing::Values(GroupCase{"Defaults", {}, 0.875f}, GroupCase{"MusicHalf", {{"MusicVolume", 0.5f}}, 0.625f},
                      GroupCase{"MusicOff", {{"MusicVolume", 0.f}}, 0.375f},
                      GroupCase{"SfxOff", {{"SFXVolume", 0.f}}, 0.625f},
                      GroupCase{"MasterScalesAll", {{"MasterVolume", 0.5f}}, 0.4375f},
                      GroupCase{"MasterAndGroup", {{"MasterVolume", 0.5f}, {"MusicVolume", 0.5f}}, 0.3125f},
                      GroupCase{"AboveOneIsOne", {{"MusicVolume", 4.f}}, 0.875f},
                      GroupCase{"BelowZeroIsZero", {{"SFXVolume", -3.f}}, 0.625f},
                      GroupCase{"OtherGroupLeavesThese", {{"VoiceVolume", 0.f}}, 0.875f}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(AudioMixerTest, GroupSetBeforeItsSourcesAndChangedWhilePlaying) {
    // No source uses the group yet; the value must be kept for the one that joins later.
    ASSERT_TRUE(mixer().SetFloat("MusicVolume", 0.5f));
    AudioSource* music = MakeSource("music", test::ConstantClip(1000, 0.5f));
    music->setOutputGroup("Music");
    music->Play();
    EXPECT_EQ(Pull(4)[0], 0.25f);
    // The new group has its default volume of 1, so the level is back at the clip's own 0.5 on the
    // next pull, without a restart.
    music->setOutputGroup("Other");
    EXPECT_EQ(Pull(4)[0], 0.5f);
    music->setOutputGroup("");
    mixer().setMasterVolume(0.5f);
    EXPECT_EQ(Pull(4)[0], 0.25f);
    music->setMute(true);
    EXPECT_EQ(Pull(4)[0], 0.f);
    // Four pulls of 4 frames, the muted one included.
    EXPECT_EQ(music->timeSamples(), 16) << "muted, the position still moves";
}

TEST_F(AudioMixerTest, GetFloatKnowsTheGroupsInUse) {
    // Starts at a value no volume can have, so reading 1 proves that GetFloat wrote it.
    float value = -1;
    EXPECT_TRUE(mixer().GetFloat("MasterVolume", value));
    EXPECT_EQ(value, 1.f);
    EXPECT_FALSE(mixer().GetFloat("MusicVolume", value)) << "no such group yet";

    // Naming a group on a source is enough to create it, at volume 1. SetFloat creates one too, as
    // SFXVolume shows below with no source in it.
    MakeSource("music")->setOutputGroup("Music");
    EXPECT_TRUE(mixer().GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 1.f);
    ASSERT_TRUE(mixer().SetFloat("SFXVolume", 0.3f));
    EXPECT_TRUE(mixer().GetFloat("SFXVolume", value));
    EXPECT_EQ(value, 0.3f);
    ASSERT_TRUE(mixer().SetFloat("MasterVolume", 0.7f));
    // The "MasterVolume" parameter and masterVolume() are two ways to the same value.
    EXPECT_EQ(mixer().masterVolume(), 0.7f);
}

TEST_F(AudioMixerTest, BadParametersAreRefusedWithALogLine) {
    struct Case {
        const char* name;
        float value;
        const char* log;
    };
    // A parameter is a group name followed by "Volume": "Music" lacks the ending and "Volume"
    // lacks the group. The last two names are well formed but their values are not finite.
    const Case cases[] = {{"Music", 0.5f, "the mixer has no parameter 'Music'"},
                          {"Volume", 0.5f, "the mixer has no parameter 'Volume'"},
                          {"", 0.5f, "the mixer has no parameter ''"},
                          {"MusicVolume", std::nanf(""), "can't be set"},
                          {"MusicVolume", INFINITY, "can't be set"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so a line logged by an earlier one can't satisfy this
        // check.
        LogCapture log;
        EXPECT_FALSE(mixer().SetFloat(c.name, c.value));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.log));
    }
    float value = 0;
    EXPECT_FALSE(mixer().GetFloat("Music", value));
    EXPECT_FALSE(mixer().GetFloat("MusicVolume", value)) << "refused values make no group";
}

// ---------------------------------------------------------------- pitch

TEST_F(AudioMixerTest, PitchInterpolatesBetweenSamples) {
    struct Case {
        float pitch;
        bool loop;
    };
    const Case cases[] = {{0.5f, false}, {1.5f, false}, {0.25f, false}, {1.f, false}, {1.5f, true}, {1.f, true}};
    const std::int64_t length = 64;
    // Position p in this ramp reads p / 64, which turns a wrong position directly into a wrong
    // level.
    auto ramp = test::MakeClip(length, [](std::int64_t i) { return static_cast<float>(i) / 64.f; });
    AudioSource* s = MakeSource("ramp", ramp);
    for (const Case& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + (c.loop ? " looped" : ""));
        s->setPitch(c.pitch);
        s->setLoop(c.loop);
        s->Play();
        s->setTimeSamples(0);
        const int frames = 150;  // past the clip's end, twice round it when looped at its own rate
        const auto out = Pull(frames);
        for (int i = 0; i < frames; ++i) {
            double at = i * static_cast<double>(c.pitch);
            float want;
            if (c.loop) {
                at = std::fmod(at, static_cast<double>(length));
                const auto a = static_cast<std::int64_t>(at);
                // The last sample blends into the first when looping. At pitch 1.5, frame 85 is at
                // 127.5, which wraps to 63.5: halfway from 63 to 0, so 31.5 / 64.
                const std::int64_t b = (a + 1) % length;
                want = static_cast<float>((a + (at - a) * (static_cast<double>(b) - a)) / 64.0);
            } else if (at >= static_cast<double>(length)) {
                want = 0.f;  // over
            } else {
                // Without a loop there is nothing after the last sample to blend with, so it is
                // held. At pitch 0.5, frame 127 is at 63.5 and still gives 63 / 64; frame 128
                // reaches 64 and is silent.
                want = static_cast<float>(std::min(at, static_cast<double>(length - 1)) / 64.0);
            }
            ASSERT_NEAR(out[static_cast<size_t>(i)], want, 1e-6) << "frame " << i;
        }
        s->Stop();
    }
}

// ---------------------------------------------------------------- virtual device

struct ClockCase {
    const char* name;
    // Seconds per tick; delta times frames must come to one second, since the test expects one
    // second of samples.
    double delta;
    int frames;  // ticks that add up to one second
};

class VirtualDeviceTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(VirtualDeviceTest, MixesExactlyTheSamplesTheFramesCover) {
    const ClockCase& c = GetParam();
    World world;
    auto* source = world.CreateGameObject("music")->AddComponent<AudioSource>();
    // Three times as long as the run, so the source neither ends nor wraps and its position equals
    // the frames mixed.
    source->setClip(test::ConstantClip(3 * kAudioSampleRate, 0.1f));
    source->Play();
    auto* device = dynamic_cast<VirtualAudioDevice*>(AudioMixer::Of(world).device());
    ASSERT_NE(device, nullptr) << "a new mixer starts on the virtual device";

    std::int64_t lastMixed = 0;
    // `least` starts at a full second of samples, the biggest step any case takes, so the first
    // tick replaces or equals it.
    std::int64_t most = 0, least = kAudioSampleRate;
    for (int i = 0; i < c.frames; ++i) {
        world.Tick(c.delta);
        const std::int64_t step = device->framesMixed() - lastMixed;
        lastMixed = device->framesMixed();
        most = std::max(most, step);
        least = std::min(least, step);
    }
    // Must be exact even where the delta isn't: 1/7 has no exact double, yet seven such ticks may
    // not come out one sample short.
    EXPECT_EQ(device->framesMixed(), kAudioSampleRate);
    EXPECT_EQ(source->timeSamples(), kAudioSampleRate);
    // At 144 Hz a tick covers 333.33 samples, so the steps may be 333 or 334 but nothing else.
    EXPECT_LE(most - least, 1) << "the remainder is carried, not bunched";
}

// Most rates divide 48000 evenly, 60 Hz into steps of 800 for example. 144 Hz and 7 Hz don't, and
// they test the carried remainder.
INSTANTIATE_TEST_SUITE_P(Clocks, VirtualDeviceTest,
                         ::testing::Values(ClockCase{"At60Hz", 1.0 / 60, 60}, ClockCase{"At30Hz", 1.0 / 30, 30},
                                           ClockCase{"At144Hz", 1.0 / 144, 144}, ClockCase{"At50Hz", 0.02, 50},
                                           ClockCase{"At7Hz", 1.0 / 7, 7}, ClockCase{"OneLongFrame", 1.0, 1},
                                           ClockCase{"At1000Hz", 0.001, 1000}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(VirtualDevice, StaysExactOverLongRuns) {
    World world;
    auto* source = world.CreateGameObject("music")->AddComponent<AudioSource>();
    source->setClip(test::ConstantClip(kAudioSampleRate, 0.1f));
    source->setLoop(true);
    source->Play();
    auto* device = dynamic_cast<VirtualAudioDevice*>(AudioMixer::Of(world).device());
    ASSERT_NE(device, nullptr);
    for (int i = 0; i < 60 * 60 * 3; ++i) world.Tick();  // three minutes
    EXPECT_EQ(device->framesMixed(), 180LL * kAudioSampleRate);
    // The one-second loop has gone round 180 times and is back at its start; a drift of a single
    // sample would show here.
    EXPECT_EQ(source->timeSamples(), 0);
}

TEST(VirtualDevice, TimeScaleDoesNotSlowTheAudio) {
    World world;
    auto* source = world.CreateGameObject("music")->AddComponent<AudioSource>();
    source->setClip(test::ConstantClip(kAudioSampleRate, 0.1f));
    source->Play();
    // Zero stops scaled game time altogether, yet 30 frames of 1/60 s must still mix half a
    // second, 24000 samples.
    world.time().timeScale = 0;
    world.RunFrames(30);
    EXPECT_EQ(source->timeSamples(), kAudioSampleRate / 2);
}

}  // namespace
}  // namespace eng
