/*
 * Supplies the two functions SceneSet uses by default: one registers the scenes before the run
 * opens its first, the other is polled after a frame to see whether the battle is up.
 */
#include "app/Scenes.h"

#include "game/battle/flow/BattleScene.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/stage/setup/MapDataLoader.h"
#include "game/dev/DevScenes.h"
#include "game/modes/duel/TwoDuelerScene.h"
#include "game/modes/skystep/SkyStepScene.h"
#include "game/modes/upward/DTUScene.h"
#include "game/modes/challenge/ChallengeScenes.h"
#include "game/modes/shooting/ShottingScene.h"
#include "game/modes/skystep/tools/ChartMakerScene.h"
#include "game/progression/events/EventScenes.h"
#include "game/screens/freeplay/FreePlayScene.h"
#include "game/screens/home/MenuScenes.h"

namespace app {

// The unnamed parameter must stay, since SceneSet points to a function of this type. Run ends with
// status 2 when the scene it should open is not registered.
void RegisterScenes(eng::World&) {
    bb::BattleScene::Register();
    bb::FreePlayScene::Register();
    bb::MenuScenes::Register();
    bb::DevScenes::Register();
    bb::DTUScene::Register();
    bb::TwoDuelerScene::Register();
    bb::SkyStepScene::Register();
    bb::ChallengeScenes::Register();
    bb::EventScenes::Register();
    bb::ShottingScene::Register();
    bb::ChartMakerScene::Register();
}

}  // namespace app

bool app::IsBattleShown() {
    // Tested left to right, so a missing controller or loader gives false before isLoaded is read.
    const bb::GameController* battle = bb::GameController::THIS.get();
    return battle && battle->mapDataLoader && battle->mapDataLoader->isLoaded;
}
