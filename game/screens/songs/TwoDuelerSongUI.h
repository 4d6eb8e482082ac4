#pragma once
// A row of the two-player list: progress under the mode's key; a tap opens the detail panel
// where the players pick their sides, and the panel's play button starts the duel.
#include "game/screens/songs/SongUI.h"

namespace bb {

class TwoDuelerSongUI : public SongUI {
public:
    void SetInfo(const std::string& indexText, SongPtr song, int stars, int remainingAds, bool isFavorite,
                 bool isUnlocked, int totalAds) override;
    // Opens the detail panel instead of starting.
    void StartSong() override;
    void StartPlaySong();
    std::string ProgressKeyFor(const std::string& id) const override;
    std::string WatchAdsEvent() const override;
    std::string PlaySongEvent() const override;
};

}  // namespace bb
