#include "app/Scenes.h"

#include "game/battle/flow/BattleScene.h"
#include "game/screens/home/MenuScenes.h"

namespace app {

void RegisterScenes(eng::World&) {
    bb::BattleScene::Register();
    bb::MenuScenes::Register();
}

}  // namespace app
