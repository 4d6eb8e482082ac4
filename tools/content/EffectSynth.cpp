/*
 * Makes the named sounds by calculation alone. Each recipe function allocates a silent buffer of
 * fixed length and adds layers into it, mostly through Tone and Noise, so overlapping layers mix
 * by summing. SynthesiseEffects runs the recipes and clamps the sums once at the end. The noisy
 * recipes seed their own generator with a constant, so repeated runs draw the same noise.
 */
#include "EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Rng.h"
#include "SongSynth.h"

namespace content {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The length set here is final: Tone and Noise stop at the buffer's end, so a layer that runs over
// is cut off.
std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(std::llround(seconds * kSampleRate)), 0.f);
}

enum class Wave { Sine, Square, Triangle };

// Phase is in turns, not radians, and must lie in [0, 1). The triangle starts at its peak of 1 and
// reaches -1 at phase 0.5.
double Osc(Wave w, double phase) {
    switch (w) {
        case Wave::Square: return phase < 0.5 ? 0.6 : -0.6;
        case Wave::Triangle: return 4.0 * std::fabs(phase - 0.5) - 1.0;
        case Wave::Sine: break;
    }
    return std::sin(kTwoPi * phase);
}

// A tone from `start` for `seconds`, gliding from f0 to f1, with a short attack and an
// exponential decay.
void Tone(std::vector<float>& s, double start, double seconds, double f0, double f1, Wave w, double gain,
          double decay = 6.0) {
    const long long from = std::llround(start * kSampleRate);
    const long long n = std::llround(seconds * kSampleRate);
    double phase = 0;
    for (long long i = 0; i < n && from + i < static_cast<long long>(s.size()); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = f0 + (f1 - f0) * (t / seconds);
        // Phase is summed sample by sample because f changes: sin of f * t would glide twice as
        // far as f1 asks.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        // Decay is a rate per second: 60 leaves about 5% after 0.05 s. The last factor fades the
        // final 10 ms to zero, so a tone still sounding does not end in a click.
        const double env = std::min(1.0, t / 0.004) * std::exp(-t * decay) * std::min(1.0, (seconds - t) / 0.01);
        s[static_cast<std::size_t>(from + i)] += static_cast<float>(gain * env * Osc(w, phase));
    }
}

void Noise(std::vector<float>& s, Rng& rng, double start, double seconds, double gain, double decay, double smooth) {
    const long long from = std::llround(start * kSampleRate);
    const long long n = std::llround(seconds * kSampleRate);
    double low = 0;
    for (long long i = 0; i < n && from + i < static_cast<long long>(s.size()); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A one-pole low-pass: low moves by the fraction smooth towards each random value, so a
        // smaller smooth sounds duller.
        low += smooth * (rng.Signed() - low);
        const double env = std::min(1.0, t / 0.002) * std::exp(-t * decay) * std::min(1.0, (seconds - t) / 0.01);
        s[static_cast<std::size_t>(from + i)] += static_cast<float>(gain * env * low);
    }
}

std::vector<float> ConfirmMenu() {
    std::vector<float> s = Silence(0.45);
    Tone(s, 0.0, 0.18, 784, 784, Wave::Triangle, 0.5, 8);    // G5
    Tone(s, 0.09, 0.36, 1175, 1175, Wave::Triangle, 0.5, 6); // D6
    return s;
}

std::vector<float> ClickText() {
    std::vector<float> s = Silence(0.05);
    Tone(s, 0.0, 0.05, 2200, 1400, Wave::Square, 0.35, 60);
    return s;
}

std::vector<float> GameOverEnd() {
    std::vector<float> s = Silence(1.3);
    const double notes[] = {523.3, 466.2, 392.0, 311.1};  // C5 Bb4 G4 Eb4, falling
    // Notes start 0.22 s apart but last 0.3 s, so neighbours overlap. The last runs from 0.66 to
    // 1.26 s, inside the 1.3 s buffer.
    for (int i = 0; i < 4; ++i) Tone(s, 0.22 * i, i == 3 ? 0.6 : 0.3, notes[i], notes[i], Wave::Square, 0.3, 3);
    Tone(s, 0.66, 0.6, 311.1, 290.0, Wave::Sine, 0.3, 3);
    return s;
}

