#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/core/base/Log.h"

namespace eng {
namespace {

using detail::AudioVoice;

constexpr std::string_view kVolumeSuffix = "Volume";
constexpr std::string_view kMasterGroup = "Master";
constexpr float kFracScale = 1.f / 4294967296.f;

// Moves a position on by `frames` output frames without reading samples.
void Advance(std::int64_t& frame, std::uint32_t& frac, std::uint64_t step, int frames) {
    const std::uint64_t total = frac + step * static_cast<std::uint64_t>(frames);
    frame += static_cast<std::int64_t>(total >> 32);
    frac = static_cast<std::uint32_t>(total);
}

// Past the end: a looping clip wraps, another has ended (false).
bool Wrap(std::int64_t& frame, std::int64_t length, bool loop) {
    if (frame < length) return true;
    if (!loop) return false;
    frame %= length;
    return true;
}

// Adds `run` frames of `channels`-channel samples from `a` into `out` at their own rate: what the
// interpolation gives with no fraction, as a loop the compiler can widen.
template <int Channels> void AddAtOwnRate(const float* a, float gain, float* out, int run) {
    for (int j = 0; j < run; ++j) {
        out[2 * j] += a[Channels * j] * gain;
        out[2 * j + 1] += a[Channels * j + Channels - 1] * gain;
    }
}

// Adds `frames` frames of `clip` at the position (frame, frac) and pitch `step` into `out`,
// interpolating between neighbouring frames. False once a clip without loop has ended.
bool Render(const AudioClip& clip, std::int64_t& frame, std::uint32_t& frac, std::uint64_t step, bool loop, float gain,
            float* out, int frames) {
    const std::int64_t length = clip.lengthSamples();
    if (length <= 0) return false;
    if (gain == 0.f) {
        Advance(frame, frac, step, frames);
        return Wrap(frame, length, loop);
    }
    const float* data = clip.samples().data();
    const int channels = clip.channels();
    const int right = channels - 1;  // a mono clip's one sample is both sides
    for (int i = 0; i < frames;) {
        if (!Wrap(frame, length, loop)) return false;
        if (step == detail::kPitchOne && frac == 0) {
            // At the clip's own rate on a whole frame: every sample as it is, up to the clip's end.
            const int run = static_cast<int>(std::min<std::int64_t>(frames - i, length - frame));
            const float* a = data + frame * channels;
            if (channels == 1) {
                AddAtOwnRate<1>(a, gain, out + 2 * i, run);
            } else {
                AddAtOwnRate<2>(a, gain, out + 2 * i, run);
            }
            frame += run;
            i += run;
            continue;
        }
        std::int64_t next = frame + 1;
        if (next >= length) next = loop ? 0 : frame;
        const float t = static_cast<float>(frac) * kFracScale;
        const float* a = data + frame * channels;
        const float* b = data + next * channels;
        out[2 * i] += (a[0] + (b[0] - a[0]) * t) * gain;
        out[2 * i + 1] += (a[right] + (b[right] - a[right]) * t) * gain;
        Advance(frame, frac, step, 1);
        ++i;
    }
    return Wrap(frame, length, loop);
}

float ClampGain(float value) { return std::clamp(value, 0.f, 1.f); }

double SystemSteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

double detail::ExactSeconds(const AudioVoice& voice) {
    return (static_cast<double>(voice.frame) + static_cast<double>(voice.frac) / 4294967296.0) / kAudioSampleRate;
}

AudioMixer::AudioMixer() : clock_(&SystemSteadySeconds), device_(std::make_unique<VirtualAudioDevice>()) {
    voices_.reserve(64);
    groups_.reserve(8);
}

AudioMixer::~AudioMixer() {
    // The device goes first: an SDL device's callback may still be inside Mix.
    device_.reset();
    for (AudioVoice* v : voices_) {
        v->registered = false;
        v->mixer = nullptr;
    }
}

AudioMixer& AudioMixer::Of(World& world) {
    AudioMixer& mixer = world.GetSystem<AudioMixer>();
    mixer.world_ = &world;
    return mixer;
}

void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kAudioChannels, 0.f);
    auto lock = Lock();
    const double stamp = clock_();
    bufferFrames_ = frames;
    for (AudioVoice* v : voices_) {
        if (!v->playing || v->paused || !v->clip) continue;
        const std::int64_t before = v->frame;
        if (!Render(*v->clip, v->frame, v->frac, v->step, v->loop, GainLocked(*v), out, frames)) {
            v->playing = false;
            v->frame = 0;
            v->frac = 0;
        }
        if (v->frame < before) v->wrapped = true;
        v->mixedAt = stamp;
    }
    for (OneShot& s : oneShots_) {
        if (!s.sounding || s.owner->paused) continue;
        const float gain = GainLocked(*s.owner) * s.volumeScale;
        if (!Render(*s.clip, s.frame, s.frac, s.owner->step, false, gain, out, frames)) s.sounding = false;
    }
    // Into the ring in runs up to its end, plain loops the compiler widens.
    for (int i = 0; i < frames;) {
        const auto at = static_cast<std::size_t>(tapWritten_ % kTapFrames);
        const int run = std::min(frames - i, kTapFrames - static_cast<int>(at));
        float* tap = tap_.data() + at;
        const float* mixed = out + 2 * i;
        for (int j = 0; j < run; ++j) tap[j] = 0.5f * (mixed[2 * j] + mixed[2 * j + 1]);
        tapWritten_ += static_cast<std::uint64_t>(run);
        i += run;
    }
}

