/*
 * Decodes audio files and raw float samples into clips at the mixer's rate, and checks that
 * unusable input gives null plus an error line in the log. The file tests write their input under
 * Dir() and pass it to AudioClip::LoadFile, while the sample tests hand interleaved floats
 * straight to AudioClip::FromSamples. Lengths are counted in frames, not values; samples() exposes
 * the stored interleaved layout, and Sample(frame, channel) gives what one side hears. In the
 * failure tests a LogCapture has to exist before the load, because the reason for a null clip is
 * read from the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/base/Log.h"
#include "engine/storage/StorageTestDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class AudioClipFileTest : public test::StorageTestDir {};

// ---------------------------------------------------------------- mp3

struct Mp3Case {
    const char* name;
    int frames;
    int rate;
    int channels;
    std::int64_t expectedFrames;  // at the mixer's rate
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Mp3Case;
// without it a failing case is printed as raw bytes.
void PrintTo(const Mp3Case& c, std::ostream* os) { *os << c.name; }

class Mp3LengthTest : public AudioClipFileTest, public ::testing::WithParamInterface<Mp3Case> {};

TEST_P(Mp3LengthTest, DecodesToTheEncodedLengthAndAlignment) {
    const Mp3Case& c = GetParam();
    const fs::path file = Dir() / (std::string(c.name) + ".mp3");
    ASSERT_TRUE(test::WriteMp3(file, c.frames, c.rate, c.channels));

    auto clip = AudioClip::LoadFile(file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->lengthSamples(), c.expectedFrames);
    EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(c.expectedFrames) / kAudioSampleRate);
    EXPECT_EQ(clip->frequency(), kAudioSampleRate);
    EXPECT_EQ(clip->channels(), c.channels) << "a mono file stays mono";
    // The stored size follows the file's own channel count, so a mono clip holds one value per
    // frame even though the loop below reads two sides.
    ASSERT_EQ(clip->samples().size(), static_cast<size_t>(c.expectedFrames * c.channels));

    // The sound starts at frame 0: a leftover encoder delay (over a thousand frames) would
    // put the sine far out of phase with the one encoded.
    double error = 0, energy = 0;
    // Error is measured relative to the sine's own energy, so the limit does not depend on
    // loudness. For a pure phase shift p the ratio is 2 - 2cos(p), so 0.01 allows about 0.1
    // radian. Channel 1 is read for mono files too, where it must repeat channel 0.
    for (std::int64_t i = 0; i < c.expectedFrames; ++i) {
        const float want = test::TestSine(i, kAudioSampleRate);  // the same sine, timed at the mixer's rate
        for (int ch = 0; ch < 2; ++ch) {
            const float got = clip->Sample(i, ch);
            error += (got - want) * (got - want);
            energy += want * want;
        }
    }
    EXPECT_LT(error / energy, 0.01) << "decoded sound is not where it was encoded";
}

// An MPEG-1 Layer III frame holds 1152 samples per channel, so 3457 samples spill a single one
// into a further frame, and the padding that fills it must not count towards the length. Cases
// already at 48000 Hz keep their frame count; the others scale by 48000 / rate.
const Mp3Case kMp3Cases[] = {
    {"stereo48k", 48000 + 123, 48000, 2, 48000 + 123},
    {"mono48k", 48000 + 123, 48000, 1, 48000 + 123},
    {"threeFramesAndOne", 1152 * 3 + 1, 48000, 2, 1152 * 3 + 1},
    {"stereo44k", 44100, 44100, 2, 48000},
    {"mono22k", 22050 + 7, 22050, 1, 48015},  // 22057 * 48000 / 22050 = 48015.2
};

INSTANTIATE_TEST_SUITE_P(Files, Mp3LengthTest, ::testing::ValuesIn(kMp3Cases),
                         [](const auto& tp) { return std::string(tp.param.name); });

// ---------------------------------------------------------------- wav

struct WavCase {
    const char* name;
    int channels;
    int rate;
    bool asFloat;
};

void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }

class WavLoadTest : public AudioClipFileTest, public ::testing::WithParamInterface<WavCase> {};

TEST_P(WavLoadTest, ConvertsToFloatAtTheMixerRate) {
    const WavCase& c = GetParam();
    // Left steady at 0.5, right at -0.25 (mono: 0.5 on both); a second and a bit long.
    const int frames = c.rate + 37;
    // Values are interleaved, left before right, with one value per frame for mono.
    std::vector<float> pcm;
    for (int i = 0; i < frames; ++i) {
        pcm.push_back(0.5f);
        if (c.channels == 2) pcm.push_back(-0.25f);
    }
    const fs::path file = Dir() / (std::string(c.name) + ".wav");
    ASSERT_TRUE(test::WriteWav(file, pcm, c.channels, c.rate, c.asFloat));

    auto clip = AudioClip::LoadFile(file);
    ASSERT_NE(clip, nullptr);
    // Rounds to the nearest frame by adding half the divisor first: 96037 frames at 96000 Hz are
    // 48018.5 at the mixer's rate and become 48019. The product is over 4.6 billion there, so it
    // needs the 64-bit cast.
    const std::int64_t expected =
        (static_cast<std::int64_t>(frames) * kAudioSampleRate + c.rate / 2) / c.rate;
    EXPECT_EQ(clip->lengthSamples(), expected);
    const float right = c.channels == 2 ? -0.25f : 0.5f;
    // Away from the ends, where a resampler's filter rings.
    for (std::int64_t i = 1000; i < expected - 1000; i += 997) {
        // Each side is constant, so spot checks every 997 frames suffice. The tolerance leaves
        // room for 16-bit rounding and filter ripple, yet swapped stereo sides would miss by 0.75.
        EXPECT_NEAR(clip->Sample(i, 0), 0.5f, 2e-3) << "frame " << i;
        EXPECT_NEAR(clip->Sample(i, 1), right, 2e-3) << "frame " << i;
    }
}

const WavCase kWavCases[] = {
    {"pcm16Mono48k", 1, 48000, false},
    {"pcm16Stereo24k", 2, 24000, false},
    {"floatStereo44k", 2, 44100, true},
    {"floatMono96k", 1, 96000, true},
};

INSTANTIATE_TEST_SUITE_P(Files, WavLoadTest, ::testing::ValuesIn(kWavCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(AudioClipFileTest, WavAtTheMixerRateKeepsEverySample) {
    std::vector<float> pcm;
    // A ramp from -100/128 to 99/128 that repeats every 200 frames: neighbouring values differ, so
    // a shift by one frame shows up. Float input at the mixer's rate needs no conversion, which is
    // why the comparisons below are exact.
    for (int i = 0; i < 1000; ++i) pcm.push_back(static_cast<float>(i % 200 - 100) / 128.f);
    const fs::path file = Dir() / "exact.wav";
    ASSERT_TRUE(test::WriteWav(file, pcm, 1, kAudioSampleRate, true));
    auto clip = AudioClip::LoadFile(file);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->lengthSamples(), 1000);
    for (size_t i = 0; i < pcm.size(); ++i) {
        ASSERT_EQ(clip->Sample(static_cast<std::int64_t>(i), 0), pcm[i]) << "frame " << i;
        ASSERT_EQ(clip->Sample(static_cast<std::int64_t>(i), 1), pcm[i]) << "frame " << i;
    }
}

// ---------------------------------------------------------------- bad files

struct BadFile {
    const char* file;
    std::function<void(const fs::path&)> make;  // leaves nothing for a missing file
    // Text expected directly after the path and " :: " in the error line.
    const char* reason;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.file; }

// Binary mode keeps newlines and zero bytes as given. The stream closes on return, so the bytes
// are written out before the clip is loaded.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream f(file, std::ios::binary);
    f << bytes;
}

// Covers absent files, contents that don't fit the extension, a WAV without samples, a directory
// and an unknown extension. A directory must report the same reason as a missing file. The
// header-only case passes its length of 12 explicitly, since a plain C string would end at the
// first zero byte.
const BadFile kBadFiles[] = {
    {"missing.mp3", [](const fs::path&) {}, "file not found"},
    {"missing.wav", [](const fs::path&) {}, "file not found"},
    {"text.mp3", [](const fs::path& f) { WriteBytes(f, "this is no mp3 at all, only some words\n"); }, ""},
    {"empty.mp3", [](const fs::path& f) { WriteBytes(f, ""); }, ""},
    {"noise.mp3",
     [](const fs::path& f) {
         // The fixed seed yields the same noise on every run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes(20000, '\0');
         for (char& b : bytes) b = static_cast<char>(rng() & 0xff);
         WriteBytes(f, bytes);
     },
     ""},
    {"text.wav", [](const fs::path& f) { WriteBytes(f, "RIFF? not really, just text"); }, ""},
    {"headerOnly.wav", [](const fs::path& f) { WriteBytes(f, std::string("RIFF\x24\0\0\0WAVE", 12)); }, ""},
    {"noSamples.wav", [](const fs::path& f) { test::WriteWav(f, {}, 2, 48000, false); }, "no audio"},
    {"folder.mp3", [](const fs::path& f) { fs::create_directories(f); }, "file not found"},
    {"song.ogg", [](const fs::path& f) { WriteBytes(f, "OggS"); }, "unsupported audio format '.ogg'"},
};

class BadAudioFileTest : public AudioClipFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadAudioFileTest, GivesNullAndALogLine) {
    const BadFile& c = GetParam();
    const fs::path file = Dir() / c.file;
    c.make(file);
    // Starts capturing after the file is made, so what is recorded comes from the load.
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadFile(file), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio :: couldn't load '" + file.string() + "' :: " + c.reason))
        << (log.Records().empty() ? std::string("no log line") : log.Records().back().text);
}

INSTANTIATE_TEST_SUITE_P(Files, BadAudioFileTest, ::testing::ValuesIn(kBadFiles), [](const auto& tp) {
    std::string n = tp.param.file;
    // GoogleTest accepts only letters, digits and underscores in parameter names. Replacing the
    // dot instead of cutting the extension keeps missing.mp3 and missing.wav apart, as names must
    // be unique.
    for (char& ch : n)
        if (ch == '.') ch = '_';
    return n;
});

// ---------------------------------------------------------------- samples

TEST(AudioClipSamples, MonoSoundsOnBothSidesAndStereoIsKept) {
    const std::vector<float> mono{0.1f, -0.2f, 0.3f};
    auto m = AudioClip::FromSamples("mono", mono, 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name(), "mono");
    EXPECT_EQ(m->channels(), 1);
    EXPECT_EQ(m->lengthSamples(), 3);
    // Collects left then right for each frame, so a mono value has to appear twice in a row.
    std::vector<float> sides;
    for (std::int64_t i = 0; i < m->lengthSamples(); ++i) {
        sides.push_back(m->Sample(i, 0));
        sides.push_back(m->Sample(i, 1));
    }
    EXPECT_EQ(sides, (std::vector<float>{0.1f, 0.1f, -0.2f, -0.2f, 0.3f, 0.3f}));

    // A trailing half frame is dropped.
    const std::vector<float> stereo{0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    auto s = AudioClip::FromSamples("stereo", stereo, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->lengthSamples(), 2);
    EXPECT_EQ(std::vector<float>(s->samples().begin(), s->samples().end()),
              (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(AudioClipSamples, OtherRatesAreResampledToTheSameDuration) {
    struct Case {
        int rate;
        int frames;
        std::int64_t expected;
    };
    // Lengths round to the nearest frame, halves upwards: 96001 / 2 = 48000.5 gives 48001. One
    // frame at 8000 Hz must still last six, so even the shortest input may not lose its tail in
    // the resampler.
    const Case cases[] = {{24000, 24000, 48000}, {44100, 441, 480}, {96000, 96001, 48001}, {8000, 1, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz");
        std::vector<float> pcm(static_cast<size_t>(c.frames), 0.25f);
        auto clip = AudioClip::FromSamples("r", pcm, 1, c.rate);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->lengthSamples(), c.expected);
        EXPECT_EQ(clip->frequency(), kAudioSampleRate);
    }
}

TEST(AudioClipSamples, UnsupportedLayoutsGiveNullAndALogLine) {
    // Twelve values divide evenly into one, two or three channels, so a partial frame can't be the
    // cause of a refusal.
    const std::vector<float> pcm(12, 0.f);
    struct Case {
        int channels;
        int rate;
        const char* log;
    };
    const Case cases[] = {{0, 48000, "0 channels"},
                          {3, 48000, "3 channels"},
                          {2, 0, "rate of 0 Hz"},
                          {2, -44100, "rate of -44100 Hz"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        // A new capture for each case keeps an earlier case's line from satisfying a later one.
        LogCapture log;
        EXPECT_EQ(AudioClip::FromSamples("odd", pcm, c.channels, c.rate), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.log));
    }
}

}  // namespace
}  // namespace eng
