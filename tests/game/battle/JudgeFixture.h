#pragma once
// A battle highway without a song: a controller held out of its lifecycle (no stage load, no
// spawning), its tap line, lane anchors, note container, limit lines and health bar, and a
// driver that runs the controller's part of each frame in the battle's order (the highway's
// clock and the container, the notes' checks, then the touch dispatch). Tests place notes at chosen
// heights and touch them through the engine's input.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/scene/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/camera/Camera.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/StorageTestDir.h"
#include "game/battle/flow/BattleWiring.h"
#include "game/battle/judge/BattleInput.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/stage/content/MapData.h"
#include "game/progression/MatchRecorder.h"
#include "game/music/playback/ISongClockSource.h"
#include "game/music/playback/MusicController.h"
#include "game/music/playback/MusicPlayer.h"
#include "game/progression/GameActivityCenter.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/SongData.h"

namespace bb::test {

// The song's play time, set by hand.
class HandClock final : public ISongClockSource {
public:
    float time = 0.f;
    float GetTime() const override { return time; }
    float GetLength() const override { return 600.f; }
    bool IsPlaying() const override { return true; }
    void Play() override {}
    void Pause() override {}
    void ChangeTime(float seconds) override { time = seconds; }
    void LoadSongAudio(const SongPtr&, const MapData*) override {}
    void LoadSongAudio(const SongPtr&, std::shared_ptr<eng::AudioClip>) override {}
};

// The controller's share of a frame: the container scrolls (on the frame clock: the hand
// clock is never started as music), the notes check themselves, then touches are handled.
class BattleFrameDriver : public eng::Component {
public:
    GameController* battle = nullptr;
    bool scroll = false;

protected:
    void Update() override {
        if (!battle) return;
        if (scroll && battle->isPlaying()) {
            battle->AdvanceHighwayClock(eng::Time::deltaTime());
            battle->MoveBoxsContainer();
        }
        if (battle->isPlaying()) battle->UpdateNotes();
        if (battle->gameState == GameState::PLAYING || battle->gameState == GameState::PAUSE_TUTORIAL)
            battle->HandleTouch();
    }
};

class JudgeFixture : public eng::test::StorageTestDir {
protected:
    static constexpr float kLineY = -2.9f;
    static constexpr float kSpawnY = 7.f;
    static constexpr std::array<float, 4> kLaneX{-2.4f, -0.8f, 0.8f, 2.4f};

    void SetUp() override {
        StorageTestDir::SetUp();
        savedScreen_ = eng::Screen::size();
        eng::Screen::SetSize(720, 1280);  // a phone held upright
        eng::DataFolder::SetPath(Dir());
        eng::Prefs::Use(&prefs);
        eng::Analytics::Use(&analytics);

        eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform().setPosition({0.f, 0.f, -10.f});
        camera = cameraObject->AddComponent<eng::Camera>();
        camera->orthographicSize = 5.f;

        // Made first so its step runs before every note's, as the controller's does.
        driver = eng::GameObject::Create("Driver")->AddComponent<BattleFrameDriver>();

        eng::GameObject* battleObject = eng::GameObject::Create("GameController");
        battle = MakeBattle(battleObject);
        // Held out of its lifecycle: the test plays the song's part.
        battle->setEnabled(false);
        driver->battle = battle;

        battle->mainCamera = camera;
        battle->worldGame = eng::GameObject::Create("WorldGame");
        battle->boxsContainer = eng::GameObject::Create("BoxsContainer");
        eng::GameObject* tapArea = eng::GameObject::Create("TapArea");
        tapArea->transform().setPosition({0.f, kLineY, 0.f});
        battle->tTapArea = tapArea;
        battle->perfectArea = tapArea;
        for (size_t lane = 0; lane < 4; ++lane) {
            eng::GameObject* receptor = eng::GameObject::Create("Lane" + std::to_string(lane), tapArea);
            receptor->transform().setLocalPosition({kLaneX[lane], 0.f, 0.f});
            battle->listTouchEffect.emplace_back(receptor);
            eng::GameObject* anchor = eng::GameObject::Create("Anchor" + std::to_string(lane));
            anchor->transform().setPosition({kLaneX[lane], kSpawnY, 0.f});
            battle->defaulBoxPos[lane] = anchor;
        }
        eng::GameObject* bottom = eng::GameObject::Create("Bottom");
        bottom->transform().setPosition({0.f, -7.f, 0.f});
        battle->bottom1Transform = bottom;
        eng::GameObject* top = eng::GameObject::Create("Top");
        top->transform().setPosition({0.f, 8.f, 0.f});
        battle->topTransform = top;

        health = eng::GameObject::Create("HealthBar")->AddComponent<HealthBar>();
        health->Reset(0);
        battle->healthBar = health;
        WireBattlePieces(*battle, *health->gameObject());

        music = eng::GameObject::Create("Music")->AddComponent<MusicController>();
        music->SetMusicPlayer(&clock);
        battle->musicController = music;

        auto tap = std::make_shared<NoteTemplate>();
        auto hold = std::make_shared<NoteTemplate>();
        hold->isLong = true;
        battle->boxSquareTemplate = tap;
        battle->boxSquareLongTemplate = hold;

        battle->InitTapAreaOffsets();
        battle->boxSpeed = AppConstants::BASE_NOTE_SPEED;
        battle->matchRecorder = std::make_shared<MatchRecorder>();
        battle->gameState = GameState::PLAYING;
    }

