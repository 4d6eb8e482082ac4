#pragma once
// The spectrum and the beats of what the world's mixer plays. Each frame it copies the latest
// mixed output from the mixer's tap, windows it and runs a real FFT (FFTW) over it, then
// raises onSpectrum with its bands and onBeat when the low bands jump above their recent level.
//
// Bands: kBands of them over the FFT's bins from the first above 0 Hz to half the sample
// rate, growing geometrically (each at least one bin wide), so low notes get bands of their own.
// A band's value is the peak amplitude in it: a sine of amplitude a reads about a in its band.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/scene/Component.h"
#include "engine/core/base/Event.h"

namespace eng {

class AudioAnalysis : public Component {
public:
    static constexpr int kWindowFrames = 1024;
    static constexpr int kBands = 64;
    // The frequencies band `band` covers: [BandLowHz, BandHighHz).
    static float BandLowHz(int band);
    static float BandHighHz(int band);
    // The band that holds `hz`, or -1 outside every band.
    static int BandOf(float hz);

    AudioAnalysis();
    ~AudioAnalysis() override;

    const std::array<float, kBands>& bands() const { return bands_; }

    Event<const float*, int> onSpectrum;  // the bands and their count
    Event<> onBeat;

    // Reads the mixer's latest output and raises the events; Update runs it whenever new
    // output was mixed since the last time.
    void Analyse();

protected:
    void Update() override;

private:
    void AnalyseCopied();  // over fft_->samples

    struct Fft;
    std::unique_ptr<Fft> fft_;
    std::array<float, kBands> bands_{};
    std::uint64_t lastMixed_ = 0;
    float lowAverage_ = 0.f;
    std::uint64_t lastBeatAt_ = 0;  // in mixed frames
};

}  // namespace eng
