#pragma once
// Plays one clip at a time through the world's mixer, plus any number of one-shots over it.
//
// Positions are counted by the mixer in sample frames and are exact: `timeSamples` and
// `exactTime`. `time` is what game clocks should read, taken once a frame: while playing it is
// the last mixed position plus the steady time since the device's callback mixed it, times the
// pitch, up to one buffer on; it never goes back but for a loop's wrap or a device that stalled
// (no callback for a buffer plus a frame), which show the mixed position. Headless, where the
// frame's own mix is all there is, it is the exact position. Seeks, pauses and stops show at
// once in both.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/scene/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    // A new clip stops the source and moves it to the start.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return volume_; }  // linear gain, 0..1
    void setVolume(float volume);
    // Playback speed: 1.5 plays 1.5x faster and moves the position 1.5x as fast (0..16).
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // Silent, but the position keeps moving.
    bool mute() const { return mute_; }
    void setMute(bool mute);
    // The mixer group whose "<group>Volume" parameter scales this source; empty for none.
    const std::string& outputGroup() const { return outputGroup_; }
    void setOutputGroup(std::string group);
    // Play when the source is enabled.
    bool playOnAwake = false;

    // From the current position when stopped, from where it was when paused; a playing
    // source starts over. A disabled source does not play (a warning says so).
    void Play();
    void Pause();
    void UnPause();
    // Stops the clip and the one-shots, back to the start.
    void Stop();
    // Mixes `clip` once over whatever plays, at volume x volumeScale, with the source's pitch,
    // mute and group; Pause holds it and Stop ends it.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    // Playing and not paused.
    bool isPlaying() const;

    double time() const;
    void setTime(double seconds);
    double exactTime() const;
    std::int64_t timeSamples() const;
    void setTimeSamples(std::int64_t samples);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_lock<std::mutex> Guard() const;
    bool CanPlay(const char* what) const;
    void StopLocked();
    void RestartClockLocked();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;
    std::string outputGroup_;
    detail::AudioVoice voice_;
};

}  // namespace eng