    void TearDown() override {
        world.Shutdown();
        BattleInput::hasTouchScreen = true;
        AppConstants::ResetToDefaults();
        GameController::notDie = false;
        MapData::battleHooks = {};
        MusicPlayer::stageMediaOf = nullptr;
        LevelController::stageHooks = {};
        eng::Analytics::Use(nullptr);
        eng::Prefs::Use(nullptr);
        eng::DataFolder::SetPath({});
        eng::Screen::SetSize(savedScreen_.x, savedScreen_.y);
        StorageTestDir::TearDown();
    }

    // The controller under test; a mode's tests put their own subclass here.
    virtual GameController* MakeBattle(eng::GameObject* object) { return object->AddComponent<GameController>(); }

    // The level state, with a one-song catalogue.
    LevelController* MakeLevel() {
        auto catalogue = std::make_shared<SongData>();
        catalogue->listSong.push_back(std::make_shared<Song>("judge-song", "", "Judge Song", "", false, false, true, true));
        level = eng::GameObject::Create("Level")->AddComponent<LevelController>(catalogue);
        return level;
    }

    // A note whose head stands `offset` units above the tap line (negative: below it).
    BoxBase* Spawn(int lane, float offset, float size = AppConstants::NOTE_SIZE, bool opponent = false) {
        eng::GameObject* object = battle->GetBoxObject(1, size, lane, "", !opponent);
        BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
        if (!box) return nullptr;
        const float containerY = battle->boxsContainer->transform().position().y;
        ++spawned_;
        box->initBox(spawned_, 1, lane, lane, opponent, true, "", 1.f, 0.f,
                     {kLaneX[static_cast<size_t>(lane)], kLineY + offset - containerY, 0.f}, 0.f, lane);
        box->setScaleBox(size, 1);
        return box;
    }

    // A finger at a world point (the tap line by default), seen from the next frame.
    void Touch(int finger, eng::TouchPhase phase, float worldX, float worldY = kLineY) {
        const glm::vec3 screen = camera->WorldToScreenPoint({worldX, worldY, 0.f});
        eng::Input::InjectTouch(finger, phase, {screen.x, screen.y});
    }
    void TouchLane(int finger, eng::TouchPhase phase, int lane) {
        Touch(finger, phase, kLaneX[static_cast<size_t>(lane)]);
    }
    // One tap on a lane: down in one frame, up in the next.
    void Tap(int lane, int finger = 1) {
        TouchLane(finger, eng::TouchPhase::Began, lane);
        Frame();
        TouchLane(finger, eng::TouchPhase::Ended, lane);
        Frame();
    }

    void Frame(int frames = 1) { world.RunFrames(frames); }

    // The judge window's unit at a speed: the speed in base speeds, at most the cap.
    void SetSpeed(float speed) { battle->boxSpeed = speed; }

    float Distance(const BoxBase* box) const { return kLineY - box->GetHeight(); }

    eng::World world;
    eng::PrefsStore prefs;
    eng::LocalAnalytics analytics;
    HandClock clock;
    eng::Camera* camera = nullptr;
    BattleFrameDriver* driver = nullptr;
    GameController* battle = nullptr;
    HealthBar* health = nullptr;
    MusicController* music = nullptr;
    LevelController* level = nullptr;

private:
    int spawned_ = 0;
    glm::ivec2 savedScreen_{0};
};

}  // namespace bb::test
