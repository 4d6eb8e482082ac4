#pragma once
// The ball mode without a song file: the battle fixture's controller replaced by the ball
// mode's, held out of its lifecycle, with the mode's real pieces (the ball, the track camera,
// the generator and its pools, the theme, the manager), a hand-set song clock and charts
// written in the test. Singers that record what they were asked to sing stand on a stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Random.h"
#include "game/battle/JudgeFixture.h"
#include "game/battle/stage/characters/Character.h"
#include "game/modes/skystep/SkyStepScene.h"
#include "game/modes/skystep/ball/Player.h"
#include "game/modes/skystep/flow/SkyStepGameController.h"
#include "game/modes/skystep/flow/SkyStepGameManager.h"
#include "game/modes/skystep/flow/SkyStepMusicController.h"
#include "game/modes/skystep/theme/SkyStepConfig.h"
#include "game/modes/skystep/track/LevelGenerator.h"
#include "game/modes/skystep/track/Platform.h"
#include "game/music/chart/SkyStepLevelData.h"

namespace bb::test {

// One note of a test chart.
struct ChartNote {
    int id;
    float time;
    bool player = true;
    float length = 0.f;
};

inline std::string ChartText(const std::vector<ChartNote>& notes) {
    std::string groups;
    for (const ChartNote& n : notes) {
        if (!groups.empty()) groups += ",";
        groups += R"([{"note_id":)" + std::to_string(n.id) + R"(,"start_time":)" + std::to_string(n.time) +
                  R"(,"length":)" + std::to_string(n.length) + R"(,"mustHitSection":)" +
                  (n.player ? "true" : "false") + R"(,"notes":[{}],"extra_notes":[]}])";
    }
    return R"({"bpm":120,"track_1":[{"notes":[)" + groups + "]}]}";
}

// What a singer was asked to do, in order: "sing 2", "start 1", "end 1", "miss 0".
class RecordingSinger : public Character {
public:
    std::vector<std::string> calls;
    void Sing(int n) override { calls.push_back("sing " + std::to_string(n)); }
    void SingLongStart(int n) override { calls.push_back("start " + std::to_string(n)); }
    void SingLongEnd(int n) override { calls.push_back("end " + std::to_string(n)); }
    void MissNote(int n) override { calls.push_back("miss " + std::to_string(n)); }
};

class SkyStepFixture : public JudgeFixture {
protected:
    GameController* MakeBattle(eng::GameObject* object) override { return object->AddComponent<SkyStepGameController>(); }

    void SetUp() override {
        JudgeFixture::SetUp();
        if (HasFatalFailure()) return;
        sky = static_cast<SkyStepGameController*>(battle);
        skyMusic = eng::GameObject::Create("SkyMusic")->AddComponent<SkyStepMusicController>();
        skyMusic->SetMusicPlayer(&clock);
        sky->musicController = skyMusic;
        SkyStepScene::BuildTrack(*sky);
        player = sky->player;
        generator = sky->levelGenerator;
        manager = sky->manager;
        generator->random = &random;
        generator->SetLaneConfig(SkyStepConfig::LANE_CONFIGS.front());
        sky->isMustHit = true;
    }

    // The chart in play from now on, its cursors reset.
    SkyStepLevelData& LoadChart(const std::vector<ChartNote>& notes) {
        auto chart = std::make_shared<SkyStepLevelData>();
        EXPECT_TRUE(chart->ReadSkyStepText(ChartText(notes))) << chart->error;
        skyMusic->levelData = chart;
        skyMusic->resetData();
        return *chart;
    }

    // A stage whose two singers record their poses.
    void MakeStage() {
        eng::GameObject* stageObject = eng::GameObject::Create("Stage");
        auto* stage = stageObject->AddComponent<MapData>();
        me = eng::GameObject::Create("Me", stageObject)->AddComponent<RecordingSinger>();
        op = eng::GameObject::Create("Op", stageObject)->AddComponent<RecordingSinger>();
        stage->myPlayer = me;
        stage->opPlayer = op;
        sky->mapData = stage;
    }

    // The round laid out (as a new round does) and the ball set rolling.
    void StartRound() {
        manager->ResetGame();
        player->StartMoving();
    }

    Platform* PlatformAt(int i) const {
        eng::Transform* t = generator->GetSpecificPlatform(i);
        return t ? t->gameObject()->GetComponent<Platform>() : nullptr;
    }

    SkyStepGameController* sky = nullptr;
    SkyStepMusicController* skyMusic = nullptr;
    Player* player = nullptr;
    LevelGenerator* generator = nullptr;
    SkyStepGameManager* manager = nullptr;
    RecordingSinger* me = nullptr;
    RecordingSinger* op = nullptr;
    eng::Random random{7};
};

}  // namespace bb::test
