#pragma once
// The music player of a stage that shows a local video clip: the audio is the clock, and the
// video starts, pauses and seeks with it.
#include "game/music/playback/MusicPlayer.h"

namespace bb {

class MusicVideoPlayer : public MusicPlayer {
public:
    using MusicPlayer::LoadSongAudio;

    eng::Ref<eng::VideoPlayer> videoPlayer;

    void LoadSongAudio(const SongPtr& loadSong, const StageMedia& stage) override;
    void Pause() override;
    void Play() override;
    void ChangeTime(float seconds) override;
};

}  // namespace bb
