/*
 * Registers two scenes whose content is built in code when they are opened: one hands a stage to
 * TestMap, the other creates a singer with a keyboard controller. Each takes its content id from
 * an environment variable and falls back to a default. Both use the same camera setup.
 */
#include "game/dev/DevScenes.h"

#include <cstdlib>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/render/camera/Camera.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/battle/stage/content/MapData.h"
#include "game/dev/TestCharacterController.h"
#include "game/dev/TestMap.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {
namespace {

std::string FromEnvironment(const char* name) {
    // getenv gives null for an unset variable, from which a std::string must not be built; unset
    // and empty therefore both come back as "".
    const char* value = std::getenv(name);
    return value ? value : "";
}

void BuildCamera() {
    eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->transform().setPosition({0.f, 0.f, -10.f});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.2f;
}

void BuildTestMap() {
    RemoteConfig::GetOrCreate();
    // The song search below reads the level state, so one is created when none exists yet.
    if (!LevelController::ins) eng::GameObject::Create("LevelController")->AddComponent<LevelController>();
    std::string id = FromEnvironment("BEATBOUT_TEST_MAP");
    // Without the variable, the first song that is in the build and has week 1 or higher is taken;
    // a song of week 0 is passed over. If none fits, the id stays empty.
    if (id.empty())
        for (const SongPtr& song : LevelController::ins->listSong)
            if (song->isIncludeInBuild && song->week >= 1) {
                id = song->id;
                break;
            }
    BuildCamera();
    TestMap* test = TestMap::Instance();
    // An empty id skips the loader and leaves mapData null, in which case TestMap::Start returns
    // without starting a game.
    test->mapData = id.empty() ? nullptr : MapData::Load("maps/" + id);
    if (!test->mapData) eng::Log::Error("TestMap :: no stage :: " + id);
}

void BuildTestCharacter() {
    BuildCamera();
    std::string id = FromEnvironment("BEATBOUT_TEST_CHARACTER");
    if (id.empty()) id = "default-pl";
    eng::GameObject* root = eng::GameObject::Create("TestCharacter");
    Character* singer = nullptr;
    if (std::shared_ptr<const CharacterData> data = CharacterData::Load("chars/" + id))
        singer = data->Instantiate(root);
    else
        eng::Log::Error("TestCharacter :: no character :: " + id);
    if (singer) singer->SetPosition({0.f, -1.5f, 0.f});
    // The controller is added even when the singer did not load. Its Start then looks for a
    // Character in the scene, and Update sends nothing while there is none.
    root->AddComponent<TestCharacterController>()->character = singer;
}

}  // namespace

void DevScenes::Register() {
    eng::SceneManager::Register(kTestMap, [] { BuildTestMap(); });
    eng::SceneManager::Register(kTestCharacter, [] { BuildTestCharacter(); });
}

}  // namespace bb
