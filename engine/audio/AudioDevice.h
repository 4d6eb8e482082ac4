#pragma once
// Where mixed sound goes. In a window SdlAudioDevice's callback pulls the mixer on SDL's
// audio thread, so the device's clock runs the audio; headless VirtualAudioDevice mixes on the
// main thread exactly the frames each frame's unscaled delta covers, so the audio timeline
// follows the frame clock and runs are repeatable.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioMixer;
class World;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string name() const = 0;
    // Once a frame, on the main thread, before game code runs.
    virtual void OnFrame(AudioMixer& mixer, double unscaledDelta) = 0;
    // True when OnFrame mixes all the frame's sound itself, so positions need no interpolation.
    virtual bool mixesOnFrame() const { return false; }
};

class VirtualAudioDevice final : public AudioDevice {
public:
    VirtualAudioDevice();
    std::string name() const override { return "virtual"; }
    void OnFrame(AudioMixer& mixer, double unscaledDelta) override;
    bool mixesOnFrame() const override { return true; }
    // Frames mixed since the device was made.
    std::int64_t framesMixed() const { return framesMixed_; }

private:
    static constexpr int kChunkFrames = 4096;
    std::vector<float> buffer_;  // the sound goes nowhere; mixed to move the sources on
    double carry_ = 0;           // the part of a frame not mixed yet
    std::int64_t framesMixed_ = 0;
};

class SdlAudioDevice final : public AudioDevice {
public:
    // Opens the default output (float stereo at the mixer's rate) and starts pulling `mixer`,
    // which must outlive the device. Null with `error` set when SDL has no device.
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string name() const override;
    void OnFrame(AudioMixer&, double) override {}
    // Frames per callback, as SDL granted them.
    int bufferFrames() const { return bufferFrames_; }

private:
    SdlAudioDevice(SDL_AudioDeviceID id, int bufferFrames) : id_(id), bufferFrames_(bufferFrames) {}
    static void SDLCALL Callback(void* mixer, Uint8* stream, int bytes);

    SDL_AudioDeviceID id_;
    int bufferFrames_;
};

class AudioSystem {
public:
    // Gives the world's mixer its device: the virtual one headless; otherwise SDL's default
    // output, or the virtual one with a log line when there is none, so the game still runs.
    // Returns the device in use.
    static AudioDevice& Open(World& world, bool headless);
};

}  // namespace eng
