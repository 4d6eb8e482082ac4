#include "game/Game.h"

#include "game/battle/flow/GameController.h"
#include "game/battle/tutorial/TutorialController.h"
#include "game/music/AudioManager2.h"
#include "game/music/LevelData.h"
#include "game/state/AlphaLoading.h"
#include "game/state/CommonPopup.h"
#include "game/state/ListSongController.h"
#include "game/state/SceneLoading.h"
#include "game/state/Toast.h"

namespace bb {

void InitGame() {
    // The song lists show chart titles; the chart reader lives in the music subsystem.
    ListSongController::readChartTitle = &LevelData::ReadChartTitle;
    AudioManager2::RegisterClipLoader();
    // Overlays, toasts and the message box are built in code and looked up by name.
    SceneLoading::RegisterBuiltIn();
    AlphaLoading::RegisterBuiltIn();
    Toast::RegisterBuiltIn();
    CommonPopup::RegisterBuiltIn();
    // The tutorial's hint markers and dialogue box.
    TutorialController::RegisterBuiltIn();
}

void OnApplicationPause(bool paused) {
    if (GameController* battle = GameController::THIS.get()) battle->OnApplicationPause(paused);
}

}  // namespace bb
