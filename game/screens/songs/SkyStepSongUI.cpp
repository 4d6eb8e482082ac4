/*
 * Gives a song row its own progress key, so that unlock state, watched ads and high score are kept
 * apart from the plain list. The base class runs the whole start flow and ends it in
 * LoadGameScene.
 */
#include "game/screens/songs/SkyStepSongUI.h"

#include "game/battle/hud/labels/HighScore.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneController.h"

namespace bb {

void SkyStepSongUI::SetInfo(const std::string& indexText, SongPtr songIn, int stars, int, bool isFavorite, bool,
                            int) {
    SetModeInfo(indexText, std::move(songIn), stars, isFavorite);
    // SetModeInfo ends in the base SetInfo, which refreshed this label by bare id; refreshing
    // afterwards puts the mode's score there.
    if (highScore) highScore->RefreshInfo(ProgressKey());
}

void SkyStepSongUI::LoadGameScene() {
    if (LevelController* level = LevelController::ins.get()) {
        level->eventId = kEventId;
        level->gameMode = GameMode::SkyStepFreePlay;
    }
    StartLoadScene(SceneController::SCENE_GAME_SKY_STEP);
}

std::string SkyStepSongUI::ProgressKeyFor(const std::string& id) const { return GameStatic::MakeKeyForSkyStepMode(id); }
std::string SkyStepSongUI::WatchAdsEvent() const { return AnalyticsEventNames::SkyStepFreePlayWatchAds(songID); }

}  // namespace bb
