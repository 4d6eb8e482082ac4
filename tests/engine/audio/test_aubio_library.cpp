// The beat tracker's library: not a dependency of the program, opened the first time beats are
// looked for, and a missing one turns into a reason instead of a crash.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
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
#include "game/menus/ClickTrack.h"

namespace eng {
namespace {

// The click track the import tests analyse, 120 bpm for 12 seconds; its click times.
std::shared_ptr<AudioClip> ClickClip(std::vector<double>& clicks) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("beatbout-aubio-clicks-" + std::to_string(getpid()) + ".wav");
    clicks = bb::test::WriteClickTrack(file, 120.0, 12.0);
    std::shared_ptr<AudioClip> clip = AudioClip::LoadFile(file);
    std::filesystem::remove(file);
    return clip;
}

double Nearest(const std::vector<double>& times, double t) {
    double best = 1e9;
    for (double x : times) best = std::min(best, std::abs(x - t));
    return best;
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

// 0 when the library is not loaded before the first analysis, is after it, and the tempo and
// the clicks (95 % of them, within 30 ms) were found by each of several workers asking at once.
int FirstAnalysesOnWorkers() {
    if (AubioMapped()) return 2;  // linked in: loaded before main
    std::vector<double> clicks;
    const std::shared_ptr<AudioClip> clip = ClickClip(clicks);
    if (!clip) return 6;
    std::array<RhythmData, 3> results;
    {
        std::vector<std::jthread> workers;
        for (RhythmData& r : results) workers.emplace_back([&r, &clip] { r = RhythmAnalyzer::Analyse(*clip); });
    }
    if (!AubioMapped()) return 3;
    for (const RhythmData& r : results) {
        if (!r.error.empty()) return 4;
        if (std::abs(r.bpm - 120.f) > 2.f) {
            std::fprintf(stderr, "%.1f bpm\n", static_cast<double>(r.bpm));
            return 5;
        }
        const auto found =
            std::count_if(clicks.begin(), clicks.end(), [&r](double c) { return Nearest(r.beats, c) <= 0.03; });
        if (static_cast<double>(found) < 0.95 * static_cast<double>(clicks.size())) {
            std::fprintf(stderr, "%d of %d clicks found\n", static_cast<int>(found), static_cast<int>(clicks.size()));
            return 5;
        }
    }
    return 0;
}

TEST_F(AubioLibraryInFreshProcess, OpensOnTheFirstAnalysisAndFindsTheBeats) {
    EXPECT_EXIT(std::_Exit(FirstAnalysesOnWorkers()), ::testing::ExitedWithCode(0), "");
}

TEST_F(AubioLibraryInFreshProcess, AMissingLibraryGivesNoBeatsAndItsReason) {
    EXPECT_EXIT(
        {
            setenv(AubioLibrary::kSonameVariable, "libbeatbout-no-such-tracker.so.1", 1);
            std::vector<double> clicks;
            const RhythmData r = RhythmAnalyzer::Analyse(*ClickClip(clicks));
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

}  // namespace
}  // namespace eng
