// The bottom ad banner over the program's own screens, as a player walks through them: mode
// select, the week picker, the singer panel, the events, the challenge road map, home, the
// free-play list and a paused song. On each the
// pieces along the bottom are lifted by the banner's height plus a margin (canvas width x the
// banner's height over its width + 10) and clear it on screen; when the banner goes they come
// back down to the margin. With BEATBOUT_MENU_SHOTS naming a folder the frames are drawn by the
// software renderer and each screen's picture with the banner is saved there. The duel gives the
// room up when its song starts: both players' lanes reach the screen's edges.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/sdk/ads/PlaceholderAdNetwork.h"
#include "game/progression/events/EventScenes.h"
#include "game/screens/home/HomeController.h"
#include "game/screens/home/ModeSelectController.h"
#include "game/screens/songs/SongUI.h"
#include "game/screens/songs/TwoDuelerSongUI.h"
#include "game/screens/songs/TwoDuelerSongUIDetail.h"
#include "game/battle/hud/GameUI.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/BannerArea.h"
#include "game/state/scene/SceneNames.h"
#include "support/ProgramWorld.h"

namespace fs = std::filesystem;

namespace bb::test {
namespace {

constexpr int kSceneFrames = 60 * 15;

bool IsShown(const eng::Ref<eng::GameObject>& object) { return object && object->activeInHierarchy(); }

class BannerAreaScreens : public ProgramWorld {
protected:
    BannerAreaScreens() {
        if (const char* shots = std::getenv("BEATBOUT_MENU_SHOTS")) {
            shots_ = shots;
            pictures_ = true;
        }
    }
    void SetUp() override {
        ProgramWorld::SetUp();
        if (HasFatalFailure()) return;
        // The window's own test network, its banner strip drawn; every ad is watched at once.
        network_.SetWhenEmpty({true, eng::ScriptedShow::Watched});
        eng::AdNetworks::Use(&network_, &network_);
        PlayerStats::SetPlayGameCount(1);  // a returning player: home leads to the mode select
        AppConstants::CHALLENGE_UNLOCK_WEEK = 0;  // the road map open from the start
    }

    static AdsManager& Ads() { return *AdsManager::ins; }
    bool BannerUp() {
        return TickUntil([] { return AdsManager::ins && AdsManager::ins->bannerView && BannerArea::heightDevideWidth > 0.f; },
                         kSceneFrames);
    }

    // The piece named `name` clears the banner, takes the margin back when it goes, and
    // follows it again when it comes back.
    void ExpectClearOfTheBanner(const char* screen, const char* name) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(BannerUp()) << "no banner on " << screen;
        Tick(2);
        eng::GameObject* piece = eng::GameObject::Find(name);
        ASSERT_NE(piece, nullptr) << name;
        eng::RectTransform* rect = eng::RectTransform::Of(piece);
        const eng::Canvas* canvas = piece->GetComponentInParent<eng::Canvas>();
        ASSERT_NE(canvas, nullptr);
        const float canvasWidth = canvas->rectTransform().rect().width;
        const eng::BannerAd& banner = *Ads().bannerView;
        const float ratio = banner.GetHeightInPixels() / banner.GetWidthInPixels();
        ASSERT_GT(ratio, 0.f);
        EXPECT_NEAR(rect->offsetMin().y, canvasWidth * ratio + 10.f, 0.01f);
        EXPECT_GE(rect->GetScreenBounds().y + 0.5f, banner.GetHeightInPixels()) << "the banner covers " << name;
        // The area itself, along the bottom edge, takes the same height.
        BannerArea* area = canvas->GetComponentInChildren<BannerArea>();
        ASSERT_NE(area, nullptr);
        EXPECT_NEAR(eng::RectTransform::Of(area->gameObject())->rect().height, canvasWidth * ratio + 10.f, 0.01f);
        Picture(screen);

        Ads().hideBannerView(true);
        Tick();
        EXPECT_FLOAT_EQ(rect->offsetMin().y, 10.f) << "the room comes back when the banner goes";
        Ads().showBannerView(false);
        Tick();
        EXPECT_NEAR(rect->offsetMin().y, canvasWidth * ratio + 10.f, 0.01f);
    }

    void Picture(const std::string& name) {
        if (shots_.empty()) return;
        EXPECT_TRUE(Render().SaveScreenshot((fs::path(shots_) / ("banner-" + name + ".png")).string())) << name;
    }

