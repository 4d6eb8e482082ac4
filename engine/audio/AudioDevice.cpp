#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/base/Log.h"

namespace eng {

// ---------------------------------------------------------------- virtual

VirtualAudioDevice::VirtualAudioDevice() : buffer_(static_cast<size_t>(kChunkFrames) * kAudioChannels) {}

void VirtualAudioDevice::OnFrame(AudioMixer& mixer, double unscaledDelta) {
    if (!(unscaledDelta > 0)) return;
    // Deltas like 1/60 s are not exact in binary; the tolerance keeps 60 of them at exactly
    // one second of frames instead of one frame short.
    carry_ += unscaledDelta * kAudioSampleRate;
    const double whole = std::floor(carry_ + 1e-4);
    carry_ -= whole;
    auto frames = static_cast<std::int64_t>(whole);
    while (frames > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(frames, kChunkFrames));
        mixer.Mix(buffer_.data(), n);
        frames -= n;
        framesMixed_ += n;
    }
}

// ---------------------------------------------------------------- SDL

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioChannels;
    // About 21 ms: short enough that the reported position rarely needs to snap.
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to the hardware's format behind the callback.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(id, have.samples));
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Returns once the callback has finished; the mixer is safe to go after this.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::name() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("sdl (") + (driver ? driver : "?") + ")";
}

void SDLCALL SdlAudioDevice::Callback(void* mixer, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(float) * kAudioChannels);
    static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}

// ---------------------------------------------------------------- choice

AudioDevice& AudioSystem::Open(World& world, bool headless) {
    AudioMixer& mixer = AudioMixer::Of(world);
    if (!headless) {
        std::string error;
        if (auto sdl = SdlAudioDevice::Open(mixer, error)) {
            Log::Info("Audio :: " + sdl->name() + ", " + std::to_string(sdl->bufferFrames()) + " frames a buffer");
            mixer.SetDevice(std::move(sdl));
            return *mixer.device();
        }
        Log::Warning("Audio :: no audio device, using the virtual device :: " + error);
    }
    mixer.SetDevice(std::make_unique<VirtualAudioDevice>());
    return *mixer.device();
}

}  // namespace eng
