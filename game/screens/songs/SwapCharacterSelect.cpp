/*
 * Drives the two character choices of a song row and keeps the result in isSwapCharacter. Init
 * binds a song, draws both icons and goes back to the first side. SelectChar2 switches at once for
 * an unlocked song; for a locked one it asks for a rewarded ad, whose reward callback unlocks the
 * song and returns through OnUnlockAdWatched to SelectChar2.
 */
#include "game/screens/songs/SwapCharacterSelect.h"

#include "engine/render/sprites/Sprite.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/ui/widgets/Image.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/ui/AlphaLoading.h"
#include "game/state/ui/ToastManager.h"
#include "game/state/ui/UiHelper.h"

namespace bb {
namespace {

void Toast(const char* text) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text);
}

}  // namespace

bool SwapCharacterSelect::IsDefaultUnlocked(const std::string& songId) {
    for (const char* id : defaultUnlockSongIds)
        if (songId == id) return true;
    return false;
}

void SwapCharacterSelect::ShowIcon(eng::Image* image, const std::string& id) {
    if (!image) return;
    // A recycled row must not keep the last song's face: no icon, no picture.
    std::shared_ptr<eng::Sprite> sprite = id.empty() || !loadIcon ? nullptr : loadIcon(id);
    if (image->sprite() != sprite) image->setSprite(sprite);
    image->gameObject()->SetActive(static_cast<bool>(sprite));
    UiHelper::FitHeightToSpriteAspect(image);
}

void SwapCharacterSelect::Init(SongPtr song) {
    song_ = std::move(song);
    isSwapCharacter = false;
    // By reference: a row coming on screen copies no texts.
    static const std::string kNone;
    ShowIcon(char1Image.get(), song_ ? song_->myCharacterIcon : kNone);
    ShowIcon(char2Image.get(), song_ ? song_->opCharacterIcon : kNone);
    // A reused row may still have the opponent selected for its last song, so each new song starts
    // on the first side.
    SelectChar1();
    if (gLockChar2) gLockChar2->SetActive(song_ && !song_->IsSwapCharacterUnlocked());
}

void SwapCharacterSelect::SelectChar1() {
    if (gSelect1) gSelect1->SetActive(true);
    if (gSelect2) gSelect2->SetActive(false);
    isSwapCharacter = false;
}

void SwapCharacterSelect::SelectChar2() {
    if (!song_) return;
    if (song_->IsSwapCharacterUnlocked()) {
        isSwapCharacter = true;
        if (gSelect1) gSelect1->SetActive(false);
        if (gSelect2) gSelect2->SetActive(true);
        return;
    }
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        Toast(kNoAdsText);
        return;
    }
    // The callbacks run after this call has returned. The row is tested there because it may be
    // gone by then, and the song is held on its own so that the unlock still reaches it.
    eng::Ref<SwapCharacterSelect> self(this);
    SongPtr song = song_;
    ads->ShowRewardedAd(
        [self, song] {
            // The row may show another song by now: the unlock is for the song the ad was for.
            if (self && self->song_ == song) {
                self->OnUnlockAdWatched();
                return;
            }
            song->UnlockSwapCharacter();
            eng::Analytics::Instance().DesignEvent(std::string(kUnlockEvent) + song->id);
        },
        [] { Toast(kNoAdsText); }, [] { Toast(kSkipAdsText); }, true);
}

void SwapCharacterSelect::OnUnlockAdWatched() {
    if (!song_) return;
    for (AlphaLoading* loading : eng::FindObjectsOfType<AlphaLoading>()) loading->EndLoading(0.5f);
    // The unlock must come before SelectChar2 below, which would otherwise find a locked song and
    // ask for another ad.
    song_->UnlockSwapCharacter();
    if (gLockChar2) gLockChar2->SetActive(false);
    SelectChar2();
    eng::Analytics::Instance().DesignEvent(std::string(kUnlockEvent) + song_->id);
}

}  // namespace bb
