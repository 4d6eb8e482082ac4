#include "game/music/playback/MusicVideoPlayer.h"

namespace bb {

void MusicVideoPlayer::LoadSongAudio(const SongPtr& loadSong, const StageMedia& stage) {
    MusicPlayer::LoadSongAudio(loadSong, stage);
    videoPlayer = stage.videoPlayer;
    // The song's start starts the video, not the stage's appearance; a stage that was enabled
    // already has started it, so it goes back to the start too.
    if (videoPlayer) {
        videoPlayer->playOnAwake = false;
        if (videoPlayer->isPlaying()) videoPlayer->Stop();
    }
}

void MusicVideoPlayer::Play() {
    MusicPlayer::Play();
    if (videoPlayer) videoPlayer->Play();
}

void MusicVideoPlayer::Pause() {
    MusicPlayer::Pause();
    if (videoPlayer) videoPlayer->Pause();
}

void MusicVideoPlayer::ChangeTime(float seconds) {
    MusicPlayer::ChangeTime(seconds);
    // The picture follows every seek of the audio (skips, revival rewinds), so the two never
    // drift apart.
    if (videoPlayer) videoPlayer->setTime(seconds);
}

}  // namespace bb
