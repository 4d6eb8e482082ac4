#pragma once
// The singing-side picker of a song row: the song's own singer, or its opponent once that side
// is unlocked by a rewarded ad.
#include "engine/core/Core.h"
#include "game/state/Song.h"

namespace eng {
class Image;
}

namespace bb {

class SwapCharacterSelect : public eng::Component {
public:
    static constexpr const char* kNoAdsText = "No ads! Please try again later!";
    static constexpr const char* kSkipAdsText = "You skip ads! Finish ads to unlock character!";
    static constexpr const char* kUnlockEvent = "SwapCharacter:Unlock:";

    bool isSwapCharacter = false;
    eng::Ref<eng::GameObject> gSelect1;
    eng::Ref<eng::GameObject> gSelect2;
    eng::Ref<eng::GameObject> gLockChar2;

    void Init(SongPtr song);
    void SelectChar1();
    void SelectChar2();
    void OnUnlockAdWatched();

private:
    SongPtr song_;
};

}  // namespace bb
