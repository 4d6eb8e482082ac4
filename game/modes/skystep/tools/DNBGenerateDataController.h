#pragma once
// The chart maker's recorder: plays a song through the beat processor and writes the time of
// every beat it reports, as one list of seconds saved under the song's id.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace eng {
class AudioSource;
}

namespace bb {

class BeatTrackProcessor;

class DNBGenerateDataController : public eng::Component {
public:
    std::string songID;
    std::string songName;
    std::string singer;
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<BeatTrackProcessor> audioProcessor;
    bool isPlaying = false;
    float currentTime = 0.f;  // seconds of frames since the start
    std::vector<float> listNotes;  // beat times, seconds into the song

    void StartGenerateData();
    // Stops the song and saves what was recorded; false when the save was refused or failed.
    bool FinishGenerateData();

    void OnBeat(float beatTime);
    void OnSpectrum(const float* values, int count);
    const std::vector<float>& lastSpectrum() const { return spectrum_; }

    // A save name for a beat list: refused when empty, when it holds a path separator, a
    // drive colon or "..", starts with a dot, or is one of the game's own save files.
    static bool IsAcceptedSaveName(std::string_view name);

protected:
    void Start() override;
    void Update() override;

private:
    void Subscribe();

    eng::ScopedSubscription beatSub_;
    eng::ScopedSubscription spectrumSub_;
    BeatTrackProcessor* subscribedTo_ = nullptr;
    std::vector<float> spectrum_;
};

}  // namespace bb
