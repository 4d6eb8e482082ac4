/*
 * Fills a song row for the shotting-game free play mode and starts that mode's scene, with the
 * progress key and ad event name built for the mode.
 */
#include "game/screens/songs/ShottingGameSongUI.h"

#include "game/battle/hud/labels/HighScore.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneController.h"

namespace bb {

void ShottingGameSongUI::SetInfo(const std::string& indexText, SongPtr songIn, int stars, int, bool isFavorite, bool,
                            int) {
    // The song is moved away here, so nothing below may read songIn.
    SetModeInfo(indexText, std::move(songIn), stars, isFavorite);
    if (highScore) highScore->RefreshInfo(ProgressKey());
}

void ShottingGameSongUI::LoadGameScene() {
    // Set before the load starts; without a LevelController the scene is still loaded, only these
    // two fields are skipped.
    if (LevelController* level = LevelController::ins.get()) {
        level->eventId = kEventId;
        level->gameMode = GameMode::FreePlayShottingGame;
    }
    StartLoadScene(SceneController::SCENE_GAME_SHOTTING_GAME);
}

std::string ShottingGameSongUI::ProgressKeyFor(const std::string& id) const { return GameStatic::MakeKeyForShottingGameMode(id); }
std::string ShottingGameSongUI::WatchAdsEvent() const { return AnalyticsEventNames::ShottingGameFreePlayWatchAds(songID); }

}  // namespace bb
