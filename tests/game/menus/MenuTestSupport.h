#pragma once
// The scene world of the scene tests with the real menu scenes: "Home" and "ModeSelect2" as
// the game builds them, the other scenes stand-ins that count their builds; a story catalogue
// of local weeks, stored week unlocks, remote week banners and a stage preload that counts the
// week music it plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/scenes/SceneTestSupport.h"
#include "game/screens/home/HomeController.h"
#include "game/screens/home/MenuScenes.h"
#include "game/screens/home/ModeSelectController.h"
#include "game/screens/home/SelectMode.h"
#include "game/screens/week/WeekSelect.h"
#include "game/services/ads/AppOpenAdsManager.h"
#include "game/services/banners/BannerAds.h"
#include "game/state/catalogue/LevelController.h"

namespace bb::test {

// Songs per week: index = week, value = how many songs (0: an empty local week).
inline std::shared_ptr<SongData> StoryCatalogue(const std::vector<int>& songsPerWeek) {
    auto data = std::make_shared<SongData>();
    for (std::size_t week = 0; week < songsPerWeek.size(); ++week)
        for (int i = 0; i < songsPerWeek[week]; ++i) {
            const std::string id = "w" + std::to_string(week) + "s" + std::to_string(i);
            auto song = std::make_shared<Song>(id, "", "Song " + id, "singer " + std::to_string(week), true, false,
                                               true, true);
            song->week = song->authoredWeek = static_cast<int>(week);
            song->weekId = "week" + std::to_string(week);
            data->listSong.push_back(song);
        }
    return data;
}

class MenuWorldTest : public SceneWorldTest {
protected:
    void SetUp() override {
        SceneWorldTest::SetUp();
        world.RegisterScene(SceneController::SCENE_HOME, [] { MenuScenes::BuildHome(); });
        world.RegisterScene(SceneController::SCENE_MODE_SELECT, [] { MenuScenes::BuildModeSelect(); });
        auto stage = std::make_shared<int>(0);
        LevelController::stageHooks.load = [stage](const std::string&) {
            // Never read: the preload only holds it and hands it to the music hook.
            return std::shared_ptr<MapData>(stage, reinterpret_cast<MapData*>(stage.get()));
        };
        LevelController::stageHooks.playWeekMusic = [this](const MapData&) { ++weekMusicPlays; };
        LevelController::remoteWeekBannerCount = [] { return static_cast<int>(BannerAds::listWeekBanner.size()); };
    }

    void TearDown() override {
        SceneWorldTest::TearDown();
        LevelController::stageHooks = {};
        LevelController::remoteWeekBannerCount = nullptr;
        BannerAds::listWeekBanner.clear();
    }

    // Remote weeks after the local ones; a false entry has no banner data.
    static void SetBanners(const std::vector<bool>& withData) {
        BannerAds::listWeekBanner.clear();
        for (std::size_t i = 0; i < withData.size(); ++i) {
            if (!withData[i]) {
                BannerAds::listWeekBanner.push_back(nullptr);
                continue;
            }
            auto banner = std::make_shared<BannerAds::WeekBanner>();
            banner->adsId = "remote-" + std::to_string(i);
            banner->week = "remote week " + std::to_string(i);
            BannerAds::listWeekBanner.push_back(banner);
        }
    }

    ModeSelectController& EnterModeSelect() {
        Enter(SceneController::SCENE_MODE_SELECT);
        return *eng::FindObjectOfType<ModeSelectController>();
    }

    void RunSeconds(double seconds) { world.RunFrames(static_cast<int>(seconds * 60) + 2); }

    int weekMusicPlays = 0;
};

}  // namespace bb::test
