// Setting up the battle's stage: each step of the load a mode may replace (its singers, tap
// area and screen fit among them) runs the mode's own operation, in the load's order; a stage
// that cannot be made sends the player home through the mode; the health bar running out
// reaches the mode's PreGameOver; and a singer a chart event brings in keeps the beat only
// until the stage lets its singers go.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/sprites/SpriteRenderer.h"
#include "game/battle/BattleTestSupport.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/setup/MapDataLoader.h"

namespace bb::test {
namespace {

// Records the operations the stage setup calls back into and does nothing else.
class RecordingStageBattle : public GameController {
public:
    std::vector<std::string> calls;

    void ResetGame() override { calls.emplace_back("ResetGame"); }
    void SetTapAreaLayers() override { calls.emplace_back("SetTapAreaLayers"); }
    void LoadCustomHealthBar(MapData*) override { calls.emplace_back("LoadCustomHealthBar"); }
    void LoadCustomCharacterHealthBar(Character*, Character*) override {
        calls.emplace_back("LoadCustomCharacterHealthBar");
    }
    void LoadCustomTimeBar() override { calls.emplace_back("LoadCustomTimeBar"); }
    void InitPerfectArea() override { calls.emplace_back("InitPerfectArea"); }
    void StartAfterIntro() override { calls.emplace_back("StartAfterIntro"); }
    void GoToHome() override { calls.emplace_back("GoToHome"); }
    void PreGameOver() override { calls.emplace_back("PreGameOver"); }
};

struct LoadCase {
    const char* label;
    bool hasStageParent;  // without one no stage can be made
    std::function<void(RecordingStageBattle&)> afterLoad;  // null: nothing more
    std::vector<std::string> calls;  // what the mode saw (afterLoad may clear the load's first)
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.label; }

const LoadCase kLoadCases[] = {
    {"EveryStepRunsTheModesOperationInOrder", true, nullptr,
     {"ResetGame", "SetTapAreaLayers", "LoadCustomHealthBar", "LoadCustomCharacterHealthBar", "LoadCustomTimeBar",
      "InitPerfectArea", "StartAfterIntro"}},
    {"AStageThatCannotBeMadeGoesHomeThroughTheMode", false, nullptr, {"GoToHome"}},
    {"TheHealthBarRunningOutReachesTheModesPreGameOver", true, [](RecordingStageBattle& b) {
         b.calls.clear();
         b.healthBar->Decrease(b.healthBar->MAX_HEALTH * 2.f);
     }, {"PreGameOver"}},
};

class StageSetupOverrideTest : public BattleTest, public ::testing::WithParamInterface<LoadCase> {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        mode = eng::GameObject::Create("battle")->AddComponent<RecordingStageBattle>();
        mode->healthBar = eng::GameObject::Create("health")->AddComponent<HealthBar>();
    }

    RecordingStageBattle* mode = nullptr;
};

TEST_P(StageSetupOverrideTest, TheLoadCallsTheModesOperations) {
    const LoadCase& c = GetParam();
    if (c.hasStageParent) mode->background = eng::GameObject::Create("background");
    const char* id = "battle-basic";
    auto song = std::make_shared<Song>(id, id, id, "Test", true, false, true, false);
    eng::RoutineHandle load = mode->StartRoutine(mode->LoadMapData(song));
    ASSERT_TRUE(TickUntil([&] { return !load.running(); }, 30)) << "the load never ended";
    ASSERT_EQ(static_cast<bool>(mode->mapData), c.hasStageParent);
    if (c.afterLoad) c.afterLoad(*mode);
    EXPECT_EQ(mode->calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Stage, StageSetupOverrideTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& tp) { return std::string(tp.param.label); });

// A mode that replaces the load's own steps as well: the singers, the tap area and the fit to
// the screen.
class OwnStepsBattle : public RecordingStageBattle {
public:
    eng::Routine LoadMyPlayer(MapData* songStage) override {
        calls.emplace_back("LoadMyPlayer");
        return GameController::LoadMyPlayer(songStage);
    }
    eng::Routine LoadPartnerPlayer(MapData* songStage) override {
        calls.emplace_back("LoadPartnerPlayer");
        return GameController::LoadPartnerPlayer(songStage);
    }
    eng::Routine LoadOPPlayer(MapData* songStage) override {
        calls.emplace_back("LoadOPPlayer");
        return GameController::LoadOPPlayer(songStage);
    }
    eng::Routine LoadTapArea() override {
        calls.emplace_back("LoadTapArea");
        return GameController::LoadTapArea();
    }
    void ScaleToScreen(float oldCameraSize, float newCameraSize) override {
        calls.emplace_back("ScaleToScreen");
        GameController::ScaleToScreen(oldCameraSize, newCameraSize);
    }
};

class StageSetupOwnStepsTest : public BattleTest {};

TEST_F(StageSetupOwnStepsTest, TheLoadRunsTheModesSingerTapAreaAndScreenSteps) {
    auto* mode = eng::GameObject::Create("battle")->AddComponent<OwnStepsBattle>();
    mode->background = eng::GameObject::Create("background");
    auto* camera = eng::GameObject::Create("camera")->AddComponent<eng::Camera>();
    camera->orthographic = true;
    mode->mainCamera = camera;  // the screen fit runs only with a camera
    mode->defaultNoteSkin = BattleScene::PlainNoteSkin();  // the tap area is made from it
    const char* id = "battle-basic";
    auto song = std::make_shared<Song>(id, id, id, "Test", true, false, true, false);
    eng::RoutineHandle load = mode->StartRoutine(mode->LoadMapData(song));
    ASSERT_TRUE(TickUntil([&] { return !load.running(); }, 30)) << "the load never ended";
    ASSERT_TRUE(mode->mapData);
    EXPECT_TRUE(mode->tTapArea) << "the mode's tap-area step still made the tap area";
    EXPECT_EQ(mode->calls, (std::vector<std::string>{"ResetGame", "LoadMyPlayer", "LoadPartnerPlayer", "LoadOPPlayer",
                                                     "LoadTapArea", "SetTapAreaLayers", "LoadCustomHealthBar",
                                                     "LoadCustomCharacterHealthBar", "LoadCustomTimeBar",
                                                     "ScaleToScreen", "InitPerfectArea", "StartAfterIntro"}));
}

// ---------------------------------------------------------------- the beat

class StageBeatTest : public BattleTest {};

TEST_F(StageBeatTest, ASingerAChartEventBringsInIdlesOnTheBeatUntilTheStageLetsGo) {
    StartSong("battle-basic");
    ASSERT_TRUE(TickUntil([&] { return battle->mapDataLoader && battle->mapDataLoader->isLoaded; }, 30));
    eng::GameObject* object = eng::GameObject::Create("guest", battle->mapData->gameObject());
    object->AddComponent<eng::SpriteRenderer>();
    auto* guest = object->AddComponent<Character>();
    guest->idleClip = eng::AnimatorClipInfo{"idle", 1.f};
    battle->mapData->ChangeOpPlayerInMap(object);
    ASSERT_EQ(battle->mapData->opPlayer.get(), guest);

    MusicController& music = *battle->musicController;
    music.onBPMTick.Invoke(120);
    EXPECT_FLOAT_EQ(guest->GetIdleSpeed(), 2.f) << "one idle clip per half-second beat";
    battle->RemoveTick(battle->mapData.get());
    music.onBPMTick.Invoke(60);
    EXPECT_FLOAT_EQ(guest->GetIdleSpeed(), 2.f) << "the beat still drives a singer the stage let go";
}

}  // namespace
}  // namespace bb::test
