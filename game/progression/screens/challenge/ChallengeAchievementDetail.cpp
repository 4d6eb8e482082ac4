/*
 * Takes a stage from the popup to its running song. A play click passes an optional rewarded
 * advertisement and an optional network check, then StartSong sets up LevelController and starts a
 * coroutine that fetches the song if needed and ends in LoadGameScene. Advertisement and network
 * answers may come late, so those callbacks hold a Ref to the popup and do nothing for it once it
 * is gone. The node and stage of the last Show are the state these steps share.
 */
#include "game/progression/screens/challenge/ChallengeAchievementDetail.h"

#include "engine/ui/text/Text.h"
#include "game/battle/flow/FlowServices.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/music/sound/AudioManager2.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsHub.h"
#include "game/services/packs/AssetDeliveryDownload.h"
#include "game/services/net/NetworkConnectionStatus.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/storage/PlayerStats.h"
#include "game/state/scene/SceneController.h"
#include "game/state/ui/SceneLoading.h"
#include "game/state/ui/ToastManager.h"

namespace bb {
namespace {

void Toast(const std::string& text) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text);
}

}  // namespace

void ChallengeAchievementDetail::Show(ChallengePtr shownNode, ChallengeAchievementPtr shownStage) {
    node = std::move(shownNode);
    stage = std::move(shownStage);
    // A null stage is stored, which makes later play clicks do nothing, but the popup's texts and
    // visibility stay as they are.
    if (!stage) return;
    if (txtDescription) txtDescription->setText(stage->Description());
    if (txtTitle) txtTitle->setText(stage->Title());
    // A pass by advertisement is looked up by node id, so without a node the mark stays off.
    if (adsIcon) adsIcon->SetActive(node && stage->IsGetOverByAds(node->id));
    gameObject()->SetActive(true);
}

void ChallengeAchievementDetail::Hide() { gameObject()->SetActive(false); }

void ChallengeAchievementDetail::OnPlayButtonClicked() {
    if (!node || !stage) return;
    if (!stage->IsGetOverByAds(node->id)) {
        StartPlaying();
        return;
    }
    eng::Log::Info(kRequireAdsLog);
    // One answer for two cases: no advertisement manager at all, and the failure callback given to
    // ShowRewardedAd. In neither case does the song start.
    auto noAds = [] {
        eng::Log::Info(VOXGameResult::kNoAdsLog);
        Toast(VOXGameResult::kNoAdsText);
    };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        noAds();
        return;
    }
    eng::Ref<ChallengeAchievementDetail> self(this);
    // Held by the callback, so the ids that are logged belong to the stage the advertisement was
    // asked for, even if the popup is shown for another stage in the meantime.
    ChallengePtr playedNode = node;
    ChallengeAchievementPtr played = stage;
    ads->ShowRewardedAd(
        [self, playedNode, played] {
            // Only a watched advertisement counts as one watched to play.
            AnalyticsHub::Instance().ChallengeEvents().OnWatchAdsToPlay(playedNode->id, played->id);
            if (ChallengeAchievementDetail* me = self.get()) me->StartPlaying();
        },
        noAds, nullptr, true);
}

// Reached directly for a stage that needs no advertisement, or from the reward callback, by which
// time node or stage may have been cleared; hence the second null check.
void ChallengeAchievementDetail::StartPlaying() {
    ChallengePtr playedNode = node;
    ChallengeAchievementPtr played = stage;
    if (!playedNode || !played) return;
    if (AppConstants::CHECK_NETWORK_BEFORE_PLAY == 1) {
        eng::Ref<ChallengeAchievementDetail> self(this);
        // The stage is captured by value because the answer may come after this method has
        // returned.
        auto onChecked = [self, played](bool connected) {
            if (!connected) {
                Toast(kNoNetworkText);
                return;
            }
            if (ChallengeAchievementDetail* me = self.get()) me->StartSong(played);
        };
        // No network checker counts as no connection: the player gets the message and the song
        // does not start.
        if (NetworkConnectionStatus* network = NetworkConnectionStatus::ins.get())
            network->checkNetwork(onChecked);
        else
            onChecked(false);
    } else {
        StartSong(played);
    }
    playedNode->SetPlaying(played);
}

