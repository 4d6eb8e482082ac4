/*
 * Looks up the music on each call, so the time follows the current song.
 */
#include "game/battle/hud/BattleView.h"

#include "game/music/playback/MusicController.h"

namespace bb {

float IBattleView::SongTime() const {
    const MusicController* music = Music();
    return music ? music->GetCurrentTimePlay() : 0.f;
}

}  // namespace bb
