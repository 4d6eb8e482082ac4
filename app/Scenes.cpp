#include "app/Scenes.h"

#include "game/battle/flow/BattleScene.h"

namespace app {

void RegisterScenes(eng::World&) { bb::BattleScene::Register(); }

}  // namespace app
