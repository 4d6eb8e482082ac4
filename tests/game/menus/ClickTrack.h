#pragma once
// Music files written by the import tests: a click track whose beat times are known, and wave
// files with headers of our choosing for the broken-file cases.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bb::test {

// A canonical 16-bit PCM wave header; `dataBytes` is what the header claims.
inline void WriteWaveHeader(std::ofstream& out, int rate, int channels, std::uint32_t dataBytes) {
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
}

// A mono track at `rate` Hz: a short kick (a falling low tone) with a click on top at every
// beat from `first` seconds on, silence between. Returns the beat times.
inline std::vector<double> WriteClickTrack(const std::filesystem::path& file, double bpm, double seconds,
                                           double first = 0.5, int rate = 44100) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> pcm(frames, 0.f);
    std::vector<double> beats;
    const double period = 60.0 / bpm;
    for (double t = first; t < seconds - 0.2; t += period) {
        beats.push_back(t);
        const auto start = static_cast<std::size_t>(std::lround(t * rate));
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.12 * rate) && start + i < frames; ++i) {
            const double s = static_cast<double>(i) / rate;
            const double kick = std::sin(2.0 * M_PI * (150.0 - 400.0 * s) * s) * std::exp(-s * 30.0);
            const double click = std::sin(2.0 * M_PI * 3000.0 * s) * std::exp(-s * 400.0);
            pcm[start + i] += static_cast<float>(0.7 * kick + 0.3 * click);
        }
    }
    std::ofstream out(file, std::ios::binary);
    WriteWaveHeader(out, rate, 1, static_cast<std::uint32_t>(frames * 2));
    for (float v : pcm) {
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32000.f));
        out.write(reinterpret_cast<const char*>(&s), 2);
    }
    return beats;
}

}  // namespace bb::test
