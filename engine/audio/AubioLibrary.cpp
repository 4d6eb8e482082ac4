#include "engine/audio/AubioLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

#include "engine/core/base/Log.h"

namespace eng {
namespace {

template <typename F>
bool Resolve(void* handle, const char* name, F& into, std::string& why) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    if (into) return true;
    why = std::string("the beat tracker's library has no ") + name;
    return false;
}

}  // namespace

std::unique_ptr<AubioLibrary> AubioLibrary::Open(const std::string& soname, std::string& why) {
    // Never unloaded, even when closed: the library and the ones it pulls in keep what their
    // start-up allocated, which would otherwise be left behind in memory they no longer own.
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* detail = dlerror();
        why = "the beat tracker's library " + soname + " cannot be loaded" +
              (detail ? std::string(" (") + detail + ")" : std::string());
        return nullptr;
    }
    std::unique_ptr<AubioLibrary> lib(new AubioLibrary);
    lib->handle_ = handle;
    const bool all = Resolve(handle, "new_aubio_tempo", lib->newTempo, why) &&
                     Resolve(handle, "del_aubio_tempo", lib->deleteTempo, why) &&
                     Resolve(handle, "aubio_tempo_set_silence", lib->tempoSetSilence, why) &&
                     Resolve(handle, "aubio_tempo_do", lib->tempoDo, why) &&
                     Resolve(handle, "aubio_tempo_get_last_s", lib->tempoLastSeconds, why) &&
                     Resolve(handle, "aubio_tempo_get_bpm", lib->tempoBpm, why) &&
                     Resolve(handle, "new_aubio_onset", lib->newOnset, why) &&
                     Resolve(handle, "del_aubio_onset", lib->deleteOnset, why) &&
                     Resolve(handle, "aubio_onset_set_threshold", lib->onsetSetThreshold, why) &&
                     Resolve(handle, "aubio_onset_set_minioi_ms", lib->onsetSetMinimumGapMs, why) &&
                     Resolve(handle, "aubio_onset_do", lib->onsetDo, why) &&
                     Resolve(handle, "aubio_onset_get_last_s", lib->onsetLastSeconds, why) &&
                     Resolve(handle, "new_fvec", lib->newVector, why) &&
                     Resolve(handle, "del_fvec", lib->deleteVector, why);
    if (!all) return nullptr;
    return lib;
}

AubioLibrary::~AubioLibrary() {
    if (handle_) dlclose(handle_);
}

const AubioLibrary* AubioLibrary::Shared(std::string* why) {
    static std::once_flag once;
    // Never closed: an analysis may still run on a worker while the program exits.
    static AubioLibrary* shared = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        const char* named = std::getenv(kSonameVariable);
        shared = Open(named && *named ? named : kSoname, failure).release();
        if (!shared) Log::Error("AubioLibrary :: " + failure);
    });
    if (!shared && why) *why = failure;
    return shared;
}

}  // namespace eng
