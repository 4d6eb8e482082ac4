/*
 * Shows a finished song's result and decides which ways on are offered. Start prepares the banner,
 * the review request and the buttons, while OnEnable runs the text routine until one pass has
 * completed. The click handlers raise events and share isLeaving_ and isWatchingAd_ as guards.
 * Both unlock buttons go through UnlockAndThen and WatchAdForSong, which count the ad before the
 * panel moves on.
 */
#include "game/battle/panels/VOXGameResult.h"

#include <algorithm>
#include <cstdio>

#include "engine/sdk/analytics/Analytics.h"
#include "engine/sdk/platform/StoreReview.h"
#include "engine/ui/text/Text.h"
#include "game/music/sound/AudioManager2.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/services/ads/AppOpenAdsManager.h"
#include "game/services/banners/BannerAds.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/common/StringUtils.h"
#include "game/state/ui/ToastManager.h"

namespace bb {
namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Only a sound service that is already there: a panel never brings one up for a click.
void PlaySound(const char* name) {
    if (AudioManager2* sound = eng::FindObjectOfType<AudioManager2>(true)) sound->PlaySFX(name);
}

void ShowToast(const std::string& text) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text);
}

// Ad counts and unlock states are stored under this key, so reads and writes must both use it.
// Without a level controller it is the plain id.
std::string SongKey(const std::string& id) {
    LevelController* level = LevelController::ins.get();
    return level ? level->GetSongIdKey(id) : id;
}

// One watched advertisement for the song: counted, and the song unlocked with the last needed.
void CountWatchedAd(const Song& song) {
    const std::string key = SongKey(song.id);
    // Read before anything is stored: an offline song's price depends on the total of unlocked
    // songs, which the unlock below counts up.
    const int needed = VOXGameResult::AdsNeeded(song);
    const int before = GameStatic::getNumberAdsOfSong(key);
    GameStatic::setNumberAdsOfSong(key, before + 1);
    // With 3 needed and 1 watched before, 3 - 1 - 1 = 1 and the song stays locked; with 2 watched
    // before it gives 0 and unlocks. A price that has dropped below the count gives a negative
    // number and unlocks too.
    if (needed - before - 1 <= 0) {
        GameStatic::setSongStatus(key, 1);
        GameStatic::setLastSongsUnlock(song.id);
        GameStatic::countTotalNumberSongUnlock();
        ShowToast(VOXGameResult::kUnlockSuccessText);
    }
    eng::Analytics::Instance().DesignEvent(AnalyticsEventNames::FreePlayWatchAds(song.id));
}

}  // namespace

// ---------------------------------------------------------------- the unlock rule

bool VOXGameResult::IsFreePlayKind(GameMode mode) {
    return mode == GameMode::FreePlay || mode == GameMode::SkyStepFreePlay || mode == GameMode::FreePlayShottingGame;
}

int VOXGameResult::AdsNeeded(const Song& song) {
    if (song.IsOnline) return song.costAds;
    return GameStatic::getNumberAdsNeedToUnLock(GameStatic::getTotalNumberSongUnlock());
}

int VOXGameResult::AdsLeft(const Song& song) {
    if (song.unlock) return 0;
    // With a price of 3 and 5 already watched, the difference of -2 becomes 0.
    return std::max(0, AdsNeeded(song) - GameStatic::getNumberAdsOfSong(SongKey(song.id)));
}

bool VOXGameResult::IsSongUnlocked(const Song& song) { return GameStatic::isSongUnlock(SongKey(song.id)); }

void VOXGameResult::WatchAdForSong(SongPtr song, std::function<void()> onWatched, std::function<void()> onNoAd) {
    // Shared by a missing service, a missing song and an ad that fails to show.
    auto noAd = [onNoAd] {
        eng::Log::Info(kNoAdsLog);
        ShowToast(kNoAdsText);
        if (onNoAd) onNoAd();
    };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads || !song) {
        noAd();
        return;
    }
    ads->ShowRewardedAd(
        [song, onWatched] {
            // Counted before the callback, so onWatched already finds the new count and unlock
            // state.
            CountWatchedAd(*song);
            if (onWatched) onWatched();
        },
        noAd,
        [onNoAd] {
            // Closed before the end: nothing earned, the player stays on the panel.
            if (onNoAd) onNoAd();
        },
        true);
}

