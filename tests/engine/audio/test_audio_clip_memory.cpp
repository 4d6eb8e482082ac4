// A decoded clip takes the memory of its samples and not much more, whatever file it came from:
// songs are long, and room left over from decoding stays for the clip's whole life.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/storage/StorageTestDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

struct ClipFile {
    const char* name;
    bool mp3;
    int seconds;
    int rate;
    int channels;
};

void PrintTo(const ClipFile& c, std::ostream* os) { *os << c.name; }

class ClipMemoryTest : public test::StorageTestDir, public ::testing::WithParamInterface<ClipFile> {};

TEST_P(ClipMemoryTest, SamplesTakeNoMoreRoomThanTheyNeed) {
    const ClipFile& c = GetParam();
    const int frames = c.seconds * c.rate + 321;
    const fs::path file = Dir() / (std::string(c.name) + (c.mp3 ? ".mp3" : ".wav"));
    if (c.mp3) {
        ASSERT_TRUE(test::WriteMp3(file, frames, c.rate, c.channels));
    } else {
        std::vector<float> pcm(static_cast<size_t>(frames) * static_cast<size_t>(c.channels));
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = test::TestSine(static_cast<std::int64_t>(i), c.rate);
        ASSERT_TRUE(test::WriteWav(file, pcm, c.channels, c.rate, false));
    }
    auto clip = AudioClip::LoadFile(file);
    ASSERT_NE(clip, nullptr);
    const size_t needed = clip->samples().size() * sizeof(float);
    ASSERT_GT(needed, 0u);
    EXPECT_GE(clip->sampleBytes(), needed);
    // A resampler's margin may stay; a doubled buffer may not.
    EXPECT_LE(clip->sampleBytes(), needed + needed / 64) << clip->sampleBytes() << " bytes for " << needed;
}

const ClipFile kClipFiles[] = {
    {"mp3Stereo48k", true, 12, 48000, 2},
    {"mp3Mono48k", true, 7, 48000, 1},
    {"mp3Stereo44k", true, 9, 44100, 2},
    {"wav16Mono48k", false, 5, 48000, 1},
    {"wav16Stereo22k", false, 5, 22050, 2},
};

INSTANTIATE_TEST_SUITE_P(Files, ClipMemoryTest, ::testing::ValuesIn(kClipFiles),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(ClipMemory, GeneratedClipsTakeTheRoomOfTheirSamples) {
    const std::vector<float> mono(48000 * 3 + 5, 0.25f);
    for (int rate : {48000, 32000}) {
        SCOPED_TRACE(rate);
        auto clip = AudioClip::FromSamples("gen", mono, 1, rate);
        ASSERT_NE(clip, nullptr);
        const size_t needed = clip->samples().size() * sizeof(float);
        EXPECT_LE(clip->sampleBytes(), needed + needed / 64);
    }
}

}  // namespace
}  // namespace eng
