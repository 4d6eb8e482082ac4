/*
 * Fills a song row, records the ads watched towards its unlock, and carries a play tap through to
 * the game scene. PlaySong makes the optional network check, StartSong admits one start at a time,
 * and PrepareSongRoutine then fetches the pack and passes the ad gate before it calls
 * LoadGameScene. The stages share isChangingScene on the scene's controller: StartSong sets it,
 * and StartEnded clears it when the pack does not load, the row is gone or the scene does not
 * exist. Overriding the key, event and scene methods adapts the row to another mode.
 */
#include "game/services/net/NetworkConnectionStatus.h"
#include "game/screens/songs/SongUI.h"

#include <algorithm>
#include <string_view>

#include "engine/sdk/analytics/Analytics.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/text/Text.h"
#include "game/battle/hud/labels/HighScore.h"
#include "game/music/sound/AudioManager2.h"
#include "game/screens/freeplay/TabHeader.h"
#include "game/screens/songs/SelectGameNoteDirection.h"
#include "game/screens/songs/SongDifficultyPicker.h"
#include "game/screens/songs/SwapCharacterSelect.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/services/packs/AssetDeliveryDownload.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/ListSongController.h"
#include "game/state/storage/PlayerStats.h"
#include "game/state/scene/SceneController.h"
#include "game/state/ui/SceneLoading.h"
#include "game/state/catalogue/SongDiscAvatar.h"
#include "game/state/ui/ToastManager.h"

namespace bb {
namespace {

void Toast(const std::string& text) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text);
}

void DesignEvent(const std::string& name) { eng::Analytics::Instance().DesignEvent(name); }

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
    // Parts of a row are optional, so an unset reference is passed over.
    if (object) object->SetActive(on);
}

// The start in progress is over without a scene change: the host takes the next tap.
void StartEnded(eng::Component& host) {
    // Host may have fallen back to the row itself, which has no such flag; the cast then gives
    // null.
    if (auto* controller = dynamic_cast<SceneController*>(&host)) controller->isChangingScene = false;
}

// The name is taken by value because the coroutine goes on after its caller's string is gone.
eng::Routine LoadSceneRoutine(eng::Component* host, std::string sceneName) {
    if (!eng::World::Current().HasScene(sceneName)) {
        eng::Log::Warning("SongUI :: the game scene '" + sceneName + "' is not built yet, staying on the list");
        // BeginPrepare put the overlay up, so giving up here has to take it down as well as free
        // the host for another start.
        if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
        StartEnded(*host);
        co_return;
    }
    std::shared_ptr<eng::SceneLoadOperation> load = eng::SceneManager::LoadSceneAsync(sceneName);
    while (load && !load->isDone() && !load->failed()) {
        // The cast truncates, so 0.999 shows as 99 and 100 appears only at full progress.
        const int percent = static_cast<int>(load->progress() * 100.f);
        if (SceneLoading* loading = SceneLoading::Instance())
            loading->ShowCustomLoadingText(std::to_string(percent) + SceneLoading::kSuffix);
        co_await eng::WaitFrame{};
    }
}

// Runs on the host; the row is only asked for its scene at the end (rows of one list load the
// same scene whatever song they show by then).
eng::Routine PrepareSongRoutine(eng::Ref<SongUI> row, eng::Component* host, SongPtr song) {
    // The row can be given another song during this wait and the later ones, which is why the song
    // comes in as a parameter and is not read from the row. It must not be null; PlaySong turns
    // away a row without a song.
    co_await eng::WaitSeconds{1.0};
    if (!song->isIncludeInBuild) {
        eng::Log::Info(SongUI::kFromServerLog);
        AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
        if (delivery) delivery->LoadPack(song);
        while (delivery && !delivery->isDone) {
            co_await eng::WaitFixed{};
            if (SceneLoading* loading = SceneLoading::Instance()) loading->ShowCustomLoadingText(delivery->statusText);
        }
        // isDone only ends the waiting; success is judged by the loaded map. Having no delivery
        // service counts as a failed load.
        if (!delivery || !delivery->HasLoadedMap()) {
            Toast(SongUI::kLoadFailText);
            if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
            StartEnded(*host);
            co_return;
        }
    }
    // Captures by value, because the ad callbacks may run after this coroutine has finished and
    // its frame is gone.
    auto load = [row, host] {
        if (SongUI* r = row.get())
            r->LoadGameScene();
        else
            StartEnded(*host);
    };
    AdsManager* ads = AdsManager::ins.get();
    // Players with few plays so far skip the ad, and so does a scene without an ads manager.
    if (PlayerStats::GetPlayGameCount() < AppConstants::LAUNCHES_BEFORE_SCENE_ADS || !ads) {
        load();
        co_return;
    }
    // If an ad was shown, the first callback does nothing and the load is left to the last one.
    // Loading in both cases would start the scene twice.
    ads->ShowAdsAndLoading(
        false, [load](bool shown) {
            if (!shown) load();
        },
        load);
}

}  // namespace