void ChallengeAchievementDetail::StartSong(const ChallengeAchievementPtr& played) {
    if (!played) return;
    LevelController* level = LevelController::ins.get();
    if (!level) return;
    // The stage decides the difficulty, and swap and note direction are fixed, whatever an earlier
    // game left in LevelController.
    level->gameDifficultMode = played->DifficultMode();
    level->isSwapCharacter = false;
    level->gameNoteDirection = NoteDirection::UP_TO_DOWN;
    level->StartGame(GameMode::Challenge, played->SongId(), false);
    flow::StopMenuMusic();
    if (AudioManager2* sound = eng::FindObjectOfType<AudioManager2>(true)) sound->PlaySFX(SceneController::kConfirmSound);
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
    StartRoutine(PrepareSongCor(played->SongId(), node, played));
    AnalyticsHub::Instance().ChallengeEvents().OnStartedChallenge(node ? node->id : std::string(), played->id);
}

// The parameters are taken by value because the coroutine outlives the call: after its first wait,
// references to the caller's arguments could dangle.
eng::Routine ChallengeAchievementDetail::PrepareSongCor(std::string songId, ChallengePtr playedNode,
                                                        ChallengeAchievementPtr played) {
    co_await eng::WaitSeconds{1.0};
    LevelController* level = LevelController::ins.get();
    SongPtr song = level ? level->GetSong(songId) : nullptr;
    if (song && !song->isIncludeInBuild) {
        eng::Log::Info(kFromServerLog);
        AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
        if (delivery) delivery->LoadPack(song);
        // Looks once a frame and passes the download's status on to the loading screen. Without a
        // delivery service the loop is skipped and the check below reports the failure.
        while (delivery && !delivery->isDone) {
            co_await eng::WaitFrame{};
            if (SceneLoading* loading = SceneLoading::Instance()) loading->ShowCustomLoadingText(delivery->statusText);
        }
        // Being done does not mean success, so the map itself is checked. On failure the loading
        // screen must be closed here, as no scene change follows to replace it.
        if (!delivery || !delivery->HasLoadedMap()) {
            Toast(SceneController::kLoadAssetFailText);
            if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
            co_return;
        }
    }
    // Such a stage had its rewarded advertisement in OnPlayButtonClicked, so a second one is not
    // shown right after it.
    const bool adJustWatched = playedNode && played && played->IsGetOverByAds(playedNode->id);
    AdsManager* ads = AdsManager::ins.get();
    // With a threshold of 3, for example, play counts 0, 1 and 2 go straight to the scene and 3 is
    // the first that can bring an interstitial.
    if (PlayerStats::GetPlayGameCount() < AppConstants::LAUNCHES_BEFORE_SCENE_ADS || adJustWatched || !ads) {
        LoadGameScene();
        co_return;
    }
    eng::Ref<ChallengeAchievementDetail> self(this);
    // If nothing was shown, the first callback loads the scene. If something was, it does nothing
    // and leaves the loading to the second, so that the scene is not requested twice.
    ads->ShowAdsAndLoading(
        false,
        [self](bool shown) {
            if (ChallengeAchievementDetail* me = self.get(); me && !shown) me->LoadGameScene();
        },
        [self] {
            if (ChallengeAchievementDetail* me = self.get()) me->LoadGameScene();
        });
}

void ChallengeAchievementDetail::LoadGameScene() {
    auto operation = eng::SceneManager::LoadSceneAsync(SceneController::SCENE_GAME_CHALLENGE);
    if (operation) operation->allowSceneActivation = true;
}

}  // namespace bb