std::vector<float> Cheering() {
    std::vector<float> s = Silence(2.5);
    Rng rng(0xC4EE5);
    // A crowd: smoothed noise that swells and fades, with scattered claps.
    const long long n = static_cast<long long>(s.size());
    double low = 0, band = 0;
    for (long long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        low += 0.2 * (rng.Signed() - low);
        // Subtracting this slower average of low takes out the rumble and leaves a middle band.
        band += 0.05 * (low - band);
        // Swells over the first 0.4 s and fades from 1.3 s to silence at 2.5 s, so the 2.5 must
        // match the buffer's length.
        const double env = std::min(1.0, t / 0.4) * std::min(1.0, (2.5 - t) / 1.2);
        s[static_cast<std::size_t>(i)] += static_cast<float>(0.9 * env * (low - band));
    }
    // The claps go on drawing from the crowd's generator, so a change to the buffer's length or to
    // the draws above moves every clap.
    for (int c = 0; c < 40; ++c) {
        const double at = 0.1 + rng.Uniform() * 1.9;
        Noise(s, rng, at, 0.03, 0.25 + 0.2 * rng.Uniform(), 120, 0.6);
    }
    return s;
}

std::vector<float> CountDown(int step) {
    // intro1 to intro4 tick the count-down, intro5 is the "go".
    if (step == 5) {
        std::vector<float> s = Silence(0.6);
        // An A major chord. Three triangles at gain 0.3 peak at 0.9 together, so the final clamp
        // leaves them alone.
        for (double f : {880.0, 1108.7, 1318.5}) Tone(s, 0.0, 0.6, f, f, Wave::Triangle, 0.3, 4);
        return s;
    }
    std::vector<float> s = Silence(0.25);
    // Each step is two semitones above the last: step 1 is 440 Hz, step 4 is 440 * 2^(6/12), about
    // 622 Hz.
    const double f = 440.0 * std::pow(2.0, (step - 1) * 2 / 12.0);
    Tone(s, 0.0, 0.25, f, f, Wave::Square, 0.4, 14);
    return s;
}

std::vector<float> Button(double f0, double f1) {
    std::vector<float> s = Silence(0.12);
    Tone(s, 0.0, 0.12, f0, f1, Wave::Triangle, 0.5, 25);
    return s;
}

std::vector<float> PixelText() {
    std::vector<float> s = Silence(0.06);
    Tone(s, 0.0, 0.06, 660, 660, Wave::Square, 0.3, 30);
    return s;
}

// A soft pop for the shooting mode's gun: a click of noise over a quick falling blip, short
// enough to repeat on every note of a fast run.
std::vector<float> GunShot() {
    std::vector<float> s = Silence(0.12);
    Rng rng(0x5407);
    Noise(s, rng, 0.0, 0.05, 0.55, 70, 0.5);
    Tone(s, 0.0, 0.1, 1400, 320, Wave::Square, 0.3, 35);
    return s;
}

}  // namespace

std::vector<Effect> SynthesiseEffects() {
    std::vector<Effect> out;
    out.push_back({"confirmMenu", ConfirmMenu()});
    out.push_back({"clickText", ClickText()});
    out.push_back({"gameOverEnd", GameOverEnd()});
    out.push_back({"cheeringppl", Cheering()});
    for (int i = 1; i <= 5; ++i) out.push_back({"intro" + std::to_string(i), CountDown(i)});
    // One recipe gives three button sounds by its glide: level, rising and falling.
    out.push_back({"se_bt", Button(900, 900)});
    out.push_back({"se_bt_ok", Button(800, 1300)});
    out.push_back({"se_bt_cancel", Button(900, 500)});
    out.push_back({"pixelText", PixelText()});
    out.push_back({"gunShot", GunShot()});
    // Clamping waits until a sound is fully mixed, since claps can pile up on the crowd and pass
    // full scale.
    for (Effect& e : out) {
        for (float& v : e.samples) v = std::clamp(v, -1.f, 1.f);
    }
    return out;
}

}  // namespace content