// ---------------------------------------------------------------- the panel

void VOXGameResult::Start() {
    LevelController* level = LevelController::ins.get();
    SongPtr song = level ? level->GetCurrentSong() : nullptr;
    SongPtr first = song;
    if (song) {
        // The banner id uses the singer of the week's first song, so songs of one week share it.
        // An empty week falls back to the current song.
        std::vector<SongPtr> week = level->GetWeekSong(song->week);
        if (!week.empty()) first = week.front();
    }
    if (banner) {
        banner->id = "result-" + (first ? first->singer : std::string());
        banner->Show();
    }
    // The test is on the week's first song, not the one just played. With no song at all the
    // review is still requested.
    if (!first || first->id != Song::TutorialId) eng::StoreReview::Instance().RequestReview();
    // No app-open advertisement right after a result.
    if (AppOpenAdsManager* appOpen = AppOpenAdsManager::Instance())
        appOpen->lastTimeShowAppOpenAd = eng::Time::realtimeSinceStartup();
    UpdateButtons();
}

void VOXGameResult::OnEnable() {
    // Once a pass has completed, opening the panel again keeps its text. Before that, opening it
    // starts a new pass.
    if (!isShown) StartRoutine(ShowResultCor());
}

void VOXGameResult::UpdateButtons() {
    // Everything is hidden first, so calling this again after a change leaves no button from the
    // earlier state.
    for (auto* button : {&btnHome, &btnNext, &btnUnlockAndNext, &btnReplay, &btnUnlockAndReplay})
        SetShown(*button, false);
    LevelController* level = LevelController::ins.get();
    if (!level || !IsFreePlayKind(level->gameMode)) {
        SetShown(btnNext, true);
        return;
    }
    SetShown(btnHome, true);
    SongPtr current = level->GetCurrentSong();
    // Replay and Next are chosen independently: an unlocked current song with a locked next one
    // gives Home, Replay and unlock-and-next. A missing song takes the plain button.
    if (current && !IsSongUnlocked(*current)) {
        SetShown(btnUnlockAndReplay, true);
        if (txtNumAdsRemainCurrentSong) txtNumAdsRemainCurrentSong->setText(AdsLeftText(*current));
    } else {
        SetShown(btnReplay, true);
    }
    SongPtr next = level->GetNextSong();
    if (next && !IsSongUnlocked(*next)) {
        SetShown(btnUnlockAndNext, true);
        if (txtNumAdsRemainNextSong) txtNumAdsRemainNextSong->setText(AdsLeftText(*next));
    } else {
        SetShown(btnNext, true);
    }
}

