/*
 * Sends a preset stage straight into battle when the scene starts, and does nothing when no stage
 * is set.
 */
#include "game/dev/TestMap.h"

#include "engine/core/base/Log.h"
#include "engine/core/scene/SceneManager.h"
#include "game/battle/stage/content/MapData.h"
#include "game/dev/MapDataUnitTest.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {

void TestMap::Start() {
    if (!mapData) return;
    LevelController* level = LevelController::ins.get();
    if (!level) {
        eng::Log::Error("TestMap :: no level state");
        return;
    }
    // The level state gets the song before the scene load is asked for; a stage at "maps/abc"
    // starts the song "abc".
    level->StartGame(GameMode::FreePlay, MapDataUnitTest::StageName(*mapData), false);
    eng::SceneManager::LoadScene(LevelController::GetSceneGameName());
}

}  // namespace bb
