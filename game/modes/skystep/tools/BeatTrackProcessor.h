#pragma once
// The chart maker's ear: finds the beats of the clip a source plays with aubio's beat tracker
// (RhythmAnalyzer, on its worker thread) and reports each one as playback passes it, with its
// time in the song; passes on the spectrum of what plays from the world's audio analysis.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace eng {
class AudioAnalysis;
class AudioClip;
class AudioSource;
class RhythmAnalyzer;
}  // namespace eng

namespace bb {

class BeatTrackProcessor : public eng::Component {
public:
    eng::Event<float> onBeat;                  // the beat's time in the song, seconds
    eng::Event<const float*, int> onSpectrum;  // band values and their count

    // Starts finding the beats of the source's clip; what was heard before is forgotten.
    void Listen(eng::AudioSource* source);
    // The whole clip counts as heard (the song played to its end): every beat left is reported.
    void HearToEnd();
    // Stops reporting (the recording ended before the song did).
    void StopListening();

    bool isAnalysed() const { return analysed_; }
    // Why the beats could not be looked for (the beat tracker is missing); empty when they were.
    const std::string& analysisError() const { return error_; }
    // Every beat of what was heard has been reported.
    bool isCaughtUp() const { return analysed_ && next_ >= beats_.size(); }
    double heardUntil() const { return heard_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Report();

    eng::Ref<eng::AudioSource> source_;
    eng::Ref<eng::RhythmAnalyzer> analyzer_;
    eng::Ref<eng::AudioAnalysis> spectrum_;
    eng::ScopedSubscription spectrumSub_;
    std::vector<double> beats_;
    std::string error_;
    std::size_t next_ = 0;
    double heard_ = 0.0;
    bool listening_ = false;
    bool analysed_ = false;
};

}  // namespace bb
