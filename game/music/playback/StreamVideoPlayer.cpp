/*
 * Plays a song with a streamed video in one of two modes, chosen by the stage at load. With
 * isVideoOnly the base class plays the song's audio and keeps the time; otherwise the video's own
 * position is the play time. Stream events and seeks set flags shared by both modes: one feeds
 * IsReadyToPlay, the other holds back a Play until the last seek has landed.
 */
#include "game/music/playback/StreamVideoPlayer.h"

namespace bb {

// On false the stream and its events are null, yet videoPlayer may still be a plain player found
// on the object.
bool StreamVideoPlayer::TakeStreamOf(eng::GameObject* videoObject) {
    streamPlayer = videoObject ? videoObject->GetComponent<eng::VideoStreamPlayer>() : nullptr;
    if (!streamPlayer) {
        eng::Log::Error("StreamVideoPlayer :: no video stream on '" +
                        (videoObject ? videoObject->name() : std::string("no object")) + "'");
        streamEvents = nullptr;
        videoPlayer = videoObject ? videoObject->GetComponent<eng::VideoPlayer>() : nullptr;
        return false;
    }
    streamEvents = streamPlayer->events();
    videoPlayer = streamPlayer->videoPlayer();
    return true;
}

void StreamVideoPlayer::Preload() {
    if (!TakeStreamOf(gameObject())) return;
    streamPlayer->Preload();
    if (streamEvents) {
        preloadReady_ = streamEvents->onReadyToStart.SubscribeScoped([this] {
            // Goes to startTime, the song's zero, and makes a later Play wait for that seek.
            ChangeTime(0);
            isStreamReadyToStart = true;
        });
        preloadError_ = streamEvents->onLoadError.SubscribeScoped([this](const std::string&) {
            // A failed stream finishes no seek, so both flags are set to keep a Play from waiting
            // forever.
            isStreamReadyToStart = true;
            isVideoPlayerSeekComplete = true;
            isStreamLoadError = true;
        });
    }
    if (videoPlayer)
        preloadSeek_ = videoPlayer->seekCompleted.SubscribeScoped([this](eng::VideoPlayer*) {
            isVideoPlayerSeekComplete = true;
        });
}

void StreamVideoPlayer::LoadSongAudio(const SongPtr& loadSong, const StageMedia& stage) {
    // Set before anything else, because the readiness check and OnStreamFailed both branch on it.
    isVideoOnly = stage.isStreamVideoOnly;
    eng::GameObject* videoObject = stage.videoPlayer ? stage.videoPlayer->gameObject() : gameObject();
    if (isVideoOnly) {
        MusicPlayer::LoadSongAudio(loadSong, stage);
        // The song's files give the sound; the video's own would double it.
        if (auto* videoSound = videoObject->GetComponent<eng::AudioSource>()) videoSound->setVolume(0.f);
    } else {
        song = loadSong;
        isCompletionReported = false;
    }

    if (!TakeStreamOf(videoObject)) {
        OnStreamFailed();
        return;
    }
    streamPlayer->Preload();
    if (streamEvents) {
        loadReady_ = streamEvents->onReadyToStart.SubscribeScoped([this] {
            isStreamReadyToStart = true;
            // With isVideoOnly the stream and the audio files may finish in either order. Each
            // calls OnAudioLoaded, and the one that completes the set reports the song.
            OnAudioLoaded();
        });
        loadError_ = streamEvents->onLoadError.SubscribeScoped([this](const std::string&) { OnStreamFailed(); });
    }
    if (videoPlayer)
        loadSeek_ = videoPlayer->seekCompleted.SubscribeScoped([this](eng::VideoPlayer*) {
            isVideoPlayerSeekComplete = true;
        });
}

void StreamVideoPlayer::OnStreamFailed() {
    isStreamLoadError = true;
    isVideoPlayerSeekComplete = true;
    if (isVideoOnly) {
        // The song's audio is the clock: the song plays on without its picture.
        isStreamReadyToStart = true;
        // Reports nothing while the clips are still loading; their own completion then does it.
        OnAudioLoaded();
        return;
    }
    // The video is the clock: without it there is no song to play.
    eng::Log::Error("StreamVideoPlayer :: the video stream failed to load; the song has no clock");
    ReportLoadError();
}

void StreamVideoPlayer::LoadSongAudio(const SongPtr& loadSong, std::shared_ptr<eng::AudioClip> clip) {
    if (isVideoOnly) MusicPlayer::LoadSongAudio(loadSong, std::move(clip));
}

bool StreamVideoPlayer::IsReadyToPlay() const {
    if (!isStreamReadyToStart) return false;
    return isVideoOnly ? MusicPlayer::IsReadyToPlay() : true;
}

float StreamVideoPlayer::GetTime() const {
    if (isVideoOnly) return MusicPlayer::GetTime();
    // Song time counts from startTime: with startTime 5, a video position of 12 reads as 7.
    return videoPlayer ? static_cast<float>(videoPlayer->time()) - static_cast<float>(startTime) : 0.f;
}

float StreamVideoPlayer::GetLength() const {
    if (isVideoOnly) return MusicPlayer::GetLength();
    if (!videoPlayer) return 0.f;
    const auto length = static_cast<float>(videoPlayer->length());
    // With startTime 5 and endTime 65, a 90 second video gives 60. A 60 second one ends before
    // endTime and gives 55.
    if (endTime > 0 && length > static_cast<float>(endTime)) return static_cast<float>(endTime - startTime);
    return length - static_cast<float>(startTime);
}

void StreamVideoPlayer::Play() {
    // Drops a play still waiting, so at most one routine starts the song.
    if (playRoutine_.running()) StopRoutine(playRoutine_);
    playRoutine_ = StartRoutine(PlayWhenSeeked());
}

eng::Routine StreamVideoPlayer::PlayWhenSeeked() {
    eng::WaitUntil seeked([this] { return isVideoPlayerSeekComplete; });
    co_await seeked;
    // Audio and picture start together after the seek, so the sound does not run ahead of a
    // picture still seeking.
    if (isVideoOnly) MusicPlayer::Play();
    if (streamPlayer) streamPlayer->Play();
}

void StreamVideoPlayer::Pause() {
    // A play still waiting for its seek must not start after the pause.
    if (playRoutine_.running()) StopRoutine(playRoutine_);
    if (isVideoOnly) MusicPlayer::Pause();
    if (streamPlayer) streamPlayer->Pause();
}

void StreamVideoPlayer::ChangeTime(float seconds) {
    if (isVideoOnly) MusicPlayer::ChangeTime(seconds);
    // Without a stream, or with one that failed, there is no seek to wait for.
    if (!streamPlayer || isStreamLoadError || streamPlayer->hasLoadError()) return;
    // Cleared before Seek, so a completion raised during the call is not overwritten.
    isVideoPlayerSeekComplete = false;
    streamPlayer->Seek(static_cast<double>(startTime) + static_cast<double>(seconds));
}

void StreamVideoPlayer::ChangePlaybackSpeed(float rate) {
    if (isVideoOnly) MusicPlayer::ChangePlaybackSpeed(rate);
    if (videoPlayer) videoPlayer->setPlaybackSpeed(rate);
}

void StreamVideoPlayer::SetVolume(bool isVoice, float volume) {
    if (isVideoOnly) MusicPlayer::SetVolume(isVoice, volume);
}

}  // namespace bb
