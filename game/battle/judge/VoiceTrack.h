#pragma once
// The voice track's volume, through the song clock's music player: a miss mutes the singer's
// voice until the next good press.
#include "game/music/playback/MusicController.h"
#include "game/music/playback/MusicPlayer.h"
#include "game/music/playback/MusicPlayerClock.h"

namespace bb {

inline void SetVoiceVolume(MusicController* music, float volume) {
    if (!music) return;
    // Only a music player has a voice track; other clocks (video, tests) have none.
    auto* clock = dynamic_cast<MusicPlayerClock*>(music->musicPlayer);
    if (MusicPlayer* player = clock ? clock->player() : nullptr) player->SetVolume(true, volume);
}

}  // namespace bb