eng::Component& SongUI::Host() {
    std::vector<SceneController*> controllers = eng::FindObjectsOfType<SceneController>();
    // Matching the scene handle avoids picking a controller that belongs to another loaded scene.
    // The fallback to the row has no isChangingScene, so repeated starts are not held back there.
    for (SceneController* controller : controllers)
        if (controller->gameObject()->sceneHandle() == gameObject()->sceneHandle()) return *controller;
    return *this;
}

std::string SongUI::WatchAdsEvent() const { return AnalyticsEventNames::FreePlayWatchAds(songID); }
std::string SongUI::PlaySongEvent() const { return AnalyticsEventNames::FreePlayPlaySong(songID); }

void SongUI::ShowStars(int stars) {
    // With stars at 2, entries 0 and 1 light up; zero or less lights none, and a number above the
    // size lights them all.
    for (std::size_t i = 0; i < Stars.size(); ++i) Show(Stars[i], static_cast<int>(i) < stars);
}

// Read from storage rather than remembered, so a row that is shown again picks up a result earned
// since it was filled.
void SongUI::OnEnable() { ShowStars(GameStatic::getHighScoreStar(songID)); }

void SongUI::SetInfo(const std::string& indexText, SongPtr songIn, int stars, int remainingAds, bool isFavorite,
                     bool isUnlocked, int totalAds) {
    song = std::move(songIn);
    // Views, not a `song ? name : std::string()` that copies every long name into a temporary:
    // rows rebound while scrolling allocate nothing.
    songID.assign(song ? std::string_view(song->id) : std::string_view());
    if (indexTxt) indexTxt->setText(indexText);
    if (songNameTxt) songNameTxt->setText(song ? std::string_view(song->songName) : std::string_view());
    if (singerTxt) singerTxt->setText(song ? std::string_view(song->singer) : std::string_view());
    ShowStars(stars);
    if (favoriteStar) favoriteStar->setActive(isFavorite);
    SetUnlockState(isUnlocked, remainingAds);
    // Kept for later: the ad handlers work out from it how many ads are still missing.
    totalNumAdsToUnlock = totalAds;
    if (highScore) highScore->RefreshInfo(songID);
    if (swapCharacterSelect) swapCharacterSelect->Init(song);
    if (selectGameNoteDirection) selectGameNoteDirection->Init(song);
}

void SongUI::SetInfo(const std::string& indexText, const std::string& songName, const std::string& singer, int stars,
                     const std::string& songId, int remainingAds, bool isFavorite, bool isUnlocked, int totalAds) {
    songID = songId;
    if (indexTxt) indexTxt->setText(indexText);
    if (songNameTxt) songNameTxt->setText(songName);
    if (singerTxt) singerTxt->setText(singer);
    ShowStars(stars);
    if (favoriteStar) favoriteStar->setActive(isFavorite);
    SetUnlockState(isUnlocked, remainingAds);
    totalNumAdsToUnlock = totalAds;
}

