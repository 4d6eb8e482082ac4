#pragma once
// Video without decoding. A local "video" is a picture card shown for a length of time; the
// player runs its position on the frame clock (unscaled, like the audio) and raises the events
// a real player would: started, end reached, seek completed. The streaming service is a stand-in
// too: its "stream" is a local card file, read when preloaded, and it answers with ready or
// load-error events in the next frame, as an online service would answer later.
//
// Card file (the stream's address names it):  {"name": "intro", "length": 95.5}
// "length" is seconds and must be above 0; "name" is optional.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene/Component.h"
#include "engine/core/base/Event.h"
#include "engine/core/scene/Object.h"
#include "engine/render/image/Color.h"

namespace eng {

struct Sprite;
class SpriteRenderer;

struct VideoClip {
    std::string name;
    double length = 0;                // seconds
    std::shared_ptr<Sprite> picture;  // shown while the clip is on; may be null
    Color color{1, 1, 1, 1};

    static std::shared_ptr<VideoClip> Make(std::string name, double length, std::shared_ptr<Sprite> picture = nullptr,
                                           Color color = Color{1, 1, 1, 1});
};

class VideoPlayer : public Component {
public:
    // A new clip stops the player and moves it to the start.
    const std::shared_ptr<VideoClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<VideoClip> clip);

    bool playOnAwake = true;  // play when enabled
    bool isLooping = false;
    // Shows the card while the player is started (playing, paused or held at the end).
    Ref<SpriteRenderer> targetRenderer;

    // From the start, from where it was paused or seeked; at the end of a clip that does not
    // loop, from the start again. Without a clip nothing happens.
    void Play();
    void Pause();
    // Back to the start; the card is hidden.
    void Stop();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isPrepared() const { return clip_ != nullptr; }

    // Seconds into the clip, within 0..length.
    double time() const;
    double length() const { return clip_ ? clip_->length : 0; }
    // Shows at once in time(); seekCompleted follows in the next frame.
    void setTime(double seconds);
    float playbackSpeed() const { return speed_; }
    void setPlaybackSpeed(float speed);

    // Playback began (not raised on resuming from a pause).
    Event<VideoPlayer*> started;
    // The end of the clip: it wraps when looping, else the player holds at the end.
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*> seekCompleted;

protected:
    void OnEnable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    double Now() const;
    double RawTime() const;  // unclamped while playing
    void Rebase();
    void ShowCard();

    std::shared_ptr<VideoClip> clip_;
    State state_ = State::Stopped;
    double base_ = 0;    // position at `anchor_`
    double anchor_ = 0;  // unscaled world time when `base_` was taken
    float speed_ = 1.f;
    long long seekFrame_ = -1;  // frame of the last seek not yet reported, -1 for none
};

// What the streaming service reports, one frame after the cause.
class VideoStreamEvents : public Component {
public:
    Event<> onReadyToStart;
    Event<const std::string&> onLoadError;
};

// Streams a video into the VideoPlayer on its object (made when missing) and reports through
// the VideoStreamEvents there (made when missing).
class VideoStreamPlayer : public Component {
public:
    // "file://" + an absolute path, or a file name looked up in the data folder, then under
    // the content root.
    std::string address;

    // Reads the card; the next frame brings onReadyToStart (the video player holds the card)
    // or onLoadError.
    void Preload();
    // Before the stream is ready, playing waits for it.
    void Play();
    void Pause();
    void Seek(double seconds);

    bool isReady() const { return ready_; }
    bool hasLoadError() const { return !error_.empty(); }
    VideoPlayer* videoPlayer() const;
    VideoStreamEvents* events() const;

protected:
    void Awake() override;
    void Update() override;

private:
    std::optional<std::filesystem::path> ResolveAddress(std::string& problem) const;

    Ref<VideoPlayer> player_;
    Ref<VideoStreamEvents> events_;
    std::shared_ptr<VideoClip> loaded_;
    std::string error_;
    bool ready_ = false;
    long long answerFrame_ = -1;  // frame of the preload not yet answered, -1 for none
    bool playWhenReady_ = false;
    std::optional<double> pendingSeek_;
};

}  // namespace eng
