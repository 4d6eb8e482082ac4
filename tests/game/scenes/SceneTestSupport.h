#pragma once
// A fresh world per test with the menu and game scenes registered the way the game builds
// them (a canvas with the toast holder and a scene controller), an empty key-value store, a
// private data folder, the scripted advertising networks and a fake asset-pack service; every
// process-wide value the scene code touches is put back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Resources.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/sdk/ads/ScriptedAdNetwork.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/UI.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/packs/AssetDeliveryDownload.h"
#include "game/state/ui/AlphaLoading.h"
#include "game/state/common/AppConstants.h"
#include "game/state/ui/CommonPopup.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/storage/PlayerStats.h"
#include "game/state/scene/SceneController.h"
#include "game/state/ui/SceneLoading.h"
#include "game/state/ui/Toast.h"
#include "game/state/ui/ToastManager.h"

namespace bb::test {

// A menu screen's controller with nothing of its own: the base's behaviour as every menu has it.
class MenuController : public SceneController {};

// A pack service whose packs finish when the test says so, after the progress it sets.
class FakePackDelivery : public IAssetPackDelivery {
public:
    class Request : public IAssetPackRequest {
    public:
        bool done = false;
        AssetDeliveryErrorCode error = AssetDeliveryErrorCode::NoError;
        float progress = 0.f;
        AssetPackStatus status = AssetPackStatus::Downloading;
        std::shared_ptr<IAssetPackBundle> bundle;

        bool IsDone() const override { return done; }
        AssetDeliveryErrorCode Error() const override { return error; }
        float DownloadProgress() const override { return progress; }
        AssetPackStatus Status() const override { return status; }
        std::shared_ptr<IAssetPackBundle> AssetBundle() const override { return bundle; }
    };
    class Bundle : public IAssetPackBundle {
    public:
        std::shared_ptr<MapData> LoadMap(const std::string&) override { return nullptr; }
        void Unload(bool) override { ++unloads; }
        int unloads = 0;
    };

    std::shared_ptr<IAssetPackRequest> RetrieveAssetBundleAsync(const std::string& packName) override {
        asked.push_back(packName);
        last = std::make_shared<Request>();
        return last;
    }
    std::shared_ptr<eng::AsyncOperation> ShowCellularDataConfirmation() override { return nullptr; }

    void Succeed() {
        last->bundle = std::make_shared<Bundle>();
        last->progress = 1.f;
        last->done = true;
    }
    void Fail(AssetDeliveryErrorCode code = AssetDeliveryErrorCode::NetworkError) {
        last->error = code;
        last->done = true;
    }

    std::vector<std::string> asked;
    std::shared_ptr<Request> last;
};

inline std::filesystem::path RepoRoot() {
    return std::filesystem::path(BEATBOUT_TEST_FIXTURES).parent_path().parent_path().parent_path();
}

class SceneWorldTest : public ::testing::Test {
protected:
    static constexpr const char* kMenuScenes[] = {SceneController::SCENE_HOME, SceneController::SCENE_MODE_SELECT,
                                                  SceneController::SCENE_LEVEL_SELECT};
    static constexpr const char* kGameScenes[] = {SceneController::SCENE_GAME, SceneController::SCENE_GAME_NOTE_UP};

    void SetUp() override {
        static std::atomic<int> counter{0};
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("bb-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir_);
        eng::DataFolder::SetPath(dataDir_);
        eng::Prefs::Use(&store);
        eng::Analytics::Use(&analytics);
        eng::Resources::SetRoot(RepoRoot() / "content");
        eng::Random::Default().Seed(11);
        eng::AdNetworks::Use(&network, &network);
        AssetDeliveryDownload::SetDelivery(delivery);
        // Count the confirm sounds: a built-in is made again on every load of its name.
        eng::Resources::RegisterBuiltIn<eng::AudioClip>("Audio/confirmMenu", [this] {
            ++confirmSounds;
            std::vector<float> pcm(480 * 2, 0.1f);
            return eng::AudioClip::FromSamples("confirmMenu", pcm);
        });
        // The built-in interface resources, as the app registers them at start.
        SceneLoading::RegisterBuiltIn();
        AlphaLoading::RegisterBuiltIn();
        Toast::RegisterBuiltIn();
        CommonPopup::RegisterBuiltIn();
        for (const char* name : kMenuScenes) RegisterScene(name, true);
        for (const char* name : kGameScenes) RegisterScene(name, false);
    }

    void TearDown() override {
        world.Shutdown();
        AppConstants::ResetToDefaults();
        PlayerStats::ResetRunState();
        AssetDeliveryDownload::SetDelivery(nullptr);
        eng::AdNetworks::Use(nullptr, nullptr);
        eng::Analytics::Use(nullptr);
        eng::Prefs::Use(nullptr);
        eng::Resources::Reset();
        eng::DataFolder::SetPath({});
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void RegisterScene(const std::string& name, bool menu) {
        world.RegisterScene(name, [this, name, menu] {
            ++built[name];
            eng::GameObject* canvas = eng::GameObject::Create("Canvas");
            eng::RectTransform::Of(canvas);
            canvas->AddComponent<eng::Canvas>();
            canvas->AddComponent<ToastHolder>();
            if (menu) controller = eng::GameObject::Create("Controller")->AddComponent<MenuController>();
        });
    }

    // Loads a scene at once and lets it start.
    void Enter(const std::string& name) {
        world.LoadScene(name);
        ASSERT_TRUE(RunUntil([&] { return world.activeScene().name == name; }, 10)) << name;
        world.RunFrames(1);
    }

    // Frames until the predicate holds; false when it still does not after `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world.Tick();
        }
        return done();
    }

    LevelController* MakeLevel(std::shared_ptr<SongData> catalogue) {
        eng::GameObject* go = eng::GameObject::Create("level");
        return go->AddComponent<LevelController>(std::move(catalogue));
    }

    AdsManager* MakeAds() {
        AdsManager* ads = eng::GameObject::Create("ads")->AddComponent<AdsManager>();
        // Scene changes are not main requests; their interval is made 0 so the launch count
        // alone decides, and the gap after a reward is long over.
        AppConstants::INTERSTITIAL_INTERVAL_NOT_MAIN = 0;
        ads->lastTimeShowAdsReward = -1000.f;
        return ads;
    }

    const std::string& ActiveScene() const { return world.activeScene().name; }

    std::vector<std::string> VisibleToasts() const {
        std::vector<std::string> out;
        for (Toast* toast : eng::FindObjectsOfType<Toast>()) out.push_back(toast->infoText);
        return out;
    }

    eng::PrefsStore store;
    eng::LocalAnalytics analytics;
    eng::ScriptedAdNetwork network;
    std::shared_ptr<FakePackDelivery> delivery = std::make_shared<FakePackDelivery>();
    eng::World world;
    eng::Ref<SceneController> controller;  // of the active menu scene
    std::map<std::string, int> built;
    int confirmSounds = 0;

private:
    std::filesystem::path dataDir_;
};

}  // namespace bb::test
