// The spectrum effect against what the mixer really plays: a known sine through a source, the
// mixer's output tap, the FFT bands, and the cubes that follow them; and the beat of a bass
// note coming in.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioAnalysis.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "game/music/triggers/SpectrumEffects.h"

namespace bb::test {
namespace {

using eng::AudioAnalysis;

// Plays synthesised clips through an engine world's mixer, lets AudioAnalysis turn the recent
// output into frequency bands, and checks those bands, the beat signal and the cube heights that
// SpectrumEffects derives from them. Each test gets a fresh world from the fixture; sources and
// analysis are added to it as objects, and sound advances as the world is ticked. Subscribed
// callbacks run inside those ticks, while bands() is read between them. Single tones sit at whole
// multiples of kBinHz, the spacing of two FFT bins, where a windowed sine has a known reading.
constexpr float kBinHz = static_cast<float>(eng::kAudioSampleRate) / AudioAnalysis::kWindowFrames;

// Seconds of a stereo sine, after `silence` seconds of nothing.
std::shared_ptr<eng::AudioClip> Sine(float hz, float amplitude, double seconds, double silence = 0) {
    const auto quiet = static_cast<size_t>(silence * eng::kAudioSampleRate);
    const auto frames = quiet + static_cast<size_t>(seconds * eng::kAudioSampleRate);
    std::vector<float> pcm(frames * 2, 0.f);
    for (size_t i = quiet; i < frames; ++i) {
        const float v = amplitude * std::sin(2.f * std::numbers::pi_v<float> * hz * static_cast<float>(i - quiet) /
                                             static_cast<float>(eng::kAudioSampleRate));
        pcm[2 * i] = pcm[2 * i + 1] = v;
    }
    return eng::AudioClip::FromSamples("sine", std::span<const float>(pcm));
}

class SpectrumTest : public ::testing::Test {
protected:
    // The clip has to be set before Play. The returned source belongs to the world, so callers may
    // ignore it.
    eng::AudioSource* Play(std::shared_ptr<eng::AudioClip> clip) {
        auto* source = world.CreateGameObject("source")->AddComponent<eng::AudioSource>();
        source->setClip(std::move(clip));
        source->Play();
        return source;
    }
    AudioAnalysis* Analysis() { return world.CreateGameObject("analysis")->AddComponent<AudioAnalysis>(); }