std::uint64_t AudioMixer::CopyRecentOutput(float* out, int frames) const {
    if (!out || frames <= 0) return 0;
    frames = std::min(frames, kTapFrames);
    auto lock = Lock();
    const auto count = static_cast<std::uint64_t>(frames);
    const std::uint64_t missing = tapWritten_ < count ? count - tapWritten_ : 0;
    std::fill(out, out + missing, 0.f);
    // The ring from the oldest wanted frame on, in at most two runs.
    const auto first = static_cast<std::size_t>((tapWritten_ - count + missing) % kTapFrames);
    const auto wanted = static_cast<std::size_t>(count - missing);
    const std::size_t head = std::min(wanted, kTapFrames - first);
    std::copy_n(tap_.begin() + static_cast<std::ptrdiff_t>(first), head, out + missing);
    std::copy_n(tap_.begin(), wanted - head, out + missing + head);
    return tapWritten_;
}

// ---------------------------------------------------------------- parameters

bool AudioMixer::SetFloat(std::string_view name, float value) {
    if (name.size() <= kVolumeSuffix.size() || !name.ends_with(kVolumeSuffix)) {
        Log::Warning("Audio :: the mixer has no parameter '" + std::string(name) + "'");
        return false;
    }
    if (!std::isfinite(value)) {
        Log::Warning("Audio :: mixer parameter '" + std::string(name) + "' can't be set to " + std::to_string(value));
        return false;
    }
    const std::string_view group = name.substr(0, name.size() - kVolumeSuffix.size());
    auto lock = Lock();
    if (group == kMasterGroup) {
        master_ = ClampGain(value);
    } else {
        groups_[static_cast<size_t>(GroupIndexLocked(group))].gain = ClampGain(value);
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    if (name.size() <= kVolumeSuffix.size() || !name.ends_with(kVolumeSuffix)) return false;
    const std::string_view group = name.substr(0, name.size() - kVolumeSuffix.size());
    auto lock = Lock();
    if (group == kMasterGroup) {
        value = master_;
        return true;
    }
    for (const Group& g : groups_)
        if (g.name == group) {
            value = g.gain;
            return true;
        }
    return false;
}

void AudioMixer::setMasterVolume(float gain) {
    if (!std::isfinite(gain)) return;
    auto lock = Lock();
    master_ = ClampGain(gain);
}

float AudioMixer::masterVolume() const {
    auto lock = Lock();
    return master_;
}

int AudioMixer::GroupIndexLocked(std::string_view group) {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == group) return static_cast<int>(i);
    groups_.push_back(Group{std::string(group), 1.f});
    return static_cast<int>(groups_.size() - 1);
}

float AudioMixer::GainLocked(const AudioVoice& voice) const {
    if (voice.mute) return 0.f;
    const float group = voice.group >= 0 ? groups_[static_cast<size_t>(voice.group)].gain : 1.f;
    return voice.volume * group * master_;
}

// ---------------------------------------------------------------- devices and frames

