// A player dresses the next song from mode select, over the built content: the character button
// opens the panels, each tab puts a model in use (the locked ones after a watched ad), and the
// song then started from free play is played to its result with the chosen singer, partner,
// opponent, note skin and stage. With BEATBOUT_TEST_SHOTS set, a picture of each panel and of
// the battle is written there (select-<tab>-offer.png with the model on offer, select-<tab>.png
// once it is in use, freeplay-rows.png, dressed-song.png).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "app/StoryBot.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/content/NoteThemeData.h"
#include "game/music/playback/MusicController.h"
#include "game/screens/freeplay/FreePlayController.h"
#include "game/screens/home/ModeSelectController.h"
#include "game/screens/select/CharacterSelect.h"
#include "game/screens/select/CharacterSelectCell.h"
#include "game/screens/select/MapSelectListLoad.h"
#include "game/screens/select/SelectPanels.h"
#include "game/screens/songs/SongUI.h"
#include "game/screens/songs/SwapCharacterSelect.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneNames.h"
#include "support/ProgramWorld.h"

namespace fs = std::filesystem;

namespace {

using bb::CharacterSelect;
using bb::CharacterSelectCell;
using bb::GameController;
using bb::SelectPanels;
using bb::test::Bot;
using bb::test::IsShown;

constexpr int kSceneFrames = 600;
constexpr int kSongFrames = 60 * 240;
constexpr const char* kSong = "banh-xeo-boogie";

struct Choice {
    int kind;
    const char* tab;    // the tab's object, "Tab" + its label
    const char* shot;   // the picture's name
    const char* model;  // the cell chosen
    bool locked;        // a fresh install has it locked: it comes with a watched ad
};
// The stage of a week-2 song, far along the stage row: the row is dragged to reach it.
const std::array<Choice, SelectPanels::kKinds> kChoices = {{
    {SelectPanels::kSinger, "TabSINGER", "singer", "pl-kiet", true},
    {SelectPanels::kPartner, "TabPARTNER", "partner", "pt-se-se", true},
    {SelectPanels::kOpponent, "TabRIVAL", "opponent", "op-dua-leo", true},
    {SelectPanels::kNoteSkin, "TabNOTES", "notes", "candy-note", true},
    {SelectPanels::kStage, "TabSTAGE", "stage", "static-channel-nine", true},
}};

class DressedSong : public bb::test::ProgramWorld {
protected:
    DressedSong() {
        if (const char* dir = std::getenv("BEATBOUT_TEST_SHOTS")) shots_ = dir;
        pictures_ = !shots_.empty();
    }

    void SetUp() override {
        ProgramWorld::SetUp();
        if (HasFatalFailure()) return;
        world_->LoadScene(bb::SceneNames::SCENE_MODE_SELECT);
        ASSERT_TRUE(TickUntil([] { return eng::FindObjectOfType<bb::ModeSelectController>() != nullptr; }, kSceneFrames));
        ASSERT_TRUE(TickUntil([] { return !bb::SceneLoading::Instance()->bg->activeInHierarchy(); }, kSceneFrames))
            << "the loading overlay stays over mode select";
    }

    void Ticks(int n) { TickUntil([] { return false; }, n); }

    // A finger drags the row of cells leftwards until `cell` is in the middle of its window.
    void DragIntoView(CharacterSelect& panel, eng::GameObject* cell) {
        eng::GameObject* window = panel.scrollRect->gameObject();
        for (int tries = 0; tries < 8; ++tries) {
            const float gap = CentreOf(cell).x - CentreOf(window).x;
            if (gap < 40.f) return;
            glm::vec2 at = CentreOf(window);
            eng::Input::InjectPointer(true, at);
            world_->Tick();
            for (int step = 0; step < 10; ++step) {
                at.x -= gap / 10.f;
                eng::Input::InjectPointerMove(at);
                world_->Tick();
            }
            eng::Input::InjectPointer(false, at);
            Ticks(30);  // the row settles
        }
    }

    void Shot(const std::string& name) {
        if (shots_.empty()) return;
        const fs::path file = shots_ / (name + ".png");
        EXPECT_TRUE(world_->GetSystem<eng::RenderSystem>().SaveScreenshot(file)) << file;
    }

    static CharacterSelectCell* CellOf(CharacterSelect& panel, const std::string& model) {
        for (CharacterSelectCell* c : panel.Cells())
            if (c->characterModel == model) return c;
        return nullptr;
    }

    // Taps the cell, waits for its preview, then takes it: USE, or the ad button while locked.
    void Choose(CharacterSelect& panel, const Choice& c) {
        CharacterSelectCell* cell = nullptr;
        ASSERT_TRUE(TickUntil([&] { return (cell = CellOf(panel, c.model)) != nullptr; }, kSceneFrames)) << c.model;
        Ticks(70);  // the row's slide to its start is over
        DragIntoView(panel, cell->gameObject());
        Click(cell->gameObject());
        ASSERT_TRUE(TickUntil([&] { return panel.Preview() && panel.selectedCell.get() == cell; }, 30))
            << "no preview of " << c.model;
        ASSERT_EQ(cell->isLock, c.locked) << c.model;
        ASSERT_EQ(IsShown(panel.gButtonUnlockAds), c.locked) << c.model;
        ASSERT_EQ(IsShown(panel.gButtonUse), !c.locked) << c.model;
        Shot(std::string("select-") + c.shot + "-offer");
        Click(c.locked ? panel.gButtonUnlockAds.get() : panel.gButtonUse.get());
        ASSERT_TRUE(TickUntil([&] { return cell->isInUse; }, 120)) << c.model << " was not put in use";
        EXPECT_FALSE(cell->isLock);
        EXPECT_FALSE(IsShown(panel.gButtonUse)) << "USE stays on the model in use";
        EXPECT_FALSE(IsShown(panel.gButtonUnlockAds));
        Ticks(30);
        Shot(std::string("select-") + c.shot);
    }

