#include "engine/audio/RhythmAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <utility>

#include "engine/audio/AubioLibrary.h"
#include "engine/audio/AudioClip.h"

namespace eng {
namespace {

// The clip is folded to mono and halved in rate before analysis: beats and hits live well
// below 12 kHz, and half the samples is half the work.
constexpr int kDecimate = 2;
constexpr uint_t kWindow = 1024;
constexpr uint_t kHop = 256;  // 10.7 ms at the analysis rate

struct AubioDeleter {
    const AubioLibrary* lib;
    void operator()(aubio_tempo_t* t) const { lib->deleteTempo(t); }
    void operator()(aubio_onset_t* o) const { lib->deleteOnset(o); }
    void operator()(fvec_t* v) const { lib->deleteVector(v); }
};

smpl_t OnsetThreshold(int setting) {
    const int s = std::clamp(setting, 1, 10);
    return static_cast<smpl_t>(0.05 * (11 - s));  // 5 gives aubio's usual 0.3
}

// The onset nearest to `t` when one lies within kSnapSeconds, else `t`.
double Snap(const std::vector<double>& onsets, double t) {
    constexpr double kSnapSeconds = 0.07;
    auto after = std::lower_bound(onsets.begin(), onsets.end(), t);
    double best = t;
    double bestGap = kSnapSeconds;
    if (after != onsets.end() && *after - t <= bestGap) {
        best = *after;
        bestGap = *after - t;
    }
    if (after != onsets.begin() && t - *(after - 1) <= bestGap) best = *(after - 1);
    return best;
}

// The tracker's beats are placed on whole hops of its own and its tempo on whole lags, and it
// needs a few seconds to lock on. Each beat moves onto the hit it marks (when one is near),
// the tempo becomes the median beat gap, and the beats the tracker skipped (its lead-in and
// any gap) are filled in at that tempo.
void RefineBeats(RhythmData& data) {
    if (data.beats.size() < 4) return;
    std::vector<double> snapped;
    snapped.reserve(data.beats.size());
    for (double t : data.beats) {
        const double s = Snap(data.onsets, t);
        if (snapped.empty() || s > snapped.back() + 0.05) snapped.push_back(s);
    }
    if (snapped.size() < 4) return;
    std::vector<double> gaps;
    gaps.reserve(snapped.size());
    for (std::size_t i = 1; i < snapped.size(); ++i) gaps.push_back(snapped[i] - snapped[i - 1]);
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
    const double period = gaps[gaps.size() / 2];
    if (period <= 0.2 || period >= 2.0) return;  // outside 30..300 bpm: keep the tracker's

    std::vector<double> beats;
    beats.reserve(snapped.size() + static_cast<std::size_t>(data.length / period) + 4);
    std::vector<double> lead;
    for (double t = snapped.front() - period; t >= -period * 0.25; t -= period) {
        const double s = Snap(data.onsets, t);
        if (s == t) continue;  // no hit there: a quiet lead-in has no beats to play
        t = s;                 // the next step back starts from the hit found, so the error does not grow
        if (s >= 0.0) lead.push_back(s);
    }
    beats.assign(lead.rbegin(), lead.rend());
    for (std::size_t i = 0; i < snapped.size(); ++i) {
        if (i > 0) {
            const double from = snapped[i - 1];
            const int missing = static_cast<int>(std::lround((snapped[i] - from) / period)) - 1;
            for (int k = 1; k <= missing; ++k) {
                const double s = Snap(data.onsets, from + (snapped[i] - from) * k / (missing + 1));
                if (s > beats.back() + 0.05 && s < snapped[i] - 0.05) beats.push_back(s);
            }
        }
        if (beats.empty() || snapped[i] > beats.back() + 0.05) beats.push_back(snapped[i]);
    }
    data.beats = std::move(beats);
    data.bpm = static_cast<float>(60.0 / period);
}

}  // namespace

RhythmData RhythmAnalyzer::Analyse(const AudioClip& clip, int setting, std::stop_token stop) {
    RhythmData out;
    out.length = clip.length();
    const AubioLibrary* lib = AubioLibrary::Shared(&out.error);
    if (!lib) return out;
    const AubioDeleter del{lib};
    const uint_t rate = static_cast<uint_t>(clip.frequency() / kDecimate);
    std::unique_ptr<aubio_tempo_t, AubioDeleter> tempo(lib->newTempo("default", kWindow, kHop, rate), del);
    std::unique_ptr<aubio_onset_t, AubioDeleter> onset(lib->newOnset("default", kWindow, kHop, rate), del);
    std::unique_ptr<fvec_t, AubioDeleter> in(lib->newVector(kHop), del);
    std::unique_ptr<fvec_t, AubioDeleter> beatOut(lib->newVector(1), del);
    std::unique_ptr<fvec_t, AubioDeleter> onsetOut(lib->newVector(1), del);
    if (!tempo || !onset || !in || !beatOut || !onsetOut) return out;
    // Quiet stretches between hits still carry the beat: the tracker must not skip them.
    lib->tempoSetSilence(tempo.get(), -120.f);
    lib->onsetSetThreshold(onset.get(), OnsetThreshold(setting));
    lib->onsetSetMinimumGapMs(onset.get(), 60.f);

    const std::int64_t frames = clip.lengthSamples();
    const int channels = clip.channels();
    const std::span<const float> pcm = clip.samples();
    const std::int64_t hopFrames = static_cast<std::int64_t>(kHop) * kDecimate;
    out.beats.reserve(static_cast<std::size_t>(out.length * 4.0) + 8);
    out.onsets.reserve(static_cast<std::size_t>(out.length * 8.0) + 8);
    for (std::int64_t at = 0; at < frames; at += hopFrames) {
        if (stop.stop_requested()) return RhythmData{};
        for (uint_t i = 0; i < kHop; ++i) {
            float sum = 0.f;
            for (int d = 0; d < kDecimate; ++d) {
                const std::int64_t f = at + static_cast<std::int64_t>(i) * kDecimate + d;
                if (f >= frames) break;
                const std::size_t base = static_cast<std::size_t>(f * channels);
                sum += channels == 2 ? 0.5f * (pcm[base] + pcm[base + 1]) : pcm[base];
            }
            in->data[i] = sum / kDecimate;
        }
        // A new beat or onset shows as a new "last" time: the outputs hold where in the hop it
        // fell, which is 0 for one right on the hop's start.
        lib->tempoDo(tempo.get(), in.get(), beatOut.get());
        const double beat = lib->tempoLastSeconds(tempo.get());
        if (beat > 0.0 && (out.beats.empty() || beat > out.beats.back())) out.beats.push_back(beat);
        lib->onsetDo(onset.get(), in.get(), onsetOut.get());
        if (onsetOut->data[0] != 0.f) {
            const double t = lib->onsetLastSeconds(onset.get());
            if (t >= 0.0 && (out.onsets.empty() || t > out.onsets.back())) out.onsets.push_back(t);
        }
    }
    out.bpm = out.beats.size() >= 2 ? lib->tempoBpm(tempo.get()) : 0.f;
    RefineBeats(out);
    return out;
}

RhythmAnalyzer::~RhythmAnalyzer() { Stop(); }

void RhythmAnalyzer::Stop() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    std::lock_guard lock(mutex_);
    running_ = false;
}

void RhythmAnalyzer::StartAnalysis(std::shared_ptr<const AudioClip> clip, int setting) {
    Stop();
    {
        std::lock_guard lock(mutex_);
        done_ = false;
        result_ = RhythmData{};
        running_ = clip != nullptr;
        if (!clip) done_ = true;  // nothing to analyse: done at once, with no beats
    }
    if (!clip) return;
    worker_ = std::jthread([this, clip = std::move(clip), setting](std::stop_token stop) {
        RhythmData data = Analyse(*clip, setting, stop);
        std::lock_guard lock(mutex_);
        if (stop.stop_requested()) return;
        result_ = std::move(data);
        running_ = false;
        done_ = true;
    });
}

bool RhythmAnalyzer::isDone() const {
    std::lock_guard lock(mutex_);
    return done_;
}

bool RhythmAnalyzer::isRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

RhythmData RhythmAnalyzer::TakeResult() {
    std::lock_guard lock(mutex_);
    return std::move(result_);
}

}  // namespace eng
