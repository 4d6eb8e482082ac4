/*
 * Releases beats found by the analyzer in step with playback. Listen resets the state and starts
 * the analysis, Update moves heard_ forward with the source, and Report takes the finished result
 * once and sends out the beats up to heard_. Beats found late are not lost: they go out together
 * as soon as the result arrives.
 */
#include "game/modes/skystep/tools/BeatTrackProcessor.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/audio/AudioAnalysis.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RhythmAnalyzer.h"

namespace bb {

void BeatTrackProcessor::Awake() {
    analyzer_ = GetComponent<eng::RhythmAnalyzer>();
    if (!analyzer_) analyzer_ = gameObject()->AddComponent<eng::RhythmAnalyzer>();
    spectrum_ = GetComponent<eng::AudioAnalysis>();
    if (!spectrum_) spectrum_ = gameObject()->AddComponent<eng::AudioAnalysis>();
    spectrumSub_ = spectrum_->onSpectrum.SubscribeScoped([this](const float* values, int count) {
        if (listening_) onSpectrum.Invoke(values, count);
    });
}

void BeatTrackProcessor::Listen(eng::AudioSource* source) {
    source_ = source;
    beats_.clear();
    error_.clear();
    next_ = 0;
    heard_ = 0.0;
    analysed_ = false;
    listening_ = true;
    std::shared_ptr<const eng::AudioClip> clip = source ? source->clip() : nullptr;
    if (!clip) eng::Log::Warning("BeatTrackProcessor :: no clip to listen to");
    // No clip is analysed at once, with no beats.
    if (analyzer_) analyzer_->StartAnalysis(std::move(clip));
}

void BeatTrackProcessor::HearToEnd() {
    // Infinity lets every remaining beat pass the test in Report. It also survives the max in
    // Update, so an analysis that is still running has its beats reported once it ends.
    if (listening_) heard_ = std::numeric_limits<double>::infinity();
    Report();
}

void BeatTrackProcessor::StopListening() {
    listening_ = false;
    source_ = nullptr;
}

void BeatTrackProcessor::Update() {
    if (!listening_) return;
    // Never moves back, so a source whose time drops from 12.5 to 0 leaves heard_ at 12.5.
    if (source_ && source_->isPlaying()) heard_ = std::max(heard_, source_->time());
    Report();
}

void BeatTrackProcessor::Report() {
    if (!listening_) return;
    if (!analysed_ && analyzer_ && analyzer_->isDone()) {
        eng::RhythmData result = analyzer_->TakeResult();
        beats_ = std::move(result.beats);
        error_ = std::move(result.error);
        analysed_ = true;
    }
    // A beat reported may end the recording from its handler: look at the flag each time.
    while (listening_ && analysed_ && next_ < beats_.size() && beats_[next_] <= heard_)
        onBeat.Invoke(static_cast<float>(beats_[next_++]));
}

}  // namespace bb