    eng::PlaceholderAdNetwork network_;
    std::string shots_;
};

TEST_F(BannerAreaScreens, TheScreensKeepTheirBottomPiecesClearOfTheBanner) {
    world_->LoadScene(app::kFirstScene);
    auto home = [] { return eng::FindObjectOfType<HomeController>(); };
    ASSERT_TRUE(TickUntil([&] { return home() && home()->isPreloadDone; }, kSceneFrames) && OverlayGone());
    PressKey(SDLK_RETURN);
    ASSERT_TRUE(TickUntil([] { return ActiveScene() == SceneNames::SCENE_MODE_SELECT; }, kSceneFrames) && OverlayGone());
    ExpectClearOfTheBanner("mode-select", "ModeButtons");

    Click(eng::GameObject::Find("BtnStory"));
    ExpectClearOfTheBanner("week-picker", "StoryPanel");
    PressKey(SDLK_ESCAPE);

    Click(eng::GameObject::Find("BtnCharacter"));
    ExpectClearOfTheBanner("singer-panel", "SingerPanel");
    PressKey(SDLK_ESCAPE);

    // The events and the challenge road map, each there and back.
    struct Visit {
        const char* button;
        const char* scene;
        const char* piece;
        const char* back;
    };
    for (const Visit v : {Visit{"BtnEvents", EventScenes::kBuiltInEvent, "AboveBanner", "BtnQuit"},
                          Visit{"BtnChallenge", SceneNames::SCENE_CHALLENGE, "Scroll", "BtnBack"}}) {
        Click(eng::GameObject::Find(v.button));
        ASSERT_TRUE(TickUntil([&] { return ActiveScene() == v.scene; }, kSceneFrames) && OverlayGone()) << v.scene;
        ExpectClearOfTheBanner(v.scene, v.piece);
        Click(eng::GameObject::Find(v.back));
        ASSERT_TRUE(TickUntil([] { return ActiveScene() == SceneNames::SCENE_MODE_SELECT; }, kSceneFrames) &&
                    OverlayGone());
    }

    // Home again, now with the banner that the mode select brought.
    Click(eng::GameObject::Find("BtnHome"));
    ASSERT_TRUE(TickUntil([&] { return ActiveScene() == SceneNames::SCENE_HOME && home() && home()->isPreloadDone; },
                          kSceneFrames) && OverlayGone());
    ExpectClearOfTheBanner("home", "AboveBanner");
    PressKey(SDLK_RETURN);
    ASSERT_TRUE(TickUntil([] { return ActiveScene() == SceneNames::SCENE_MODE_SELECT; }, kSceneFrames) && OverlayGone());

    Click(eng::GameObject::Find("BtnFreePlay"));
    ASSERT_TRUE(TickUntil([] { return ActiveScene() == SceneNames::SCENE_LEVEL_SELECT; }, kSceneFrames) && OverlayGone());
    ExpectClearOfTheBanner("free-play", "SongList");

    eng::GameObject* play = nullptr;
    for (SongUI* row : eng::FindObjectsOfType<SongUI>()) {
        eng::Transform* button = row->unlockGroup ? row->unlockGroup->transform().Find("Play") : nullptr;
        if (!play && button && button->gameObject()->activeInHierarchy()) play = button->gameObject();
    }
    ASSERT_NE(play, nullptr) << "no open song on the list";
    Click(play);
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && GameController::THIS->IsMusicStarted(); }, kSceneFrames));
    // The remote values allow the banner in a song from the first one: the pause brings it up.
    AppConstants::BANNER_IN_GAME = 1;
    AppConstants::SONGS_BEFORE_BANNER_IN_GAME = 0;
    Click(GameController::THIS->gameUI->buttonPause->gameObject());
    ASSERT_TRUE(IsShown(GameController::THIS->gameUI->gPausePanel));
    ExpectClearOfTheBanner("battle-pause", "PausePanel");
}

TEST_F(BannerAreaScreens, TheDuelGivesTheRoomUpWhenItsSongStarts) {
    world_->LoadScene(app::kFirstScene);
    auto home = [] { return eng::FindObjectOfType<HomeController>(); };
    ASSERT_TRUE(TickUntil([&] { return home() && home()->isPreloadDone; }, kSceneFrames) && OverlayGone());
    LevelController* level = LevelController::ins.get();
    for (const SongPtr& song : level->listSong) GameStatic::setSongStatus(GameStatic::MakeKeyForTwoDuelerMode(song->id), 1);
    eng::SceneManager::LoadScene(SceneNames::SCENE_LEVEL_SELECT_TWO_DUELER);
    ASSERT_TRUE(TickUntil([] { return ActiveScene() == SceneNames::SCENE_LEVEL_SELECT_TWO_DUELER; }, kSceneFrames) &&
                OverlayGone());
    TwoDuelerSongUI* row = nullptr;
    for (TwoDuelerSongUI* r : eng::FindObjectsOfType<TwoDuelerSongUI>())
        if (!row && r->song && r->songID != Song::TutorialId && r->gameObject()->activeInHierarchy()) row = r;
    ASSERT_NE(row, nullptr);
    Click(row->unlockGroup->transform().Find("Play")->gameObject());
    ASSERT_TRUE(TwoDuelerSongUIDetail::ins);
    Click(TwoDuelerSongUIDetail::ins->container->transform().Find("Box/Play")->gameObject());
    ASSERT_TRUE(TickUntil([] { return ActiveScene() == SceneNames::SCENE_GAME_TWO_DUELER; }, kSceneFrames * 3));
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && GameController::THIS->IsMusicStarted(); }, kSceneFrames * 3));
    world_->RunFrames(2);
    const std::vector<BannerArea*> areas = eng::FindObjectsOfType<BannerArea>(true);
    ASSERT_EQ(areas.size(), 1u) << "the duel's HUD has one area";
    EXPECT_EQ(BannerArea::ins.get(), areas[0]) << "it woke with the HUD";
    EXPECT_FALSE(areas[0]->gameObject()->activeSelf()) << "the area stays up in play";
}

}  // namespace
}  // namespace bb::test
