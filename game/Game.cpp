#include "game/Game.h"

#include "game/music/AudioManager2.h"
#include "game/music/LevelData.h"
#include "game/state/ListSongController.h"

namespace bb {

void InitGame() {
    // The song lists show chart titles; the chart reader lives in the music subsystem.
    ListSongController::readChartTitle = &LevelData::ReadChartTitle;
    AudioManager2::RegisterClipLoader();
}

}  // namespace bb
