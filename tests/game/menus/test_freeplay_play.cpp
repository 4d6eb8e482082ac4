// The free-play screen of the program itself, driven as a player would: the list scene, a tap
// on the search box, a name typed without its accents, the row that is left, its ad watched to
// unlock it, Play, and the song playing in the battle.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>

#include "game/screens/songs/SongUI.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/ListSongController.h"
#include "support/ProgramWorld.h"

namespace fs = std::filesystem;

namespace {

class FreePlayProgram : public bb::test::ProgramWorld {
protected:
    FreePlayProgram() {
        screenWidth_ = 720;
        screenHeight_ = 1280;
    }

    void SetUp() override {
        ProgramWorld::SetUp();
        world_->LoadScene(bb::SceneController::SCENE_LEVEL_SELECT);
    }
    void TearDown() override {
        ProgramWorld::TearDown();
        bb::ListSongController::listAllSongs.clear();
    }

    std::vector<bb::SongUI*> Rows() {
        std::vector<bb::SongUI*> rows;
        for (bb::SongUI* row : eng::FindObjectsOfType<bb::SongUI>())
            if (row->song && row->gameObject()->name() == "SongUI") rows.push_back(row);
        return rows;
    }
};

TEST_F(FreePlayProgram, SearchARowUnlockItAndTheSongPlays) {
    ASSERT_TRUE(TickUntil([&] { return Rows().size() >= 3; }, 300)) << "the list never showed";
    ASSERT_EQ(world_->activeScene().name, bb::SceneController::SCENE_LEVEL_SELECT);

    eng::InputField* search = eng::FindObjectsOfType<eng::InputField>().front();
    // The box is the last element of the strip: swipe the strip to its end first.
    eng::GameObject::Find("TabStrip")->GetComponent<eng::ScrollRect>()->setHorizontalNormalizedPosition(1.f);
    world_->RunFrames(2);
    Click(search->gameObject());
    ASSERT_TRUE(search->isFocused());
    for (const char* key : {"b", "a", "n", "h", " ", "x", "e", "o"}) {
        eng::Input::InjectText(key);
        world_->Tick();
    }
    world_->Tick();
    std::vector<bb::SongUI*> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    bb::SongUI* row = rows.front();
    EXPECT_EQ(row->songID, "banh-xeo-boogie");
    ASSERT_TRUE(row->unlockButton->activeSelf()) << "a fresh player has it locked";
    EXPECT_EQ(row->numAdsRemainText->text(), "x1");

    // The ad unlocks it and grants the play.
    Click(row->unlockButton.get());
    ASSERT_TRUE(TickUntil([&] { return world_->activeScene().name == bb::SceneController::SCENE_GAME; }, 600))
        << "the game scene never came";
    EXPECT_TRUE(bb::GameStatic::isSongUnlock("banh-xeo-boogie"));
    ASSERT_TRUE(TickUntil(
        [&] {
            bb::GameController* battle = bb::GameController::THIS.get();
            return battle && battle->IsMusicStarted();
        },
        900))
        << "the song never started";
    EXPECT_EQ(bb::GameController::THIS->songID, "banh-xeo-boogie");
    EXPECT_EQ(bb::LevelController::ins->gameMode, bb::GameMode::FreePlay);
}

}  // namespace

namespace {

// The list as the software renderer draws it, saved where BEATBOUT_FREEPLAY_SHOT says (else
// beside the other temporary files): rows, tabs and title are on the picture, not a blank.
TEST_F(FreePlayProgram, ThePictureShowsTheList) {
    auto& render = world_->GetSystem<eng::RenderSystem>();
    render.SetBackend(eng::SdlRenderBackend::Offscreen());
    ASSERT_TRUE(TickUntil([&] { return Rows().size() >= 3; }, 300));
    world_->RunFrames(40);
    const char* wanted = std::getenv("BEATBOUT_FREEPLAY_SHOT");
    const fs::path shot = wanted ? fs::path(wanted) : Dir() / "freeplay.png";
    ASSERT_TRUE(render.SaveScreenshot(shot));
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    ASSERT_NE(rgba, nullptr);
    // Rows draw their names in white over dark cards: a band across the first row has bright
    // pixels, where an undrawn list would be all backdrop.
    int bright = 0;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = rgba->h * 240 / 1280; y < rgba->h * 420 / 1280; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = pixels + y * rgba->pitch + x * 4;
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++bright;
        }
    SDL_FreeSurface(rgba);
    EXPECT_GT(bright, 0) << shot;
}

}  // namespace
