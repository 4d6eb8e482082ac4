// The beat tracker's library: not a dependency of the program, opened the first time beats are
// looked for, and a missing one turns into a reason instead of a crash.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AubioLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/RhythmAnalyzer.h"

namespace eng {
namespace {

constexpr double kPeriod = 0.5;  // 120 bpm
constexpr double kSeconds = 12.0;

// Short decaying clicks on every beat, stereo at the mixer's rate.
std::shared_ptr<AudioClip> ClickClip() {
    const int rate = kAudioSampleRate;
    std::vector<float> pcm(static_cast<std::size_t>(kSeconds * rate) * 2, 0.f);
    for (double t = kPeriod; t < kSeconds; t += kPeriod) {
        const std::size_t start = static_cast<std::size_t>(t * rate);
        for (std::size_t i = 0; i < 400 && start + i < pcm.size() / 2; ++i) {
            const float v = 0.8f * std::exp(-static_cast<float>(i) / 80.f) * (i % 8 < 4 ? 1.f : -1.f);
            pcm[(start + i) * 2] = pcm[(start + i) * 2 + 1] = v;
        }
    }
    return AudioClip::FromSamples("clicks", pcm);
}

bool AubioMapped() {
    void* handle = dlopen(AubioLibrary::kSoname, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// The shared library is opened once per process: these run in a fresh copy of the test program.
class AubioLibraryInFreshProcess : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(AubioLibraryInFreshProcess, OpensOnTheFirstAnalysisAndFindsTheBeats) {
    EXPECT_EXIT(
        {
            if (AubioMapped()) std::_Exit(2);  // linked in: loaded before main
            const std::shared_ptr<AudioClip> clip = ClickClip();
            // Several workers asking at once share one load.
            std::array<RhythmData, 3> results;
            {
                std::vector<std::jthread> workers;
                for (RhythmData& r : results) workers.emplace_back([&r, &clip] { r = RhythmAnalyzer::Analyse(*clip); });
            }
            if (!AubioMapped()) std::_Exit(3);
            for (const RhythmData& r : results) {
                if (!r.error.empty() || r.beats.size() < 15) std::_Exit(4);
                for (double b : r.beats)
                    if (std::abs(b - kPeriod * std::round(b / kPeriod)) > 0.03) std::_Exit(5);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AubioLibraryInFreshProcess, AMissingLibraryGivesNoBeatsAndItsReason) {
    EXPECT_EXIT(
        {
            setenv(AubioLibrary::kSonameVariable, "libbeatbout-no-such-tracker.so.1", 1);
            const std::shared_ptr<AudioClip> clip = ClickClip();
            const RhythmData r = RhythmAnalyzer::Analyse(*clip);
            std::fprintf(stderr, "[%s]\n", r.error.c_str());
            std::_Exit(r.beats.empty() && r.onsets.empty() && AubioLibrary::Shared() == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "\\[the beat tracker's library libbeatbout-no-such-tracker.so.1 cannot be loaded");
}

TEST(AubioLibrary, OpeningFailsWithItsReasonWhenTheLibraryOrAFunctionIsMissing) {
    const struct {
        const char* soname;
        const char* reason;
    } cases[] = {
        {"libbeatbout-no-such-tracker.so.1", "libbeatbout-no-such-tracker.so.1 cannot be loaded"},
        {"libm.so.6", "has no new_aubio_tempo"},  // a real library, but not the tracker
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(AubioLibrary::Open(c.soname, why), nullptr) << c.soname;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    std::string why;
    EXPECT_NE(AubioLibrary::Open(AubioLibrary::kSoname, why), nullptr) << why;
}

// The program itself names no aubio library among the ones loaded before main.
TEST(AubioLibrary, TheProgramDoesNotNeedIt) {
    const std::filesystem::path program = std::filesystem::path(BEATBOUT_BIN_DIR) / "beatbout";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    const std::string command = "readelf -d '" + program.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    ASSERT_EQ(pclose(pipe), 0) << out;
    ASSERT_NE(out.find("(NEEDED)"), std::string::npos) << out;  // the dynamic section was read
    EXPECT_EQ(out.find("aubio"), std::string::npos) << out;
}

}  // namespace
}  // namespace eng
