#include "game/state/scene/SceneController.h"

#include "game/music/sound/AudioManager2.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/packs/AssetDeliveryDownload.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/storage/PlayerStats.h"
#include "game/state/ui/SceneLoading.h"
#include "game/state/ui/ToastManager.h"

namespace bb {
namespace {

eng::Routine ToastWhenLoaded(std::shared_ptr<eng::SceneLoadOperation> load, std::string text) {
    co_await eng::WaitFor(load);
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text);
}

}  // namespace

void SceneController::Awake() {
    LevelController* level = LevelController::ins.get();
    if (!level) return;
    if (eng::SceneManager::ActiveSceneName() == LevelController::GetSceneGameName()) return;
    // The list is rebuilt while the direction that asked for it still holds; only then back
    // to the ordinary highway.
    if (level->needUpdateListSong) {
        level->UpdateListSong();
        level->needUpdateListSong = false;
    }
    level->SetGameNoteDirectionToDefault();
}

void SceneController::LoadScene(const std::string& name) { StartRoutine(LoadSceneRoutine(name)); }

void SceneController::ReloadScene() { eng::SceneManager::LoadScene(eng::SceneManager::ActiveSceneName()); }

void SceneController::FireTriggers() {
    // A copy: a trigger may change the scene's list.
    std::vector<eng::Ref<DoTrigger>> triggers = listTrigger;
    for (auto& trigger : triggers)
        if (trigger) trigger->Trigger();
}

void SceneController::PlayConfirmSound() {
    if (AudioManager2* sound = AudioManager2::Instance()) sound->PlaySFX(kConfirmSound);
}

std::shared_ptr<eng::SceneLoadOperation> SceneController::StartBackgroundLoad(const std::string& name) {
    std::shared_ptr<eng::SceneLoadOperation> operation = eng::SceneManager::LoadSceneAsync(name);
    if (!operation || operation->failed()) {
        eng::Log::Error("SceneController :: can not load scene '" + name + "', staying here");
        return nullptr;
    }
    operation->allowSceneActivation = false;
    return operation;
}

void SceneController::AllowActivationAfterInterstitial(const std::shared_ptr<eng::SceneLoadOperation>& operation) {
    if (!operation) return;
    // The operation outlives this scene's objects, so the callbacks hold it and nothing else.
    auto allow = [operation] { operation->allowSceneActivation = true; };
    if (PlayerStats::GetPlayGameCount() < AppConstants::LAUNCHES_BEFORE_SCENE_ADS) {
        allow();
        return;
    }
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        allow();  // no facade, no advertisement: never hold a scene back for one
        return;
    }
    ads->ShowAdsAndLoading(
        false, [allow](bool shown) {
            if (!shown) allow();
        },
        allow);
}

eng::Routine SceneController::LoadSceneRoutine(std::string name) {
    if (isChangingScene) co_return;
    isChangingScene = true;
    sceneLoadOperation = StartBackgroundLoad(name);
    if (!sceneLoadOperation) {
        isChangingScene = false;
        co_return;
    }
    PlayConfirmSound();
    FireTriggers();
    // Real time: leaving a paused game (time scale 0) must still get there.
    co_await eng::WaitRealtime{delayTimeBeforeLoading};
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
    co_await eng::WaitRealtime{delayLoadingTime};
    AllowActivationAfterInterstitial(sceneLoadOperation);
    // isChangingScene stays set: this controller goes away with its scene.
}

eng::Routine SceneController::StartSongRoutine(SongPtr song, GameMode gameMode, DifficultMode difficulty,
                                               bool isTryWeek) {
    if (!song) {
        eng::Log::Warning("StartSongRoutine :: no song to start");
        co_return;
    }
    if (isChangingScene) co_return;
    isChangingScene = true;
    FireTriggers();
    co_await eng::WaitRealtime{delayTimeBeforeLoading};

    if (SceneLoading* loading = SceneLoading::Instance()) {
        loading->StartLoading();
        loading->ShowSong(*song);
    }
    co_await eng::WaitRealtime{delayLoadingTime};

    if (LevelController* level = LevelController::ins.get()) level->gameDifficultMode = difficulty;

    if (!song->isIncludeInBuild) {
        eng::Log::Info("This song is load from server " + song->id);
        AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
        if (delivery) delivery->LoadPack(song);
        while (delivery && !delivery->isDone) {
            if (SceneLoading* loading = SceneLoading::Instance()) loading->ShowCustomLoadingText(delivery->statusText);
            // Every frame rather than every physics step: a paused game has no physics steps.
            co_await eng::WaitFrame{};
        }
        if (!delivery || !delivery->HasLoadedMap()) {
            if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
            isChangingScene = false;
            std::shared_ptr<eng::SceneLoadOperation> reload =
                eng::SceneManager::LoadSceneAsync(eng::SceneManager::ActiveSceneName());
            // Toasts live on the scene's canvas: shown now, this one would go with the reload.
            if (ToastManager* toasts = ToastManager::Instance())
                toasts->StartRoutine(ToastWhenLoaded(reload, kLoadAssetFailText));
            co_return;
        }
    }

    // The scene is named now, so callers set mode and direction before starting.
    sceneLoadOperation = StartBackgroundLoad(LevelController::GetSceneGameName());
    if (!sceneLoadOperation) {
        if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
        isChangingScene = false;
        co_return;
    }
    PlayConfirmSound();
    if (LevelController* level = LevelController::ins.get()) level->StartGame(gameMode, song->id, isTryWeek);
    AllowActivationAfterInterstitial(sceneLoadOperation);
}

}  // namespace bb