void AudioMixer::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Closed outside the lock: closing an SDL device waits for its callback, which takes it.
    std::unique_ptr<AudioDevice> old = std::move(device_);
    old.reset();
    device_ = std::move(device);
}

void AudioMixer::SetClock(SteadyClock clock) {
    auto lock = Lock();
    clock_ = clock ? std::move(clock) : SteadyClock(&SystemSteadySeconds);
}

void AudioMixer::BeginFrame() {
    const World& world = world_ ? *world_ : World::Current();
    const double delta = world.time().unscaledDeltaTime;
    if (device_) device_->OnFrame(*this, delta);
    const bool exact = device_ && device_->mixesOnFrame();
    auto lock = Lock();
    for (OneShot& s : oneShots_)
        if (!s.sounding && s.clip) {
            s.clip.reset();
            s.owner = nullptr;
        }
    const double now = clock_();
    double buffer = static_cast<double>(bufferFrames_) / kAudioSampleRate;
    const double stall = std::max(kSnapSeconds, buffer + std::max(delta, 0.0));
    if (bufferFrames_ == 0) buffer = stall;  // no buffer has come yet to say how long one is
    for (AudioVoice* v : voices_) UpdateSmoothingLocked(*v, now, buffer, stall, exact);
}

void AudioMixer::UpdateSmoothingLocked(AudioVoice& voice, double now, double buffer, double stall, bool exact) {
    const double mixed = detail::ExactSeconds(voice);
    const bool wrapped = std::exchange(voice.wrapped, false);
    if (!voice.playing || voice.paused || exact) {
        voice.smoothed = mixed;
        return;
    }
    // The device plays out what it was given since its last callback, so the position runs
    // on with the time since then, but never past what one more buffer will mix. A device
    // that stopped calling shows the mixed position; only a loop's wrap may go back.
    const double elapsed = std::max(now - voice.mixedAt, 0.0);
    if (elapsed > stall) {
        voice.smoothed = mixed;
        return;
    }
    const double running = mixed + std::min(elapsed, buffer) * voice.pitch;
    voice.smoothed = wrapped ? running : std::max(voice.smoothed, running);
}

// ---------------------------------------------------------------- sources

void AudioMixer::Register(AudioVoice& voice, std::string_view group) {
    auto lock = Lock();
    if (voice.registered) return;
    voice.mixer = this;
    voice.group = group.empty() ? -1 : GroupIndexLocked(group);
    voices_.push_back(&voice);
    voice.registered = true;
}

void AudioMixer::Unregister(AudioVoice& voice) {
    auto lock = Lock();
    if (!voice.registered) return;
    StopOneShotsLocked(voice);
    voices_.erase(std::remove(voices_.begin(), voices_.end(), &voice), voices_.end());
    voice.registered = false;
}

void AudioMixer::StartOneShotLocked(AudioVoice& owner, std::shared_ptr<AudioClip> clip, float volumeScale) {
    OneShot* slot = nullptr;
    for (OneShot& s : oneShots_) {
        if (!s.sounding) {
            slot = &s;
            break;
        }
        if (!slot || s.serial < slot->serial) slot = &s;
    }
    slot->clip = std::move(clip);
    slot->owner = &owner;
    slot->volumeScale = volumeScale;
    slot->frame = 0;
    slot->frac = 0;
    slot->serial = nextSerial_++;
    slot->sounding = true;
}

void AudioMixer::StopOneShotsLocked(const AudioVoice& owner) {
    for (OneShot& s : oneShots_)
        if (s.owner == &owner) {
            s.sounding = false;
            s.owner = nullptr;
            s.clip.reset();
        }
}

std::size_t AudioMixer::voiceCount() const {
    auto lock = Lock();
    return voices_.size();
}

std::size_t AudioMixer::oneShotCount() const {
    auto lock = Lock();
    return static_cast<std::size_t>(
        std::count_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return s.sounding; }));
}

std::size_t AudioMixer::oneShotCount(const AudioClip& clip) const {
    auto lock = Lock();
    return static_cast<std::size_t>(std::count_if(oneShots_.begin(), oneShots_.end(), [&clip](const OneShot& s) {
        return s.sounding && s.clip.get() == &clip;
    }));
}

}  // namespace eng
