#pragma once
// The program in-process for one song: the built content, an in-memory store, a private data
// folder, the test advertisements watched to the end, the software renderer (so a frame can be
// saved as a picture) and the virtual audio clock, then the battle scene on a chosen song.
// Pictures go to $BEATBOUT_TEST_SHOTS when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Scenes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Core.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/ScriptedAdNetwork.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/StorageTestDir.h"
#include "engine/ui/UI.h"
#include "game/Game.h"
#include "game/battle/flow/GameController.h"
#include "game/state/AppConstants.h"
#include "game/state/LevelController.h"
#include "game/state/PlayerStats.h"

namespace bb::test {

class ProgramRun : public eng::test::StorageTestDir {
protected:
    static constexpr int kSceneFrames = 600;

    void SetUp() override {
        StorageTestDir::SetUp();
        AppConstants::ResetToDefaults();
        eng::DataFolder::SetPath(Dir());
        eng::Prefs::Use(&prefs_);
        eng::Resources::SetRoot(std::filesystem::path(BEATBOUT_BIN_DIR) / ".." / "content");
        eng::Screen::SetSize(1280, 720);
        ads_.SetWhenEmpty({true, eng::ScriptedShow::Watched});
        eng::AdNetworks::Use(&ads_, &ads_);
        world_ = std::make_unique<eng::World>();
        world_->targetFrameRate = 60;
        if (pictures_) {
            auto backend = eng::SdlRenderBackend::Offscreen();
            ASSERT_TRUE(backend) << "no software renderer";
            world_->GetSystem<eng::RenderSystem>().SetBackend(std::move(backend));
        } else {
            world_->GetSystem<eng::RenderSystem>().SetBackend(std::make_unique<eng::NullRenderBackend>());
        }
        eng::AudioSystem::Open(*world_, true);
        InitGame();
        PlayerStats::ResetRunState();
        app::RegisterScenes(*world_);
    }

    void TearDown() override {
        GameController::notDie = false;
        if (world_) world_->Shutdown();
        world_.reset();
        eng::AdNetworks::Use(nullptr, nullptr);
        eng::Input::ClearLaneKeyPoints();
        eng::Resources::Reset();
        eng::Prefs::Use(nullptr);
        eng::DataFolder::SetPath({});
        AppConstants::ResetToDefaults();
        StorageTestDir::TearDown();
    }

    // The battle scene on `song`, as a menu would start it; true once its music plays.
    bool StartSong(GameMode mode, const std::string& song) {
        eng::GameObject* level = eng::GameObject::Create("LevelController");
        eng::DontDestroyOnLoad(level);
        level->AddComponent<LevelController>();
        world_->Tick();
        if (!LevelController::ins) return false;
        LevelController::ins->gameMode = mode;
        LevelController::ins->UpdateListSong();
        LevelController::ins->StartGame(mode, song);
        world_->LoadScene(LevelController::GetSceneGameName());
        return TickUntil([] { return GameController::THIS && GameController::THIS->IsMusicStarted(); },
                         kSceneFrames);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Tick();
    }

    // Ticks until `done`, with `beforeFrame` before every frame; false when the frames run out.
    bool TickUntil(const std::function<bool()>& done, int maxFrames, const std::function<void()>& beforeFrame = {}) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (beforeFrame) beforeFrame();
            world_->Tick();
        }
        return done();
    }

    static glm::vec2 CentreOf(const eng::GameObject* object) {
        return eng::RectTransform::Of(const_cast<eng::GameObject*>(object))->GetScreenBounds().center();
    }

    // A pointer press and release on the middle of an object, a frame each.
    void Click(const eng::GameObject* target) {
        const glm::vec2 centre = CentreOf(target);
        eng::Input::InjectPointer(true, centre);
        Tick();
        eng::Input::InjectPointer(false, centre);
        Tick();
    }

    // A key down for a frame, then up.
    void PressKey(eng::Key key) {
        eng::Input::InjectKey(key, true);
        Tick();
        eng::Input::InjectKey(key, false);
        Tick();
    }

    // The frame on screen as `name`.png in $BEATBOUT_TEST_SHOTS; nothing when it is not set.
    void Shot(const std::string& name) {
        const char* folder = std::getenv("BEATBOUT_TEST_SHOTS");
        if (!folder) return;
        const std::filesystem::path file = std::filesystem::path(folder) / (name + ".png");
        EXPECT_TRUE(world_->GetSystem<eng::RenderSystem>().SaveScreenshot(file)) << file;
    }

    eng::RenderSystem& Render() { return world_->GetSystem<eng::RenderSystem>(); }

    std::unique_ptr<eng::World> world_;
    // Frames drawn by the software renderer, so pictures can be saved; else the null back end.
    bool pictures_ = true;

private:
    eng::PrefsStore prefs_;
    eng::ScriptedAdNetwork ads_;
};

inline bool Shown(const eng::Ref<eng::GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace bb::test
