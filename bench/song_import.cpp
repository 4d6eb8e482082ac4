// Analysing an imported song: the rhythm analyzer over three minutes of stereo music at the
// mixer's rate, and the chart made of its result. XRealTime is how many seconds of music one
// second of work analyses (the import wants at least 50).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RhythmAnalyzer.h"
#include "engine/core/base/Log.h"
#include "game/screens/convert/ImportedChart.h"

namespace {

constexpr double kSongSeconds = 180.0;

// A busy 124-bpm song: a kick on every beat, a hat on every half beat, a bass line and a chord.
std::shared_ptr<eng::AudioClip> Song() {
    const int rate = eng::kAudioSampleRate;
    const auto frames = static_cast<std::size_t>(kSongSeconds * rate);
    std::vector<float> pcm(frames * 2, 0.f);
    const double beat = 60.0 / 124.0;
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double inBeat = std::fmod(t, beat);
        const double inHalf = std::fmod(t, beat / 2.0);
        noise = noise * 1664525u + 1013904223u;
        const double white = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
        const double kick = std::sin(2.0 * M_PI * (120.0 - 300.0 * inBeat) * inBeat) * std::exp(-inBeat * 25.0);
        const double hat = white * std::exp(-inHalf * 300.0) * 0.3;
        const double bass = 0.2 * std::sin(2.0 * M_PI * (t < 90 ? 55.0 : 65.4) * t);
        const double chord = 0.08 * (std::sin(2.0 * M_PI * 220.0 * t) + std::sin(2.0 * M_PI * 277.2 * t));
        const auto v = static_cast<float>(0.5 * kick + hat + bass + chord);
        pcm[2 * i] = v;
        pcm[2 * i + 1] = v;
    }
    return eng::AudioClip::FromSamples("bench-song", pcm, 2, rate);
}

void AnalyseThreeMinuteSong(benchmark::State& state) {
    eng::Log::SetMinLevel(eng::LogLevel::Error);
    static const std::shared_ptr<eng::AudioClip> clip = Song();
    std::size_t notes = 0;
    for (auto _ : state) {
        eng::RhythmData rhythm = eng::RhythmAnalyzer::Analyse(*clip, eng::RhythmAnalyzer::kDefaultSetting);
        std::string chart = bb::ImportedChart::Write(rhythm, "Bench", "Bench", bb::DifficultMode::normal);
        notes = rhythm.onsets.size();
        benchmark::DoNotOptimize(chart);
    }
    state.counters["XRealTime"] =
        benchmark::Counter(kSongSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["Onsets"] = static_cast<double>(notes);
}
BENCHMARK(AnalyseThreeMinuteSong)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
