/*
 * Binds the aubio beat and onset tracker at run time through dlopen-style handles, filling a table
 * of function pointers that is handed out whole or not at all.
 */
#include "engine/audio/AubioLibrary.h"

#include <dlfcn.h>

#include "engine/core/base/SharedLibrary.h"

namespace eng {

std::unique_ptr<AubioLibrary> AubioLibrary::Open(const std::string& soname, std::string& why) {
    static const std::string what = "the beat tracker's library";
    void* handle = SharedLibrary::Open(soname, what, why);
    if (!handle) return nullptr;
    std::unique_ptr<AubioLibrary> lib(new AubioLibrary);
    // Stored before any name is looked up, so that from here on the destructor closes the library
    // on every way out.
    lib->handle_ = handle;
    auto resolve = [&](const char* name, auto& into) { return SharedLibrary::Resolve(handle, name, into, what, why); };
    // The chain stops at the first name that fails to resolve, leaving the later pointers
    // unfilled.
    const bool all = resolve("new_aubio_tempo", lib->newTempo) && resolve("del_aubio_tempo", lib->deleteTempo) &&
                     resolve("aubio_tempo_set_silence", lib->tempoSetSilence) &&
                     resolve("aubio_tempo_do", lib->tempoDo) &&
                     resolve("aubio_tempo_get_last_s", lib->tempoLastSeconds) &&
                     resolve("aubio_tempo_get_bpm", lib->tempoBpm) && resolve("new_aubio_onset", lib->newOnset) &&
                     resolve("del_aubio_onset", lib->deleteOnset) &&
                     resolve("aubio_onset_set_threshold", lib->onsetSetThreshold) &&
                     resolve("aubio_onset_set_minioi_ms", lib->onsetSetMinimumGapMs) &&
                     resolve("aubio_onset_do", lib->onsetDo) &&
                     resolve("aubio_onset_get_last_s", lib->onsetLastSeconds) &&
                     resolve("new_fvec", lib->newVector) && resolve("del_fvec", lib->deleteVector);
    // Dropping `lib` here runs its destructor, which closes the handle.
    if (!all) return nullptr;
    return lib;
}

// The function pointers lead into the loaded library, so none may be called after this.
AubioLibrary::~AubioLibrary() {
    if (handle_) dlclose(handle_);
}

const AubioLibrary* AubioLibrary::Shared(std::string* why) {
    return SharedLibrary::OpenOnce<AubioLibrary>(kSonameVariable, kSoname, "AubioLibrary", &Open, why);
}

}  // namespace eng
