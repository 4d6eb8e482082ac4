#include "engine/audio/AudioAnalysis.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <future>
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

// The plan, once made, for the program's whole life: a plain pointer with no destructor, so an
// analysis still running while the program ends never meets a destroyed plan, and the plan stays
// reachable after the future below is gone (else the leak check at exit reports it). Volatile:
// nothing reads it, and the store must not be optimised away.
fftwf_plan volatile keptPlan = nullptr;

// One plan serves every analysis: FFTW's first plan sets up the library (milliseconds), so it is
// made on a worker as soon as the first analysis is built, long before a sound needs it; a
// window of silence needs no transform. Only that worker ever plans; running a plan on other
// arrays (fftwf_execute_dft_r2c) is safe from any thread.
const std::shared_future<fftwf_plan>& SharedPlan() {
    static const std::shared_future<fftwf_plan> plan = std::async(std::launch::async, [] {
        float* in = fftwf_alloc_real(AudioAnalysis::kWindowFrames);
        fftwf_complex* out = fftwf_alloc_complex(kBins + 1);
        fftwf_plan made = in && out ? fftwf_plan_dft_r2c_1d(AudioAnalysis::kWindowFrames, in, out, FFTW_ESTIMATE) : nullptr;
        fftwf_free(in);
        fftwf_free(out);
        keptPlan = made;
        return made;
    }).share();
    return plan;
}

}  // namespace

struct AudioAnalysis::Fft {
    std::array<float, kWindowFrames> window{};
    // FFTW's own allocations: aligned as the shared plan expects.
    float* samples = fftwf_alloc_real(kWindowFrames);
    fftwf_complex* bins = fftwf_alloc_complex(kBins + 1);
    std::array<float, kBins + 1> power{};  // squared magnitudes of the bins

    Fft() {
        for (int i = 0; i < kWindowFrames; ++i)
            window[static_cast<size_t>(i)] =
                0.5f - 0.5f * std::cos(2.f * std::numbers::pi_v<float> * static_cast<float>(i) / kWindowFrames);
    }
    ~Fft() {
        fftwf_free(samples);
        fftwf_free(bins);
    }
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

namespace {
// How many bands lie wholly under kLowBandsHz, the ones a beat is heard in.
int LowBands() {
    static const int count = [] {
        int n = 0;
        while (n < AudioAnalysis::kBands && AudioAnalysis::BandHighHz(n) <= kLowBandsHz) ++n;
        return n;
    }();
    return count;
}
}  // namespace

int AudioAnalysis::BandOf(float hz) {
    for (int i = 0; i < kBands; ++i)
        if (hz >= BandLowHz(i) && hz < BandHighHz(i)) return i;
    return -1;
}

AudioAnalysis::AudioAnalysis() : fft_(std::make_unique<Fft>()) { SharedPlan(); }
AudioAnalysis::~AudioAnalysis() = default;

void AudioAnalysis::Update() {
    const std::uint64_t mixed = AudioMixer::Of(gameObject()->world()).CopyRecentOutput(fft_->samples, kWindowFrames);
    if (mixed == lastMixed_) return;
    lastMixed_ = mixed;
    AnalyseCopied();
}

void AudioAnalysis::Analyse() {
    lastMixed_ = AudioMixer::Of(gameObject()->world()).CopyRecentOutput(fft_->samples, kWindowFrames);
    AnalyseCopied();
}

void AudioAnalysis::AnalyseCopied() {
    float* samples = fft_->samples;
    if (!samples || !fft_->bins) return;
    // A Hann window sums to N/2, so a sine of amplitude a peaks at a * N / 4.
    constexpr float kScale = 4.f / kWindowFrames;
    const auto& edges = Edges();
    const bool silent = std::all_of(samples, samples + kWindowFrames, [](float v) { return v == 0.f; });
    float low = 0.f;
    if (silent) {
        // The transform of silence is silence.
        bands_.fill(0.f);
    } else {
        const fftwf_plan plan = SharedPlan().get();
        if (!plan) return;
        for (int i = 0; i < kWindowFrames; ++i) samples[i] *= fft_->window[static_cast<size_t>(i)];
        fftwf_execute_dft_r2c(plan, samples, fft_->bins);
        const fftwf_complex* bins = fft_->bins;
        float* power = fft_->power.data();
        for (int k = 1; k <= kBins; ++k) power[k] = bins[k][0] * bins[k][0] + bins[k][1] * bins[k][1];
        for (int b = 0; b < kBands; ++b) {
            // The loudest bin by its squared magnitude, one root a band; four running maxima
            // (the order of a max does not change it) keep the wide bands from waiting on one.
            const int end = edges[static_cast<size_t>(b + 1)];
            int k = edges[static_cast<size_t>(b)];
            float m0 = 0.f, m1 = 0.f, m2 = 0.f, m3 = 0.f;
            for (; k + 4 <= end; k += 4) {
                m0 = std::max(m0, power[k]);
                m1 = std::max(m1, power[k + 1]);
                m2 = std::max(m2, power[k + 2]);
                m3 = std::max(m3, power[k + 3]);
            }
            for (; k < end; ++k) m0 = std::max(m0, power[k]);
            const float peak = std::max(std::max(m0, m1), std::max(m2, m3));
            const float amplitude = std::sqrt(peak) * kScale;
            bands_[static_cast<size_t>(b)] = amplitude;
            if (b < LowBands()) low += amplitude * amplitude;
        }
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
