#pragma once
// A row of the ball-hopping list: its unlock progress and high score under the mode's key, and
// the mode's own game scene.
#include "game/screens/songs/SongUI.h"

namespace bb {

class SkyStepSongUI : public SongUI {
public:
    static constexpr const char* kEventId = "skystep-";

    void SetInfo(const std::string& indexText, SongPtr song, int stars, int remainingAds, bool isFavorite,
                 bool isUnlocked, int totalAds) override;
    void LoadGameScene() override;
    std::string ProgressKeyFor(const std::string& id) const override;
    std::string WatchAdsEvent() const override;
};

}  // namespace bb
