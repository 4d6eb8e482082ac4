#pragma once
// The program's own scenes in-process, for the achievement screens: the built content, an
// in-memory store, a private data folder, test ads watched to the end, headless drawing (the
// software renderer when a picture is wanted) and the virtual audio clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Scenes.h"
#include "app/StoryBot.h"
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
#include "game/Game.h"
#include "game/state/AppConstants.h"
#include "game/state/PlayerStats.h"
#include "game/state/AlphaLoading.h"
#include "game/state/SceneLoading.h"

namespace bb::test {

class ProgramTest : public eng::test::StorageTestDir {
protected:
    static constexpr int kSceneFrames = 60 * 15;

    void SetUp() override {
        StorageTestDir::SetUp();
        AppConstants::ResetToDefaults();
        PlayerStats::ResetRunState();
        eng::DataFolder::SetPath(Dir());
        eng::Prefs::Use(&prefs_);
        eng::Resources::SetRoot(std::filesystem::path(BEATBOUT_BIN_DIR) / ".." / "content");
        eng::Screen::SetSize(1280, 720);
        ads_.SetWhenEmpty({true, eng::ScriptedShow::Watched});
        eng::AdNetworks::Use(&ads_, &ads_);
        world_ = std::make_unique<eng::World>();
        world_->targetFrameRate = 60;
        world_->GetSystem<eng::RenderSystem>().SetBackend(std::make_unique<eng::NullRenderBackend>());
        eng::AudioSystem::Open(*world_, true);
        InitGame();
        app::RegisterScenes(*world_);
    }

    void TearDown() override {
        if (world_) world_->Shutdown();
        world_.reset();
        eng::AdNetworks::Use(nullptr, nullptr);
        eng::Input::ClearLaneKeyPoints();
        eng::Resources::Reset();
        eng::Prefs::Use(nullptr);
        eng::DataFolder::SetPath({});
        AppConstants::ResetToDefaults();
        PlayerStats::ResetRunState();
        StorageTestDir::TearDown();
    }

    bool TickUntil(const std::function<bool()>& done, int maxFrames, const std::function<void()>& beforeFrame = {}) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (beforeFrame) beforeFrame();
            world_->Tick();
        }
        return done();
    }

    void Click(eng::GameObject* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << button->name() << " is hidden";
        const glm::vec2 centre = CentreOf(button);
        eng::Input::InjectPointer(true, centre);
        world_->Tick();
        eng::Input::InjectPointer(false, centre);
        world_->Tick();
    }

    // Both overlays: the scene loader's, and the fade around an advertisement, which takes taps
    // until it has faded out.
    bool OverlayGone() {
        return TickUntil([] {
            return !SceneLoading::Instance()->bg->activeInHierarchy() && !eng::FindObjectOfType<AlphaLoading>();
        }, kSceneFrames);
    }

    std::unique_ptr<eng::World> world_;

private:
    eng::PrefsStore prefs_;
    eng::ScriptedAdNetwork ads_;
};

}  // namespace bb::test
