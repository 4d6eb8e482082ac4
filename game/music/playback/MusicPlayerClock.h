#pragma once
// The song clock's view of a MusicPlayer component (or one of its video kinds): the play time,
// controls and load events, forwarded. A player that has been destroyed reads as stopped at 0
// and ignores the controls.
#include <memory>

#include "engine/core/base/Event.h"
#include "engine/core/scene/Object.h"
#include "game/music/playback/ISongClockSource.h"

namespace bb {

class MusicPlayer;

class MusicPlayerClock final : public ISongClockSource {
public:
    explicit MusicPlayerClock(MusicPlayer* player);

    MusicPlayer* player() const { return player_.get(); }

    float GetTime() const override;
    float GetLength() const override;
    bool IsPlaying() const override;
    void Play() override;
    void Pause() override;
    void ChangeTime(float seconds) override;
    void LoadSongAudio(const SongPtr& song, const MapData* stage) override;
    void LoadSongAudio(const SongPtr& song, std::shared_ptr<eng::AudioClip> clip) override;
    void Dispose() override;

private:
    eng::Ref<MusicPlayer> player_;
    eng::ScopedSubscription completed_;
    eng::ScopedSubscription error_;
};

}  // namespace bb
