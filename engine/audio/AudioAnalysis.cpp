#include "engine/audio/AudioAnalysis.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/World.h"

namespace eng {
namespace {

constexpr int kBins = AudioAnalysis::kWindowFrames / 2;  // bins above 0 Hz up to half the rate
constexpr float kBinHz = static_cast<float>(kAudioSampleRate) / AudioAnalysis::kWindowFrames;
// A beat: the low bands' energy above this share of their running level, and at least this
// loud, no sooner than kBeatGapFrames after the last one.
constexpr float kBeatJump = 1.5f;
constexpr float kBeatFloor = 0.01f;
constexpr float kLowBandsHz = 250.f;
constexpr std::uint64_t kBeatGapFrames = kAudioSampleRate / 5;

// Bin edges of the bands: band i is bins [edges[i], edges[i + 1]).
const std::array<int, AudioAnalysis::kBands + 1>& Edges() {
    static const std::array<int, AudioAnalysis::kBands + 1> edges = [] {
        std::array<int, AudioAnalysis::kBands + 1> e{};
        e[0] = 1;
        for (int i = 1; i <= AudioAnalysis::kBands; ++i) {
            const double geometric = std::pow(double(kBins), double(i) / AudioAnalysis::kBands);
            e[static_cast<size_t>(i)] = std::max(e[static_cast<size_t>(i - 1)] + 1, static_cast<int>(std::lround(geometric)));
        }
        // The last band reaches half the sample rate; the early one-bin bands push the edges
        // up, so the top ones are squeezed back under it.
        e[AudioAnalysis::kBands] = kBins + 1;
        for (int i = AudioAnalysis::kBands - 1; i > 0; --i)
            e[static_cast<size_t>(i)] = std::min(e[static_cast<size_t>(i)], e[static_cast<size_t>(i + 1)] - 1);
        return e;
    }();
    return edges;
}

}  // namespace

struct AudioAnalysis::Fft {
    kiss_fftr_cfg cfg = nullptr;
    std::array<float, kWindowFrames> window{};
    std::array<float, kWindowFrames> samples{};
    std::array<kiss_fft_cpx, kBins + 1> bins{};

    Fft() : cfg(kiss_fftr_alloc(kWindowFrames, 0, nullptr, nullptr)) {
        for (int i = 0; i < kWindowFrames; ++i)
            window[static_cast<size_t>(i)] =
                0.5f - 0.5f * std::cos(2.f * std::numbers::pi_v<float> * static_cast<float>(i) / kWindowFrames);
    }
    ~Fft() { kiss_fftr_free(cfg); }
    Fft(const Fft&) = delete;
    Fft& operator=(const Fft&) = delete;
};

float AudioAnalysis::BandLowHz(int band) {
    if (band < 0 || band >= kBands) return 0.f;
    return (static_cast<float>(Edges()[static_cast<size_t>(band)]) - 0.5f) * kBinHz;
}

float AudioAnalysis::BandHighHz(int band) {
    if (band < 0 || band >= kBands) return 0.f;
    return (static_cast<float>(Edges()[static_cast<size_t>(band + 1)]) - 0.5f) * kBinHz;
}

int AudioAnalysis::BandOf(float hz) {
    for (int i = 0; i < kBands; ++i)
        if (hz >= BandLowHz(i) && hz < BandHighHz(i)) return i;
    return -1;
}

AudioAnalysis::AudioAnalysis() : fft_(std::make_unique<Fft>()) {}
AudioAnalysis::~AudioAnalysis() = default;

void AudioAnalysis::Update() {
    const std::uint64_t mixed = AudioMixer::Of(gameObject()->world()).CopyRecentOutput(fft_->samples.data(), kWindowFrames);
    if (mixed == lastMixed_) return;
    lastMixed_ = mixed;
    AnalyseCopied();
}

void AudioAnalysis::Analyse() {
    lastMixed_ = AudioMixer::Of(gameObject()->world()).CopyRecentOutput(fft_->samples.data(), kWindowFrames);
    AnalyseCopied();
}

void AudioAnalysis::AnalyseCopied() {
    if (!fft_->cfg) return;
    for (int i = 0; i < kWindowFrames; ++i) fft_->samples[static_cast<size_t>(i)] *= fft_->window[static_cast<size_t>(i)];
    kiss_fftr(fft_->cfg, fft_->samples.data(), fft_->bins.data());
    // A Hann window sums to N/2, so a sine of amplitude a peaks at a * N / 4.
    constexpr float kScale = 4.f / kWindowFrames;
    const auto& edges = Edges();
    float low = 0.f;
    for (int b = 0; b < kBands; ++b) {
        float peak = 0.f;
        for (int k = edges[static_cast<size_t>(b)]; k < edges[static_cast<size_t>(b + 1)]; ++k) {
            const kiss_fft_cpx c = fft_->bins[static_cast<size_t>(k)];
            peak = std::max(peak, std::sqrt(c.r * c.r + c.i * c.i) * kScale);
        }
        bands_[static_cast<size_t>(b)] = peak;
        if (BandHighHz(b) <= kLowBandsHz) low += peak * peak;
    }
    onSpectrum.Invoke(bands_.data(), kBands);
    const bool jump = low > kBeatFloor && low > kBeatJump * lowAverage_;
    lowAverage_ = 0.9f * lowAverage_ + 0.1f * low;
    if (jump && (lastBeatAt_ == 0 || lastMixed_ - lastBeatAt_ >= kBeatGapFrames)) {
        lastBeatAt_ = lastMixed_;
        onBeat.Invoke();
    }
}

}  // namespace eng
