#pragma once
// The program's own scenes in-process: the built content, an in-memory store, a private data
// folder, test advertisements watched to the end, headless drawing (the software renderer when
// a picture is wanted) and the virtual audio clock. A fixture sets its screen, data folder and
// drawing before SetUp.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Scenes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/core/scene/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/backend/NullRenderBackend.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/render/backend/SdlRenderBackend.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/ScriptedAdNetwork.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/StorageTestDir.h"
#include "engine/ui/UI.h"
#include "game/Game.h"
#include "game/battle/flow/GameController.h"
#include "game/state/ui/AlphaLoading.h"
#include "game/state/common/AppConstants.h"
#include "game/state/storage/PlayerStats.h"
#include "game/state/ui/SceneLoading.h"

namespace bb::test {

class ProgramWorld : public eng::test::StorageTestDir {
protected:
    void SetUp() override {
        StorageTestDir::SetUp();
        AppConstants::ResetToDefaults();
        PlayerStats::ResetRunState();  // each test is a fresh run of the program
        eng::DataFolder::SetPath(dataFolder_.empty() ? Dir() : Dir() / dataFolder_);
        eng::Prefs::Use(&prefs_);
        eng::Resources::SetRoot(std::filesystem::path(BEATBOUT_BIN_DIR) / ".." / "content");
        eng::Screen::SetSize(screenWidth_, screenHeight_);
        ads_.SetWhenEmpty({true, eng::ScriptedShow::Watched});
        eng::AdNetworks::Use(&ads_, &ads_);
        world_ = std::make_unique<eng::World>();
        world_->targetFrameRate = 60;
        ChooseDrawing(world_->GetSystem<eng::RenderSystem>());
        if (HasFatalFailure()) return;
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
        eng::Screen::SetSize(1280, 720);
        AppConstants::ResetToDefaults();
        PlayerStats::ResetRunState();
        StorageTestDir::TearDown();
    }

    // The software renderer when pictures are wanted, else the null back end.
    virtual void ChooseDrawing(eng::RenderSystem& render) {
        if (!pictures_) {
            render.SetBackend(std::make_unique<eng::NullRenderBackend>());
            return;
        }
        auto backend = eng::SdlRenderBackend::Offscreen();
        ASSERT_TRUE(backend) << "no software renderer";
        render.SetBackend(std::move(backend));
    }

    // One frame of the program; a fixture with a window of its own also pumps its events.
    virtual void Step() { world_->Tick(); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) Step();
    }

    // Ticks until `done`, with `beforeFrame` before every frame; false when the frames run out.
    bool TickUntil(const std::function<bool()>& done, int maxFrames, const std::function<void()>& beforeFrame = {}) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (beforeFrame) beforeFrame();
            Step();
        }
        return done();
    }

    static glm::vec2 CentreOf(const eng::GameObject* object) {
        return eng::RectTransform::Of(const_cast<eng::GameObject*>(object))->GetScreenBounds().center();
    }

    // A pointer press and release on the middle of a shown object, a frame each.
    void Click(const eng::GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->activeInHierarchy()) << target->name() << " is hidden";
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

    static std::string ActiveScene() { return eng::SceneManager::ActiveSceneName(); }

    // Both overlays gone: the scene loader's, and the fade around an advertisement, which takes
    // taps until it has faded out.
    bool OverlayGone(int maxFrames = 60 * 15) {
        return TickUntil([] {
            return !SceneLoading::Instance()->bg->activeInHierarchy() && !eng::FindObjectOfType<AlphaLoading>();
        }, maxFrames);
    }

    eng::RenderSystem& Render() { return world_->GetSystem<eng::RenderSystem>(); }

    std::unique_ptr<eng::World> world_;
    // Set before SetUp.
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    std::filesystem::path dataFolder_;  // under the test's folder; empty: the folder itself
    bool pictures_ = false;
    eng::PrefsStore prefs_;
    eng::ScriptedAdNetwork ads_;
};

}  // namespace bb::test
