#pragma once
// The singing-side picker of a song row: the song's own singer, or its opponent once that side
// is unlocked by a rewarded ad. A few songs have their second side open from the start.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "game/state/catalogue/Song.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

namespace bb {

class SwapCharacterSelect : public eng::Component {
public:
    static constexpr const char* kNoAdsText = "No ads! Please try again later!";
    static constexpr const char* kSkipAdsText = "You skip ads! Finish ads to unlock character!";
    static constexpr const char* kUnlockEvent = "SwapCharacter:Unlock:";
    // Songs whose second side is always open: the tutorial and the first song of the first week.
    static constexpr std::array<const char*, 2> defaultUnlockSongIds = {"tutorial", "banh-xeo-boogie"};

    bool isSwapCharacter = false;
    eng::Ref<eng::Image> char1Image;  // the song's own singer
    eng::Ref<eng::Image> char2Image;  // its opponent
    eng::Ref<eng::GameObject> gSelect1;
    eng::Ref<eng::GameObject> gSelect2;
    eng::Ref<eng::GameObject> gLockChar2;
    // Turns a song's icon id ("icons/<singer>") into its picture; unset: no pictures.
    std::function<std::shared_ptr<eng::Sprite>(const std::string& id)> loadIcon;

    static bool IsDefaultUnlocked(const std::string& songId);

    void Init(SongPtr song);
    void SelectChar1();
    void SelectChar2();
    void OnUnlockAdWatched();
    const SongPtr& song() const { return song_; }

private:
    void ShowIcon(eng::Image* image, const std::string& id);

    SongPtr song_;
};

}  // namespace bb
