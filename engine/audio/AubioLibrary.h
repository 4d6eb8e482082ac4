#pragma once
// aubio, opened at run time the first time beats are looked for: linked into the program, it
// and everything it needs (decoders, resamplers, ...) would load before main on every start,
// for a feature few runs use. Only the functions the analysis calls are resolved; their types
// come from aubio's own header, so a changed signature fails the build, not the run.
#include <aubio/aubio.h>

#include <memory>
#include <string>

namespace eng {

struct AubioLibrary {
    static constexpr const char* kSoname = "libaubio.so.5";
    // Names another library to open instead (a missing one shows the analysis failing).
    static constexpr const char* kSonameVariable = "BEATBOUT_AUBIO_LIBRARY";

    // The library every analysis shares, opened once (any thread may ask first); null when it
    // or one of its functions is missing, with the reason in `why` and in the log.
    static const AubioLibrary* Shared(std::string* why = nullptr);
    // Opens `soname` on its own; null with the reason in `why` when it or a function is missing.
    static std::unique_ptr<AubioLibrary> Open(const std::string& soname, std::string& why);

    ~AubioLibrary();
    AubioLibrary(const AubioLibrary&) = delete;
    AubioLibrary& operator=(const AubioLibrary&) = delete;

    decltype(&new_aubio_tempo) newTempo = nullptr;
    decltype(&del_aubio_tempo) deleteTempo = nullptr;
    decltype(&aubio_tempo_set_silence) tempoSetSilence = nullptr;
    decltype(&aubio_tempo_do) tempoDo = nullptr;
    decltype(&aubio_tempo_get_last_s) tempoLastSeconds = nullptr;
    decltype(&aubio_tempo_get_bpm) tempoBpm = nullptr;
    decltype(&new_aubio_onset) newOnset = nullptr;
    decltype(&del_aubio_onset) deleteOnset = nullptr;
    decltype(&aubio_onset_set_threshold) onsetSetThreshold = nullptr;
    decltype(&aubio_onset_set_minioi_ms) onsetSetMinimumGapMs = nullptr;
    decltype(&aubio_onset_do) onsetDo = nullptr;
    decltype(&aubio_onset_get_last_s) onsetLastSeconds = nullptr;
    decltype(&new_fvec) newVector = nullptr;
    decltype(&del_fvec) deleteVector = nullptr;

private:
    AubioLibrary() = default;
    void* handle_ = nullptr;
};

}  // namespace eng
