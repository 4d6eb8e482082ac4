/*
 * Drives one voice of the AudioMixer from game code. Enabling registers `voice_` with the world's
 * mixer, disabling stops and unregisters it, and only in between can Play or PlayOneShot start
 * sound. Settings are kept in the source and copied to the voice under Guard, so they don't change
 * in the middle of a mix. The Locked methods expect the caller to hold that guard already, as the
 * mutex isn't recursive.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Log.h"

namespace eng {
namespace {
constexpr float kMaxPitch = 16.f;
}

AudioSource::~AudioSource() {
    if (voice_.registered && voice_.mixer) voice_.mixer->Unregister(voice_);
}

// Fields the mixer reads are written under its lock once the source is registered; before
// that only this thread sees them.
std::unique_lock<std::mutex> AudioSource::Guard() const {
    if (voice_.registered && voice_.mixer) return voice_.mixer->Lock();
    return {};
}

void AudioSource::OnEnable() {
    // Register takes the mixer's lock itself, so no Guard is held here. It has to come before
    // Play, which CanPlay refuses for an unregistered source.
    AudioMixer::Of(world()).Register(voice_, outputGroup_);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (voice_.mixer) voice_.mixer->Unregister(voice_);
}

// ---------------------------------------------------------------- settings

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves playback running; a different one stops the source and
    // its one-shots.
    if (clip == clip_) return;
    clip_ = clip;
    std::shared_ptr<AudioClip> old;
    {
        auto lock = Guard();
        StopLocked();
        old = std::exchange(voice_.clip, std::move(clip));
    }
    // `old` may be the last owner; its samples are freed here, outside the lock.
}

void AudioSource::setVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.f, 1.f);
    auto lock = Guard();
    voice_.volume = volume_;
}

void AudioSource::setPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    pitch_ = std::clamp(pitch, 0.f, kMaxPitch);
    // Clip frames per output frame in 32.32 fixed point: pitch 1.5 gives 6442450944, and pitch 0
    // gives 0, which holds the position still while the source still counts as playing.
    const auto step = static_cast<std::uint64_t>(std::llround(static_cast<double>(pitch_) * detail::kPitchOne));
    auto lock = Guard();
    voice_.pitch = pitch_;
    voice_.step = step;
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    auto lock = Guard();
    voice_.loop = loop;
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    auto lock = Guard();
    voice_.mute = mute;
}

void AudioSource::setOutputGroup(std::string group) {
    outputGroup_ = std::move(group);
    if (!voice_.registered || !voice_.mixer) return;  // resolved when the source registers
    auto lock = Guard();
    voice_.group = outputGroup_.empty() ? -1 : voice_.mixer->GroupIndexLocked(outputGroup_);
}

// ---------------------------------------------------------------- transport

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled() && voice_.registered) return true;
    Log::Warning(std::string("Audio :: ") + what + " on a disabled audio source ('" +
                 (gameObject() ? gameObject()->name() : std::string()) + "') does nothing");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    auto lock = Guard();
    if (!voice_.clip) return;
    // A paused source carries on from where it was, and one already playing starts over. A stopped
    // one starts at its current position, so a setTime made before Play counts.
    if (voice_.paused) {
        voice_.paused = false;
    } else if (voice_.playing) {
        voice_.frame = 0;
        voice_.frac = 0;
    }
    voice_.playing = true;
    RestartClockLocked();
}

void AudioSource::Pause() {
    auto lock = Guard();
    // Mix also skips the one-shots of a paused owner, so they wait with it.
    voice_.paused = true;
    voice_.smoothed = detail::ExactSeconds(voice_);
}

void AudioSource::UnPause() {
    auto lock = Guard();
    if (!voice_.paused) return;
    voice_.paused = false;
    RestartClockLocked();
}

void AudioSource::Stop() {
    auto lock = Guard();
    StopLocked();
}

void AudioSource::StopLocked() {
    voice_.playing = false;
    voice_.paused = false;
    voice_.frame = 0;
    voice_.frac = 0;
    voice_.smoothed = 0;
    if (voice_.registered && voice_.mixer) voice_.mixer->StopOneShotsLocked(voice_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("Audio :: PlayOneShot was called without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    if (!std::isfinite(volumeScale)) return;
    auto lock = Guard();
    // CanPlay has made sure the voice is registered, so `mixer` is set. The scale has no upper
    // limit here and multiplies the source's own gain.
    voice_.mixer->StartOneShotLocked(voice_, std::move(clip), std::max(volumeScale, 0.f));
}

bool AudioSource::isPlaying() const {
    auto lock = Guard();
    return voice_.playing && !voice_.paused;
}

// ---------------------------------------------------------------- position

double AudioSource::time() const {
    auto lock = Guard();
    // The mixed position jumps by a buffer at a time, so a playing source reports the smoothed
    // one, which BeginFrame moves on.
    if (voice_.playing && !voice_.paused) return voice_.smoothed;
    return detail::ExactSeconds(voice_);
}

void AudioSource::setTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    setTimeSamples(std::llround(seconds * kAudioSampleRate));
}

double AudioSource::exactTime() const {
    auto lock = Guard();
    return detail::ExactSeconds(voice_);
}

std::int64_t AudioSource::timeSamples() const {
    auto lock = Guard();
    return voice_.frame;
}

void AudioSource::setTimeSamples(std::int64_t samples) {
    auto lock = Guard();
    const std::int64_t length = voice_.clip ? voice_.clip->lengthSamples() : 0;
    // The end itself is allowed: from there the next mix wraps a playing loop to 0 and ends a clip
    // without loop.
    voice_.frame = std::clamp<std::int64_t>(samples, 0, length);
    voice_.frac = 0;
    RestartClockLocked();
}

void AudioSource::RestartClockLocked() {
    // The reported position starts from the set one and runs on from now, not from the last mix.
    voice_.smoothed = detail::ExactSeconds(voice_);
    // A wrap left over from before the jump would let the next BeginFrame move the reported
    // position backwards.
    voice_.wrapped = false;
    if (voice_.registered && voice_.mixer) voice_.mixedAt = voice_.mixer->NowLocked();
}

}  // namespace eng