    fs::path shots_;
};

TEST_F(DressedSong, ModelsChosenInThePanelsPlayTheNextSong) {
    auto* screen = eng::FindObjectOfType<bb::ModeSelectController>();
    ASSERT_TRUE(screen->gCharacterButton && IsShown(screen->gCharacterButton));
    Click(screen->gCharacterButton.get());
    SelectPanels& panels = *screen->selectPanels;
    ASSERT_EQ(panels.openKind, SelectPanels::kSinger);
    for (const Choice& c : kChoices) {
        SCOPED_TRACE(c.model);
        if (c.kind != SelectPanels::kSinger) Click(eng::GameObject::Find(c.tab));
        ASSERT_EQ(panels.openKind, c.kind);
        CharacterSelect& panel = *panels.panels[static_cast<std::size_t>(c.kind)];
        ASSERT_TRUE(panel.gameObject()->activeInHierarchy());
        ASSERT_NO_FATAL_FAILURE(Choose(panel, c));
    }
    Click(eng::GameObject::Find("BtnBack"));
    ASSERT_FALSE(panels.IsOpen());
    EXPECT_EQ(eng::Prefs::GetString("InUseCharacter"), "pl-kiet");
    EXPECT_EQ(eng::Prefs::GetString("PT-InUseCharacter"), "pt-se-se");
    EXPECT_EQ(eng::Prefs::GetString("OP-InUseCharacter"), "op-dua-leo");
    EXPECT_EQ(eng::Prefs::GetString("NOTE-InUseCharacter"), "candy-note");
    EXPECT_EQ(eng::Prefs::GetString("MAP-InUseCharacter"), "static-channel-nine");

    // Free play: the song's row offers its second side from the start, and its ad starts it.
    Click(eng::GameObject::Find("BtnFreePlay"));
    bb::SongUI* row = nullptr;
    ASSERT_TRUE(TickUntil(
        [&] {
            for (bb::SongUI* r : eng::FindObjectsOfType<bb::SongUI>())
                if (r->songID == kSong && r->gameObject()->activeInHierarchy()) row = r;
            return row && !bb::SceneLoading::Instance()->bg->activeInHierarchy();
        },
        kSceneFrames))
        << "free play shows no row of " << kSong;
    ASSERT_TRUE(row->swapCharacterSelect);
    bb::SwapCharacterSelect& sides = *row->swapCharacterSelect;
    EXPECT_FALSE(IsShown(sides.gLockChar2)) << "the first week's first song has its second side open";
    ASSERT_TRUE(sides.char1Image && sides.char2Image);
    // Behind the row's lock for now, the faces are there for when it opens.
    EXPECT_TRUE(sides.char1Image->sprite() && sides.char1Image->gameObject()->activeSelf());
    EXPECT_TRUE(sides.char2Image->sprite() && sides.char2Image->gameObject()->activeSelf());
    EXPECT_NE(sides.char1Image->sprite(), sides.char2Image->sprite()) << "the singer's face and the opponent's";
    Ticks(30);
    Shot("freeplay-rows");
    ASSERT_TRUE(IsShown(row->unlockButton));
    Click(row->unlockButton.get());

    ASSERT_TRUE(TickUntil([] { return GameController::THIS && GameController::THIS->IsMusicStarted(); },
                          kSceneFrames * 3))
        << "the song never started";
    GameController& battle = *GameController::THIS;
    ASSERT_EQ(battle.songID, kSong);
    bb::MapData& stage = *battle.mapData;
    EXPECT_EQ(stage.path, "maps/static-channel-nine");
    ASSERT_TRUE(stage.myPlayer && stage.partnerPlayer && stage.opPlayer);
    EXPECT_EQ(stage.myPlayer->characterId, "pl-kiet");
    EXPECT_EQ(stage.partnerPlayer->characterId, "pt-se-se");
    EXPECT_EQ(stage.opPlayer->characterId, "op-dua-leo");
    auto skin = bb::NoteSkinData::Load("notes/candy-note");
    ASSERT_TRUE(skin);
    EXPECT_EQ(battle.boxSquareTemplate, skin->shortNote);
    // The stage and the opponent are for one song; the rest stays chosen.
    EXPECT_FALSE(eng::Prefs::HasKey("MAP-InUseCharacter"));
    EXPECT_FALSE(eng::Prefs::HasKey("OP-InUseCharacter"));
    EXPECT_EQ(eng::Prefs::GetString("InUseCharacter"), "pl-kiet");
    EXPECT_EQ(eng::Prefs::GetString("NOTE-InUseCharacter"), "candy-note");

    bb::GameUI& ui = *battle.gameUI;
    Bot bot(battle);
    int frame = 0;
    const bool ended = TickUntil(
        [&] { return IsShown(ui.gGameResult) || IsShown(ui.gGameOver) || IsShown(ui.gReplayScreen); }, kSongFrames,
        [&] {
            bot.BeforeFrame();
            if (++frame == 60 * 12) Shot("dressed-song");
        });
    bot.LiftAll();
    ASSERT_TRUE(ended) << "the song did not end (music at " << battle.musicController->GetCurrentTimePlay() << " s)";
    ASSERT_TRUE(IsShown(ui.gGameResult)) << "the song ended in a loss panel";
    EXPECT_EQ(battle.missCount, 0);
    EXPECT_GT(bot.presses, 0);
}

}  // namespace
