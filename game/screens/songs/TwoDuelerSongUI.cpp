/*
 * Turns a song row into a duel row: a tap hands the row to the detail panel, whose play button
 * calls StartPlaySong on that same row. The progress key and the analytics events are built for
 * the duel mode, apart from the normal ones.
 */
#include "game/screens/songs/TwoDuelerSongUI.h"

#include "engine/sdk/analytics/Analytics.h"
#include "game/screens/songs/TwoDuelerSongUIDetail.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneController.h"

namespace bb {

// The unnamed arguments, both ad counts and the unlocked flag, have no effect on a duel row.
void TwoDuelerSongUI::SetInfo(const std::string& indexText, SongPtr songIn, int stars, int, bool isFavorite, bool,
                              int) {
    // The list shows the plain id's high score.
    SetModeInfo(indexText, std::move(songIn), stars, isFavorite);
}

void TwoDuelerSongUI::StartSong() {
    if (TwoDuelerSongUIDetail* detail = TwoDuelerSongUIDetail::ins.get()) detail->Show(*this);
}

void TwoDuelerSongUI::StartPlaySong() {
    eng::Component& host = Host();
    if (auto* controller = dynamic_cast<SceneController*>(&host)) {
        if (controller->isChangingScene) return;
        // Raised before the game starts, so a second tap during the scene change stops at the test
        // above.
        controller->isChangingScene = true;
    }
    CopyPickersAndStartGame();
    // After StartGame, which clears it.
    if (LevelController* level = LevelController::ins.get()) level->isModeTwoDueler = true;
    BeginPrepare();
    eng::Analytics::Instance().DesignEvent(PlaySongEvent());
}

std::string TwoDuelerSongUI::ProgressKeyFor(const std::string& id) const {
    return GameStatic::MakeKeyForTwoDuelerMode(id);
}
std::string TwoDuelerSongUI::WatchAdsEvent() const { return AnalyticsEventNames::TwoDuelerFreePlayWatchAds(songID); }
std::string TwoDuelerSongUI::PlaySongEvent() const { return AnalyticsEventNames::TwoDuelerFreePlayPlaySong(songID); }

}  // namespace bb