eng::Routine VOXGameResult::ShowResultCor() {
    LevelController* level = LevelController::ins.get();
    // With nothing to write or nowhere to write it, the panel counts as shown at once, so enabling
    // it again does not retry.
    if (!playResult || !txtResult) {
        isShown = true;
        co_return;
    }
    // Copied because the routine sleeps between lines, and playResult can be replaced meanwhile.
    const PlayResult play = *playResult;
    SongPtr song = level ? level->GetCurrentSong() : play.song;
    const int score = play.score;
    const std::string key = (level ? level->eventId : std::string()) + (song ? song->id : play.songId);
    // Takes the larger value, so the line is right even if this play has not been stored yet: 900
    // stored and 1200 played shows 1200.
    const int high = std::max(GameStatic::getHighScore(key), score);
    const int top = play.topPercent;

    std::string info;
    if (song) info = song->singer + " - " + song->songName + " - ";
    info += DifficultyName(level ? level->gameDifficultMode : DifficultMode::normal);
    const std::string scoreLine = "\nScore:" + StringUtils::getNumberDot(score) + " - <color=#FBEF73>High score: " +
                                  StringUtils::getNumberDot(high) + "</color>";
    // The labels do not follow the field names: perfect prints as "Sick", cool as "Bad", and bad
    // under the grey label.
    const std::string judgementLine =
        "\n<color=#43FFED>Sick:" + std::to_string(play.perfect) + "</color> - <color=#44FF46>Good:" +
        std::to_string(play.good) + "</color> - Bad:" + std::to_string(play.cool) +
        " - <color=#B3B3B3>Shit:" + std::to_string(play.bad) + "</color> - <color=#FF5F5F>Misses:" +
        std::to_string(play.misses) + "</color> - Accuracy:" + StringUtils::ShortDecimal(play.accuracy, 2) + "%";
    const std::string topLine = "\n<color=#4BCEFF>Top " + std::to_string(top) + "% player</color>";

    txtResult->setText("");
    // Each step adds to the same text and sets the whole of it again. The song line comes after 1
    // second, the score after 2 and the judgements after 3; the pass ends after 4 seconds, or 5
    // with the top line.
    co_await eng::WaitRealtime{1.0};
    PlaySound(kConfirmSound);
    std::string text = info;
    txtResult->setText(text);
    co_await eng::WaitRealtime{1.0};
    PlaySound(kConfirmSound);
    text += scoreLine;
    txtResult->setText(text);
    co_await eng::WaitRealtime{1.0};
    PlaySound(kConfirmSound);
    text += judgementLine;
    txtResult->setText(text);
    co_await eng::WaitRealtime{1.0};
    // A value of 90 is shown, 91 is not.
    if (top < kTopShownBelow) {
        PlaySound(kConfirmSound);
        text += topLine;
        txtResult->setText(text);
        co_await eng::WaitRealtime{1.0};
    }
    isShown = true;
}

void VOXGameResult::OnClickBtnNext() {
    // isLeaving_ is not cleared once set, so a panel takes one way on, and none while an ad is
    // open.
    if (isLeaving_ || isWatchingAd_) return;
    isLeaving_ = true;
    onNextClick.Invoke();
}

void VOXGameResult::OnClickBtnHome() {
    if (isLeaving_ || isWatchingAd_) return;
    isLeaving_ = true;
    onHomeClick.Invoke();
}

void VOXGameResult::OnClickBtnReplay() {
    if (isLeaving_ || isWatchingAd_) return;
    isLeaving_ = true;
    StartRoutine(ReplayCor());
}

eng::Routine VOXGameResult::ReplayCor() {
    // Preparation is asked for first and gets a second's head start on the replay.
    onLoadNextLevel.Invoke();
    co_await eng::WaitRealtime{1.0};
    onReplay.Invoke();
}

void VOXGameResult::OnClickBtnUnlockAndReplay() {
    LevelController* level = LevelController::ins.get();
    UnlockAndThen(level ? level->GetCurrentSong() : nullptr, [](VOXGameResult& self) { self.StartRoutine(self.ReplayCor()); });
}

void VOXGameResult::OnClickBtnUnlockAndNext() {
    LevelController* level = LevelController::ins.get();
    // Raises onNextLevel rather than onNextClick, so the week's panel is passed over.
    UnlockAndThen(level ? level->GetNextSong() : nullptr, [](VOXGameResult& self) { self.onNextLevel.Invoke(); });
}

void VOXGameResult::UnlockAndThen(SongPtr song, std::function<void(VOXGameResult&)> then) {
    // The song is missing when there is no level controller or no song to go to; the tap then does
    // nothing.
    if (isLeaving_ || isWatchingAd_ || !song) return;
    isWatchingAd_ = true;
    eng::Ref<VOXGameResult> self(this);
    WatchAdForSong(
        std::move(song),
        [self, then] {
            VOXGameResult* panel = self.get();
            if (!panel) return;
            panel->isWatchingAd_ = false;
            // Set before the action runs, so no other button can act during the wait in ReplayCor.
            // The action does not ask whether the song is now unlocked: one ad watched out of
            // three still plays it.
            panel->isLeaving_ = true;
            then(*panel);
        },
        [self] {
            // The panel stays usable after an unrewarded ad, so the player can try again or choose
            // another way on.
            if (VOXGameResult* panel = self.get()) panel->isWatchingAd_ = false;
        });
}

}  // namespace bb
