#pragma once
// What the song clock needs of the player that plays the song: the playback position it runs
// on, the controls the battle drives through the clock, and the song's audio load. The music
// players provide it; tests drive a fake one by hand.
#include <memory>

#include "engine/core/base/Event.h"
#include "game/state/catalogue/Song.h"

namespace eng {
class AudioClip;
}

namespace bb {

class MapData;

class ISongClockSource {
public:
    virtual ~ISongClockSource() = default;

    // Playback position in seconds: stops on pause, moves with seeks.
    virtual float GetTime() const = 0;
    // Length of the music in seconds (0 before it has loaded).
    virtual float GetLength() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    // Seek, in seconds.
    virtual void ChangeTime(float seconds) = 0;

    // Starts loading the song's audio: the stage's clips when it has them, else the song's files.
    virtual void LoadSongAudio(const SongPtr& song, const MapData* stage) = 0;
    // A custom song's clip.
    virtual void LoadSongAudio(const SongPtr& song, std::shared_ptr<eng::AudioClip> clip) = 0;
    virtual void Dispose() {}

    // Raised once the music is ready to play, and when it cannot be loaded.
    eng::Event<> onLoadMusicCompleted;
    eng::Event<> onLoadMusicError;
};

}  // namespace bb