    eng::World world;
};

TEST(SpectrumBands, CoverTheBinsOnceInOrder) {
    // The lowest edge lies half a bin up, which leaves bin 0, the constant offset, out of the
    // bands. The top edge half a bin past kWindowFrames / 2 takes in the last bin of a real
    // signal's transform.
    EXPECT_FLOAT_EQ(AudioAnalysis::BandLowHz(0), 0.5f * kBinHz);
    EXPECT_FLOAT_EQ(AudioAnalysis::BandHighHz(AudioAnalysis::kBands - 1),
                    (AudioAnalysis::kWindowFrames / 2 + 0.5f) * kBinHz);
    for (int b = 0; b < AudioAnalysis::kBands; ++b) {
        // A band narrower than one bin could end up holding none and would read zero for good. The
        // 1e-3 allows for float rounding of the edges.
        EXPECT_GE(AudioAnalysis::BandHighHz(b) - AudioAnalysis::BandLowHz(b), kBinHz - 1e-3f) << "band " << b;
        if (b > 0) {
            EXPECT_FLOAT_EQ(AudioAnalysis::BandLowHz(b), AudioAnalysis::BandHighHz(b - 1));
        }
    }
    // -1 marks a frequency that no band covers, so callers must test the result before using it as
    // an index.
    EXPECT_EQ(AudioAnalysis::BandOf(0.f), -1);
    EXPECT_EQ(AudioAnalysis::BandOf(30000.f), -1);
}

struct SineCase {
    const char* name;
    int bin;  // the sine sits on this FFT bin
    float amplitude;
};

class SineTest : public SpectrumTest, public ::testing::WithParamInterface<SineCase> {};

TEST_P(SineTest, ASineThroughTheMixerReadsItsAmplitudeInItsOwnBandOnly) {
    const SineCase& c = GetParam();
    const float hz = static_cast<float>(c.bin) * kBinHz;
    Play(Sine(hz, c.amplitude, 2.0));
    AudioAnalysis* analysis = Analysis();
    int spectra = 0;
    // Declared after the counter it captures, so the subscription ends before the counter does.
    eng::ScopedSubscription counted = analysis->onSpectrum.SubscribeScoped([&spectra](const float*, int n) {
        EXPECT_EQ(n, AudioAnalysis::kBands);
        ++spectra;
    });
    world.RunFrames(10);
    EXPECT_GE(spectra, 8) << "a spectrum on each frame with new sound";
    const int band = AudioAnalysis::BandOf(hz);
    ASSERT_GE(band, 0);
    const auto& bands = analysis->bands();
    // The slack is two percent plus a small floor: 0.011 for an amplitude of 0.5, and 0.002 for
    // the quiet 0.05, where two percent alone would be just 0.001.
    EXPECT_NEAR(bands[static_cast<size_t>(band)], c.amplitude, 0.02f * c.amplitude + 1e-3f);
    // Low bands may be a single bin wide, so the tone's spread can reach the next band. The bands
    // beside the tone and those two bins away on either side are skipped; the rest must stay below
    // a hundredth of the amplitude.
    for (int b = 0; b < AudioAnalysis::kBands; ++b) {
        // A Hann window spreads a bin's sine over its two neighbours only.
        if (std::abs(AudioAnalysis::BandOf(hz + kBinHz * 2.f) - b) == 0 || std::abs(b - band) <= 1) continue;
        if (AudioAnalysis::BandOf(hz - kBinHz * 2.f) == b) continue;
        EXPECT_LT(bands[static_cast<size_t>(b)], 0.01f * c.amplitude) << "band " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Tones, SineTest,
                         ::testing::Values(SineCase{"Low", 4, 0.5f}, SineCase{"Middle", 20, 0.5f},
                                           SineCase{"High", 128, 0.25f}, SineCase{"Quiet", 40, 0.05f}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The bands of every frame against a direct, Hann-windowed transform of the same mixed window:
// tones between bins and noise, through a stretch of silence and back.
TEST_F(SpectrumTest, EveryFramesBandsAreThoseOfADirectTransformOfTheMixedWindow) {
    constexpr int kN = AudioAnalysis::kWindowFrames;
    // Three parts of 0.3 s make a 0.9 s clip: sound, near silence, sound. The 60 frames run
    // further down last longer than that at 60 frames a second, so the end of the run is silent
    // too.
    const auto part = static_cast<size_t>(0.3 * eng::kAudioSampleRate);
    std::vector<float> pcm(part * 3 * 2, 0.f);
    std::uint32_t noise = 12345;
    // For example, at 44100 samples a second and 735 a frame, a part is 13230 samples and sound
    // returns at 2 * 13230 + 711 = 27171, which is 24 short of frame 37's end at 27195.
    for (size_t i = 0; i < part * 3; ++i) {
        // The silent middle ends 24 samples before a frame's mix does: one window is silent but its newest.
        if (i >= part && i < 2 * part + 711) continue;
        const double t = static_cast<double>(i) / eng::kAudioSampleRate;
        // A fixed seed and unsigned wrap-around give the same noise on each run. The top 24 bits
        // divided by 2^24 fall in [0, 1), so the noise term stays within 0.025 of zero.
        noise = noise * 1664525u + 1013904223u;
        const double v = 0.3 * std::sin(2 * std::numbers::pi * 97.3 * t) + 0.2 * std::sin(2 * std::numbers::pi * 2210.7 * t) +
                         0.05 * (static_cast<double>(noise >> 8) / 16777216.0 - 0.5);
        pcm[2 * i] = static_cast<float>(v);
        pcm[2 * i + 1] = static_cast<float>(0.5 * v);
    }
    Play(eng::AudioClip::FromSamples("mix", std::span<const float>(pcm)));
    AudioAnalysis* analysis = Analysis();
    int sounding = 0, silent = 0;
    std::vector<float> window(kN);
    std::vector<double> hann(kN), cosine(kN), sine(kN);
    for (int i = 0; i < kN; ++i) {
        hann[static_cast<size_t>(i)] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kN);
        cosine[static_cast<size_t>(i)] = std::cos(2 * std::numbers::pi * i / kN);
        sine[static_cast<size_t>(i)] = std::sin(2 * std::numbers::pi * i / kN);
    }
    eng::ScopedSubscription checked = analysis->onSpectrum.SubscribeScoped([&](const float* bands, int n) {
        ASSERT_EQ(n, AudioAnalysis::kBands);
        // Read inside the callback, while the mixer's recent output is still the window these
        // bands came from. After another mix the two would no longer match.
        eng::AudioMixer::Of(world).CopyRecentOutput(window.data(), kN);
        std::vector<double> expected(AudioAnalysis::kBands, 0.0);
        bool quiet = true;
        for (int k = 1; k <= kN / 2; ++k) {
            double re = 0, im = 0;
            for (int i = 0; i < kN; ++i) {
                const double x = window[static_cast<size_t>(i)] * hann[static_cast<size_t>(i)];
                // The Hann weight at index 0 is zero, so a window whose one sounding sample is its
                // oldest still counts as quiet, just as it does for the transform.
                if (x != 0) quiet = false;
                // The angle repeats every kN steps, so the tables of one turn serve each bin. The
                // product k * i must fit an int.
                const auto turn = static_cast<size_t>((k * i) % kN);
                re += x * cosine[turn];
                im -= x * sine[turn];
            }
            const int band = AudioAnalysis::BandOf(static_cast<float>(k) * kBinHz);
            ASSERT_GE(band, 0) << "bin " << k;
            // A band reads its loudest bin, not a sum. The Hann weights add up to kN / 2 and a
            // sine splits its strength between two mirrored bins, so amplitude A gives A * kN / 4,
            // and 4 / kN turns that back into A.
            expected[static_cast<size_t>(band)] =
                std::max(expected[static_cast<size_t>(band)], std::hypot(re, im) * 4.0 / kN);
        }
        ++(quiet ? silent : sounding);
        for (int b = 0; b < n; ++b) {
            if (quiet) {
                // Exact zero is required here: nothing may linger from the sound before the
                // silence.
                EXPECT_EQ(bands[b], 0.f) << "band " << b;
            } else {
                EXPECT_NEAR(bands[b], expected[static_cast<size_t>(b)], 1e-4 + 1e-3 * expected[static_cast<size_t>(b)]) << "band " << b;
            }
        }
    });
    world.RunFrames(60);
    // These floors make sure that both branches of the callback really ran; without them a run
    // with no spectra would pass.
    EXPECT_GE(sounding, 30);
    EXPECT_GE(silent, 10);
}

TEST_F(SpectrumTest, SilenceReadsZeroAndTheMasterVolumeScalesTheBands) {
    AudioAnalysis* analysis = Analysis();
    world.RunFrames(3);
    for (float v : analysis->bands()) EXPECT_EQ(v, 0.f);
    eng::AudioMixer::Of(world).setMasterVolume(0.5f);
    const float hz = 20.f * kBinHz;
    Play(Sine(hz, 0.8f, 2.0));
    world.RunFrames(6);
    // 0.8 in the clip times a master volume of 0.5 gives 0.4, so the tap sits after the master
    // volume.
    EXPECT_NEAR(analysis->bands()[static_cast<size_t>(AudioAnalysis::BandOf(hz))], 0.4f, 0.01f)
        << "the bands are what the mixer puts out";
}

TEST_F(SpectrumTest, ABassNoteComingInIsOneBeat) {
    Play(Sine(4.f * kBinHz, 0.8f, 1.5, 0.5));
    AudioAnalysis* analysis = Analysis();
    std::vector<int> beats;
    int frame = 0;
    // frame is captured by reference, so a beat records the index of the tick that is running when
    // it fires.
    eng::ScopedSubscription counted = analysis->onBeat.SubscribeScoped([&] { beats.push_back(frame); });
    // The clip lasts 2 s, so at 60 frames a second 100 ticks end while the note still sounds, and
    // its end plays no part in the count.
    for (; frame < 100; ++frame) world.Tick();
    ASSERT_EQ(beats.size(), 1u) << "a steady tone after it is no beat";
    EXPECT_GE(beats[0], 29);  // the note starts on frame 30 of the mix
    EXPECT_LE(beats[0], 32);
}

// ---------------------------------------------------------------- the cubes

TEST_F(SpectrumTest, OnlyTheListedCubesFollowTheirBands) {
    auto* effect = world.CreateGameObject("effect")->AddComponent<SpectrumEffects>();
    effect->width = 0.15f;
    effect->height = 4.f;
    for (int i = 0; i < 32; ++i) effect->cubeList.emplace_back(world.CreateGameObject("cube" + std::to_string(i)));
    eng::GameObject* spare = world.CreateGameObject("spare");
    std::vector<float> bands(64);
    for (size_t i = 0; i < bands.size(); ++i) bands[i] = static_cast<float>(i) / 64.f;
    // Called directly, without ticking the world, so exactly one easing step is applied. There are
    // twice as many bands as cubes, and the surplus must be ignored.
    effect->OnSpectrum(bands.data(), 64);
    for (int i = 0; i < 32; ++i) {
        const glm::vec3 s = effect->cubeList[static_cast<size_t>(i)]->transform().localScale();
        EXPECT_FLOAT_EQ(s.x, 0.15f);
        EXPECT_FLOAT_EQ(s.z, 0.15f);
        // Cube 16 has band 0.25, so its target is 0.25 * 4 = 1 and it stays at 0.8 + 0.2 = 1; cube
        // 31 aims at 1.9375 and reaches 1.1875.
        EXPECT_NEAR(s.y, 0.8f + 0.2f * bands[static_cast<size_t>(i)] * 4.f, 1e-5f) << "a fifth of the way from 1";
    }
    EXPECT_EQ(spare->transform().localScale(), glm::vec3(1.f));
    // Fewer bands than cubes: the cubes past them stay.
    const float before = effect->cubeList[10]->transform().localScale().y;
    effect->OnSpectrum(bands.data(), 8);
    EXPECT_FLOAT_EQ(effect->cubeList[10]->transform().localScale().y, before);
}

TEST_F(SpectrumTest, CubesRiseOnTheBandThatPlays) {
    const float hz = 20.f * kBinHz;
    const int band = AudioAnalysis::BandOf(hz);
    // The pointer is not passed on: the effect has to get its bands from the analysis in the same
    // world.
    Analysis();
    auto* effect = world.CreateGameObject("effect")->AddComponent<SpectrumEffects>();
    effect->height = 2.f;
    for (int i = 0; i < AudioAnalysis::kBands; ++i) {
        eng::GameObject* cube = world.CreateGameObject("cube" + std::to_string(i));
        // Starting flat means that any height seen later came from the bands.
        cube->transform().setLocalScale({0.1f, 0.f, 0.1f});
        effect->cubeList.emplace_back(cube);
    }
    Play(Sine(hz, 0.5f, 4.0));
    world.RunFrames(120);
    const float tall = effect->cubeList[static_cast<size_t>(band)]->transform().localScale().y;
    EXPECT_NEAR(tall, 1.f, 0.03f) << "amplitude 0.5 times height 2, after the easing settles";
    // Five bands up is clear of the window's spread, so this cube should stay close to flat. The
    // index assumes that the tone's band has at least five above it.
    EXPECT_LT(effect->cubeList[static_cast<size_t>(band) + 5]->transform().localScale().y, 0.02f);
}

}  // namespace
}  // namespace bb::test
