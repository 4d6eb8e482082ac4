#pragma once
// Mixes every playing source of a world into float stereo at kAudioSampleRate.
//
// Two threads meet here. The device pulls Mix: from SDL's audio callback in a window, from
// the frame loop headless (VirtualAudioDevice). Sources change their state on the main
// thread. One mutex guards both sides; Mix holds it while it adds up one buffer and never
// allocates or frees memory: finished one-shots keep their clip until the main thread
// recycles the slot.
//
// Parameters: every group volume is a linear gain from 0 to 1 (values outside are clamped).
// A source sends its sound to the group its `outputGroup` names; the parameter for group "G"
// is "GVolume" (group "Music" → "MusicVolume", "SFX" → "SFXVolume"), and "MasterVolume"
// scales everything. A source without a group goes to the master only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/scene/World.h"

namespace eng {

class AudioMixer;

namespace detail {

// Pitch and position are in 32.32 fixed point, so a position advanced by any number of
// frames at any pitch is exact and the same on every run.
inline constexpr std::uint64_t kPitchOne = std::uint64_t{1} << 32;

// The mixer's view of one AudioSource, owned by the source. While `registered`, every field
// but `smoothed` is guarded by the mixer's mutex.
struct AudioVoice {
    AudioMixer* mixer = nullptr;
    bool registered = false;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    float pitch = 1.f;
    std::uint64_t step = kPitchOne;
    int group = -1;  // index of the mixer's group, -1 for none
    bool loop = false;
    bool mute = false;
    bool playing = false;
    bool paused = false;
    std::int64_t frame = 0;  // position: whole frames...
    std::uint32_t frac = 0;  // ...and the fraction of the next, in 1/2^32
    double mixedAt = 0;      // steady time the position was last mixed or set
    bool wrapped = false;    // a loop went back to the start since the last frame

    double smoothed = 0;  // position reported to game code while playing; main thread only
};

}  // namespace detail

class AudioMixer final : public WorldSystem {
public:
    // Room for one-shots over all sources; when full, a new one replaces the oldest.
    static constexpr int kOneShotSlots = 32;
    // The reported position of a playing source runs on from the last mixed one with the
    // steady time since that mix, up to one device buffer ahead. When no mix has come for one
    // buffer plus one frame, and at least this long, the device has stalled and the reported
    // position falls back to the mixed one.
    static constexpr double kSnapSeconds = 2.0 / 60.0;
    // Seconds on a steady timeline, read when the device pulls the mixer and when a frame
    // reads the positions.
    using SteadyClock = std::function<double()>;

    AudioMixer();
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The world's mixer, made on first use. Starts with a VirtualAudioDevice; AudioSystem::Open
    // puts the real device in.
    static AudioMixer& Of(World& world);

    // Adds up `frames` frames of every playing source into `out` (frames * 2 floats, which are
    // overwritten) and advances their positions. Any thread.
    void Mix(float* out, int frames);

    // Group volumes by parameter name (see the top of this file). SetFloat makes the group
    // when it is new; both return false, and SetFloat logs, for a name that is no volume or a
    // value that is not a number. GetFloat also fails for groups never set nor used.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    void setMasterVolume(float gain);
    float masterVolume() const;

    // Replaces the device; the old one is closed first. Null leaves the mixer to Mix calls.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice* device() const { return device_.get(); }
    // The steady clock mixes are stamped with (tests give their own); null for the system's.
    void SetClock(SteadyClock clock);

    // The latest mixed output, kept for analysis (a spectrum on the stage): Mix copies each
    // buffer, averaged to mono, into a fixed ring under the lock it already holds.
    static constexpr int kTapFrames = 4096;
    // Copies the latest `frames` (at most kTapFrames) mixed mono frames, oldest first, into
    // `out`; frames never mixed read as silence. Returns how many frames were mixed so far.
    std::uint64_t CopyRecentOutput(float* out, int frames) const;

    // Enabled sources and sounding one-shots, for tests and diagnostics.
    std::size_t voiceCount() const;
    std::size_t oneShotCount() const;
    // Sounding one-shots of `clip`.
    std::size_t oneShotCount(const AudioClip& clip) const;

    // Runs the virtual device's share of the frame, recycles finished one-shots and moves the
    // reported positions of playing sources on with the steady time since their last mix
    // (headless, where the frame's mix is all there is, they are the mixed positions).
    void BeginFrame() override;

private:
    friend class AudioSource;

    struct Group {
        std::string name;
        float gain = 1.f;
    };
    struct OneShot {
        std::shared_ptr<AudioClip> clip;  // released on the main thread only
        detail::AudioVoice* owner = nullptr;
        float volumeScale = 1.f;
        std::int64_t frame = 0;
        std::uint32_t frac = 0;
        std::uint64_t serial = 0;
        bool sounding = false;
    };

    std::unique_lock<std::mutex> Lock() const { return std::unique_lock<std::mutex>(mutex_); }
    // The callers below hold the lock.
    void Register(detail::AudioVoice& voice, std::string_view group);
    void Unregister(detail::AudioVoice& voice);
    int GroupIndexLocked(std::string_view group);
    float GainLocked(const detail::AudioVoice& voice) const;
    void StartOneShotLocked(detail::AudioVoice& owner, std::shared_ptr<AudioClip> clip, float volumeScale);
    void StopOneShotsLocked(const detail::AudioVoice& owner);
    double NowLocked() const { return clock_(); }
    // `buffer` and `stall` in seconds; exact when the positions were mixed for this frame.
    static void UpdateSmoothingLocked(detail::AudioVoice& voice, double now, double buffer, double stall, bool exact);

    mutable std::mutex mutex_;
    std::vector<detail::AudioVoice*> voices_;
    std::vector<Group> groups_;
    float master_ = 1.f;
    std::array<OneShot, kOneShotSlots> oneShots_{};
    std::uint64_t nextSerial_ = 1;
    SteadyClock clock_;
    int bufferFrames_ = 0;  // frames of the latest mix: the device's buffer
    std::array<float, kTapFrames> tap_{};
    std::uint64_t tapWritten_ = 0;  // frames ever written to tap_

    std::unique_ptr<AudioDevice> device_;
    World* world_ = nullptr;
};

namespace detail {
// Exact position of a voice in seconds; the caller holds the mixer's lock if it is registered.
double ExactSeconds(const AudioVoice& voice);
}  // namespace detail

}  // namespace eng
