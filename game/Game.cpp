#include "game/Game.h"

#include "game/GameWiring.h"
#include "game/battle/tutorial/TutorialController.h"
#include "game/music/sound/AudioManager2.h"
#include "game/screens/SettingController.h"
#include "game/state/ui/AlphaLoading.h"
#include "game/state/ui/CommonPopup.h"
#include "game/state/ui/SceneLoading.h"
#include "game/state/ui/Toast.h"

namespace bb {

void InitGame() {
    WireGame();
    AudioManager2::RegisterClipLoader();
    // Overlays, toasts and the message box are built in code and looked up by name.
    SceneLoading::RegisterBuiltIn();
    AlphaLoading::RegisterBuiltIn();
    Toast::RegisterBuiltIn();
    CommonPopup::RegisterBuiltIn();
    // The tutorial's hint markers and dialogue box.
    TutorialController::RegisterBuiltIn();
    // The haptics follow the stored vibration switch from the run's first frame.
    SettingController::ApplySetting();
}

eng::Event<bool>& ApplicationPaused() {
    static eng::Event<bool> paused;
    return paused;
}

void OnApplicationPause(bool paused) { ApplicationPaused().Invoke(paused); }

}  // namespace bb