void SongUI::SetModeInfo(const std::string& indexText, SongPtr songIn, int stars, bool isFavorite) {
    // The key has to be built before songIn is moved away at the end.
    const std::string key = songIn ? ProgressKeyFor(songIn->id) : std::string();
    bool unlocked = false;
    int total = 0;
    int remaining = 0;
    if (songIn) {
        // An online song that costs no ads is open without any stored unlock.
        unlocked = (songIn->IsOnline && songIn->costAds == 0) || GameStatic::isSongUnlock(key);
        // The price of a song that is not online depends on how many songs are unlocked so far, so
        // it can differ from one filling of the row to the next.
        total = songIn->IsOnline ? songIn->costAds
                                 : GameStatic::getNumberAdsNeedToUnLock(GameStatic::getTotalNumberSongUnlock());
        // With a price of 3 and 1 ad watched, 2 remain. The result may be zero or negative when
        // the price has dropped; SetUnlockState copes with that.
        remaining = songIn->unlock ? 0 : total - GameStatic::getNumberAdsOfSong(key);
    }
    // The qualified name turns off virtual dispatch. An override that calls SetModeInfo, as
    // SkyStepSongUI does, would otherwise be entered again without end.
    SongUI::SetInfo(indexText, std::move(songIn), stars, remaining, isFavorite, unlocked, total);
}

void SongUI::SetUnlockState(bool isUnlocked, int remaining) {
    Show(unlockGroup, isUnlocked);
    Show(unlockButton, !isUnlocked);
    Show(iconLock, !isUnlocked);
    if (favoriteStar) favoriteStar->gameObject()->SetActive(isUnlocked);
    // A price that fell below the ads already watched unlocks on the next ad: that is one more.
    if (!isUnlocked && numAdsRemainText) numAdsRemainText->setText("x" + std::to_string(std::max(remaining, 1)));
    if (mainBackground) mainBackground->setColor(backgroundColor[isUnlocked ? 1 : 0]);
    if (tabHeader) tabHeader->gameObject()->SetActive(isUnlocked);
    if (guildText) guildText->setText(kGuildText);
    // Switched on in both states; in a row made by SongRowTemplate the picker sits inside
    // unlockGroup, so it still stays hidden while the song is locked.
    Show(gSelectMode, true);
}

void SongUI::viewAdsToUnlock() {
    if constexpr (AppConstants::IS_TEST_MODE) {
        CountAdWithoutShowing();
        return;
    }
    AdsManager* ads = AdsManager::ins.get();
    // Serves both cases, no ads manager at all and an ad that could not be given.
    auto fail = [] {
        eng::Log::Info(kNoAdsLog);
        Toast(kNoAdsText);
    };
    if (!ads) {
        fail();
        return;
    }
    eng::Ref<SongUI> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (self) self->OnUnlockAdWatched();
        },
        fail, nullptr, true);
}

void SongUI::OnUnlockAdWatched() {
    const std::string key = ProgressKey();
    const int watched = GameStatic::getNumberAdsOfSong(key);
    GameStatic::setNumberAdsOfSong(key, watched + 1);
    // watched is the count before this ad, hence the extra 1. With a price of 3 and 1 watched, 2
    // is stored and 1 remains; the next ad gives 0 and unlocks.
    const int remaining = totalNumAdsToUnlock - watched - 1;
    if (remaining > 0) {
        SetUnlockState(false, remaining);
    } else {
        GameStatic::setSongStatus(key, 1);
        // The status goes under the mode's key, but the last unlocked song is recorded by its bare
        // id.
        GameStatic::setLastSongsUnlock(songID);
        GameStatic::countTotalNumberSongUnlock();
        SetUnlockState(true, 0);
        Toast(kUnlockedText);
    }
    // Runs in both branches, so an ad that does not yet complete the unlock still starts the song.
    PlaySong();
    DesignEvent(WatchAdsEvent());
}

void SongUI::CountAdWithoutShowing() {
    const std::string key = ProgressKey();
    // Here watched already includes the new ad, so nothing more is subtracted below. Unlike the
    // path with a real ad, completing the unlock reloads the list instead of starting the song.
    const int watched = GameStatic::getNumberAdsOfSong(key) + 1;
    GameStatic::setNumberAdsOfSong(key, watched);
    const int remaining = totalNumAdsToUnlock - watched;
    if (remaining > 0) {
        SetUnlockState(false, remaining);
        PlaySong();
        return;
    }
    GameStatic::setSongStatus(key, 1);
    GameStatic::setLastSongsUnlock(songID);
    GameStatic::countTotalNumberSongUnlock();
    SetUnlockState(true, 0);
    if (ListSongController* list = listSongController.get()) list->loadListSong(list->currentTab, true);
}

