/*
 * Keeps a song row's note direction in step with its two tabs and lock icon. Init binds a song and
 * keeps or resets the choice; the select methods then change it, and SwapGameNote flips it through
 * them, so a swap to up meets the same lock check as a direct tap. For a locked song the upward
 * choice is finished later, in the ad's reward callback.
 */
#include "game/screens/songs/SelectGameNoteDirection.h"

#include "engine/sdk/analytics/Analytics.h"
#include "game/screens/freeplay/TabHeader.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/ui/ToastManager.h"

namespace bb {
namespace {

void Toast(const char* text) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text);
}

}  // namespace

void SelectGameNoteDirection::ShowUp(bool up) {
    if (tabNoteDown) tabNoteDown->setActive(!up);
    if (tabNoteUp) tabNoteUp->setActive(up);
}

void SelectGameNoteDirection::Init(SongPtr song) {
    // Two null songs do not count as the same, so a first Init starts falling; an unlocked song
    // bound again by the same id keeps its upward choice.
    const bool sameSong = song_ && song && song_->id == song->id;
    song_ = std::move(song);
    const bool hasMode = song_ && song_->hasNoteUpMode;
    gameObject()->SetActive(hasMode);
    const bool locked = !hasMode || !song_->IsNoteUpUnlocked();
    // The choice belongs to the song the row showed: a lock is never carried past by recycling.
    if (!sameSong || locked) noteDirection = NoteDirection::UP_TO_DOWN;
    if (!hasMode) return;
    ShowUp(noteDirection == NoteDirection::DOWN_TO_UP);
    if (iconNoteUpLock) iconNoteUpLock->SetActive(locked);
}

void SelectGameNoteDirection::SelectGameNoteDown() {
    ShowUp(false);
    noteDirection = NoteDirection::UP_TO_DOWN;
}

void SelectGameNoteDirection::SelectGameNoteUp() {
    if (!song_) return;
    if (song_->IsNoteUpUnlocked()) {
        ShowUp(true);
        noteDirection = NoteDirection::DOWN_TO_UP;
        return;
    }
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        Toast(kNoAdsText);
        return;
    }
    // The row may be recycled for another song before the ad ends: the reward is for this song.
    eng::Ref<SelectGameNoteDirection> self(this);
    SongPtr song = song_;
    // Tabs and direction stay as they were until the reward callback runs, so a failed or skipped
    // ad only shows a toast.
    ads->ShowRewardedAd(
        [self, song] {
            // The unlock comes before the row check, so it counts even if the row is gone or shows
            // another song.
            song->UnlockNoteUp();
            eng::Analytics::Instance().DesignEvent(std::string(kUnlockEvent) + song->id);
            SelectGameNoteDirection* picker = self.get();
            if (!picker || picker->song_ != song) return;
            picker->ShowUp(true);
            if (picker->iconNoteUpLock) picker->iconNoteUpLock->SetActive(false);
            picker->noteDirection = NoteDirection::DOWN_TO_UP;
        },
        [] { Toast(kNoAdsText); }, [] { Toast(kSkipAdsText); }, true);
}

void SelectGameNoteDirection::SwapGameNote() {
    if (noteDirection == NoteDirection::DOWN_TO_UP)
        SelectGameNoteDown();
    else
        SelectGameNoteUp();
}

}  // namespace bb
