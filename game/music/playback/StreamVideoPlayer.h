#pragma once
// The music player of a stage that shows a streamed video. The video's position is the clock,
// less the trim start; on stages whose video gives the picture only, the song's audio is the
// clock and the stream follows it. After every seek, playing waits until the video has done
// seeking.
#include "game/music/playback/MusicPlayer.h"

namespace bb {

class StreamVideoPlayer : public MusicPlayer {
public:
    using MusicPlayer::LoadSongAudio;

    eng::Ref<eng::VideoStreamEvents> streamEvents;
    eng::Ref<eng::VideoStreamPlayer> streamPlayer;
    eng::Ref<eng::VideoPlayer> videoPlayer;
    bool isVideoOnly = false;
    bool isStreamReadyToStart = false;
    bool isVideoPlayerSeekComplete = true;
    bool isStreamLoadError = false;
    int startTime = 0;  // whole seconds of the video where the song starts
    int endTime = 0;    // and ends; 0: the video's end

    float GetTime() const override;
    bool IsReadyToPlay() const override;
    void LoadSongAudio(const SongPtr& loadSong, const StageMedia& stage) override;
    void Pause() override;
    float GetLength() const override;
    void ChangePlaybackSpeed(float rate) override;
    void LoadSongAudio(const SongPtr& loadSong, std::shared_ptr<eng::AudioClip> clip) override;
    void Play() override;
    void SetVolume(bool isVoice, float volume) override;
    void ChangeTime(float seconds) override;

    // Starts fetching the stream of this object early (the stage's intro), so the song does
    // not wait for it; a stream that fails counts as ready so that nothing waits for it.
    void Preload();

private:
    bool TakeStreamOf(eng::GameObject* videoObject);
    eng::Routine PlayWhenSeeked();
    void OnStreamFailed();

    eng::RoutineHandle playRoutine_;
    eng::ScopedSubscription preloadReady_, preloadError_, preloadSeek_;
    eng::ScopedSubscription loadReady_, loadError_, loadSeek_;
};

}  // namespace bb