void SongUI::toggleLikeSong() {
    // The stored value decides, not the look of the star. Favourites use the bare id, so the
    // mode's key plays no part.
    const bool value = !GameStatic::isFavoriteSong(songID);
    if (favoriteStar) favoriteStar->setActive(value);
    GameStatic::setFavoriteSong(songID, value);
}

void SongUI::PlaySong() {
    if (!song) {
        eng::Log::Error("Song :: " + songID + " undefined!!!");
        return;
    }
    if (AppConstants::CHECK_NETWORK_BEFORE_PLAY == 1) {
        NetworkConnectionStatus* status = NetworkConnectionStatus::ins.get();
        if (!status) {
            eng::Log::Warning("SongUI :: no connectivity check in the scene, playing");
            // Without a checker in the scene the player is treated as connected.
            OnNetworkChecked(true);
            return;
        }
        // The row may be recycled or gone when the answer comes.
        eng::Ref<SongUI> self(this);
        const std::string id = songID;
        // An answer for a row that now shows another song is dropped, without a start or a
        // message.
        status->checkNetwork([self, id](bool connected) {
            if (SongUI* row = self.get(); row && row->songID == id) row->OnNetworkChecked(connected);
        });
        return;
    }
    StartSong();
}

void SongUI::OnNetworkChecked(bool connected) {
    if (connected)
        StartSong();
    else
        Toast(kNoNetworkText);
}

void SongUI::CopyPickersAndStartGame() {
    LevelController* level = LevelController::ins.get();
    if (!level) return;
    if (selectMode) level->gameDifficultMode = selectMode->currentDifficultMode;
    if (swapCharacterSelect) level->isSwapCharacter = swapCharacterSelect->isSwapCharacter;
    if (selectGameNoteDirection) level->gameNoteDirection = selectGameNoteDirection->noteDirection;
    // The start is registered as free play; a row of another mode puts its own mode in afterwards,
    // in LoadGameScene.
    level->StartGame(GameMode::FreePlay, songID, false);
}

void SongUI::BeginPrepare() {
    if (AudioManager2* sound = AudioManager2::Instance()) {
        sound->StopBGM();
        sound->PlaySFX(SceneController::kConfirmSound);
    }
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
    eng::Component& host = Host();
    // The routine gets its own copy of the song pointer and only a checked reference to the row.
    host.StartRoutine(PrepareSongRoutine(eng::Ref<SongUI>(this), &host, song));
}

void SongUI::StartSong() {
    eng::Component& host = Host();
    if (auto* controller = dynamic_cast<SceneController*>(&host)) {
        // Leaving before anything is copied keeps a second tap from overwriting the pickers of the
        // start already under way.
        if (controller->isChangingScene) return;  // one start at a time
        controller->isChangingScene = true;
    }
    CopyPickersAndStartGame();
    BeginPrepare();
    DesignEvent(PlaySongEvent());
}

void SongUI::LoadGameScene() { StartLoadScene(LevelController::GetSceneGameName()); }

void SongUI::StartLoadScene(const std::string& sceneName) {
    eng::Component& host = Host();
    // Runs as a separate routine on the host, so the progress display does not depend on the row
    // staying alive.
    host.StartRoutine(LoadSceneRoutine(&host, sceneName));
}

// A partial refill: stars, lock state, ad price and high score keep their previous values.
void SongUI::updateInfo(SongPtr songIn) {
    song = std::move(songIn);
    songID = song ? song->id : std::string();
    if (songNameTxt) songNameTxt->setText(song ? song->songName : std::string());
    if (singerTxt && song) singerTxt->setText(song->singer);
    if (avatar && SongDiscAvatar::ins) avatar->setSprite(SongDiscAvatar::ins->getAvatar(songID));
}

void SongUI::SetVoteNumber(int n) {
    if (numVoteTxt) {
        // The vote count takes the place of the rank: one is shown, the other hidden. For 5 the
        // text is "5 Yêu cầu".
        numVoteTxt->gameObject()->SetActive(true);
        numVoteTxt->setText(std::to_string(n) + " Yêu cầu");
    }
    if (rankText) rankText->gameObject()->SetActive(false);
}

}  // namespace bb
