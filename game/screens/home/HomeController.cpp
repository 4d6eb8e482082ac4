/*
 * Prepares the next scene behind the home screen and enters it when the player asks. Start
 * launches one coroutine, which picks the scene, loads it up to the point of activation, waits a
 * limited time for the app-open ad and then sets isPreloadDone. Update ignores the keys until that
 * flag is set, then wakes the key focus or, without one, polls the keys itself. EnterGame releases
 * the held load.
 */
#include "game/screens/home/HomeController.h"

#include <memory>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/ui/input/KeyFocus.h"
#include "game/music/sound/AudioManager2.h"
#include "game/screens/SettingController.h"
#include "game/services/ads/AppOpenAdsManager.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/storage/PlayerStats.h"
#include "game/state/ui/SceneLoading.h"

namespace bb {

void HomeController::Start() {
    SettingController::ApplySetting();
    StartRoutine(PreloadAll());
}

void HomeController::Update() {
    if (!isPreloadDone) return;
    if (eng::KeyFocus* focus = keys.get()) {
        if (!focus->enabled()) focus->setEnabled(true);
        return;
    }
    // Built without its buttons' keys: Enter or Space enters, unless a panel over it has them.
    if (eng::KeyFocus::KeysTaken()) return;
    if (eng::Input::GetKeyDown(SDLK_RETURN) || eng::Input::GetKeyDown(SDLK_KP_ENTER) ||
        eng::Input::GetKeyDown(SDLK_SPACE))
        EnterGame();
}

eng::Routine HomeController::PreloadAll() {
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
    nextScene = SCENE_MODE_SELECT;
    if (PlayerStats::isFirstHomeEntry) {
        PlayerStats::IncreasePlayGameCount();
        // The count is read after the increase, so 1 stands for the first counted launch.
        if (PlayerStats::GetPlayGameCount() == 1 && AppConstants::FIRST_LAUNCH_TO_GAME == 1)
            nextScene = LevelController::GetSceneGameName();
        PlayerStats::isFirstHomeEntry = false;
        // The ad's answer can come after this screen is gone, so the callback holds a Ref and
        // checks it instead of using this.
        eng::Ref<HomeController> self(this);
        if (AppOpenAdsManager* appOpen = AppOpenAdsManager::Instance())
            appOpen->AppOpen_LoadAds([self] {
                if (HomeController* home = self.get()) home->OnAppOpenAdLoaded();
            });
        if (LevelController* level = LevelController::ins.get()) {
            level->currentWeek = LevelController::GetCurrentWeekUnlock(level->eventId, level->gameNoteDirection);
            // The flag lives in a shared_ptr because the callback and the wait condition each hold
            // a copy of the pointer and must see the same value.
            auto mapLoaded = std::make_shared<bool>(false);
            level->LoadMapData(false, [mapLoaded](bool) { *mapLoaded = true; });
            auto loaded = [mapLoaded] { return *mapLoaded; };
            co_await eng::WaitUntil{loaded};
        }
    } else {
        // Later visits ask for no ad, so the wait loop below ends on its first check.
        isAppOpenAdLoaded = true;
    }

    sceneLoadOperation = eng::SceneManager::LoadSceneAsync(nextScene);
    if (sceneLoadOperation && !sceneLoadOperation->failed()) {
        // Holds the loaded scene back until EnterGame allows it; the wait therefore accepts a
        // progress of 0.9 and does not insist on isDone.
        sceneLoadOperation->allowSceneActivation = false;
        std::shared_ptr<eng::SceneLoadOperation> operation = sceneLoadOperation;
        auto held = [operation] { return operation->progress() >= 0.9f || operation->isDone(); };
        co_await eng::WaitUntil{held};
    } else {
        eng::Log::Error("HomeController :: can not load scene '" + nextScene + "'");
        sceneLoadOperation = nullptr;
    }

    for (int i = 0;; ++i) {
        // Checked before each one-second wait: a limit of 3 would give checks at 0, 1 and 2 and
        // stop at 3, after about three seconds. An ad that arrives during a second is noticed at
        // the next check.
        if (i >= AppConstants::APP_OPEN_WAIT_SECONDS || isAppOpenAdLoaded) break;
        co_await eng::WaitRealtime{1.0};
    }
    isPreloadDone = true;
    if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
}

void HomeController::OnAppOpenAdLoaded() {
    isAppOpenAdLoaded = true;
    // An ad that arrives after the preload has ended, or in another scene, only sets the flag and
    // is not shown over the player's screen.
    if (eng::SceneManager::ActiveSceneName() == SCENE_HOME && !isPreloadDone)
        if (AppOpenAdsManager* appOpen = AppOpenAdsManager::Instance()) appOpen->AppOpen_ShowAdIfAvailable(false);
}

void HomeController::EnterGame() {
    // A failed load leaves no operation to release, so mode select is loaded directly.
    if (!sceneLoadOperation) {
        LoadScene(SCENE_MODE_SELECT);
        return;
    }
    sceneLoadOperation->allowSceneActivation = true;
    if (AudioManager2* sound = AudioManager2::Instance()) sound->PlaySFX(kEnterSound);
}

}  // namespace bb
