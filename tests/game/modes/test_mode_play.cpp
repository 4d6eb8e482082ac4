// The modes played whole through the program's own scenes, on the built content: from the
// duel's song list to its result panel with two keyboard players, and an upward song from the
// free-play list to its result. With BEATBOUT_MODE_SHOTS naming a folder the frames are drawn
// by the software renderer and a picture of each mode in play is saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "game/battle/hud/GameUI.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/modes/ModeBot.h"
#include "game/modes/duel/TwoDuelerGameController.h"
#include "game/modes/duel/TwoDuelerGameResult.h"
#include "game/modes/upward/DTUGameController.h"
#include "game/music/playback/MusicController.h"
#include "game/progression/MatchRecorder.h"
#include "game/screens/freeplay/TabHeader.h"
#include "game/screens/home/HomeController.h"
#include "game/screens/songs/SelectGameNoteDirection.h"
#include "game/screens/songs/SongUI.h"
#include "game/screens/songs/TwoDuelerSongUI.h"
#include "game/screens/songs/TwoDuelerSongUIDetail.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneNames.h"
#include "game/modes/ModePlayWorld.h"
#include "support/ProgramWorld.h"

namespace fs = std::filesystem;

namespace bb::test {
namespace {

constexpr int kSceneFrames = 600;
constexpr int kSongFrames = 60 * 240;
constexpr int kPanelFrames = 60 * 30;

bool IsShown(const eng::Ref<eng::GameObject>& object) { return object && object->activeInHierarchy(); }

class ModePlay : public PhoneAtHome {
protected:
    // The song list of `scene`, open; the row of `id` when the list shows it, else its first
    // shown row of a song other than the tutorial.
    SongUI* OpenListAt(const std::string& scene, const std::string& id) {
        eng::SceneManager::LoadScene(scene);
        auto rows = [] { return eng::FindObjectsOfType<SongUI>(); };
        if (!TickUntil([&] { return ActiveScene() == scene && !rows().empty(); }, kSceneFrames)) return nullptr;
        world_->RunFrames(5);
        SongUI* fallback = nullptr;
        for (SongUI* row : rows()) {
            if (!row->gameObject()->activeInHierarchy() || !row->song) continue;
            if (row->songID == id) return row;
            if (!fallback && row->songID != Song::TutorialId) fallback = row;
        }
        return fallback;
    }

    bool WaitForMusic() {
        return TickUntil([] { return GameController::THIS && GameController::THIS->IsMusicStarted(); }, kSceneFrames * 3);
    }

    // Once, when pictures are wanted and `now` holds: the frame just drawn, as `name`.
    void ShotWhen(bool now, const char* name) {
        if (shotDir_.empty() || shotTaken_.count(name) || !now) return;
        shotTaken_.insert(name);
        EXPECT_TRUE(world_->GetSystem<eng::RenderSystem>().SaveScreenshot(fs::path(shotDir_) / name));
    }
    // Notes of a half shown between the split line (or the upward lane anchors) and its line.
    static int NotesOnScreen(GameController& battle, bool upper, float from, float to) {
        int n = 0;
        battle.ForEachNoteObjectInUse([&](eng::GameObject* o) {
            const BoxBase* box = o->GetComponent<BoxBase>();
            const float y = box ? battle.BoxWorldY(box) : 0.f;
            if (box && box->isNoteDownToUp == upper && !box->isTouched && y > from && y < to) ++n;
        });
        return n;
    }

    std::set<std::string> shotTaken_;
};

// The song swaps its chart's sides (a data-swap song): each player's totals must still be its
// own side's, whichever character Player 1 picked, or a perfect duel would not end even.
class DuelPlay : public ModePlay, public ::testing::WithParamInterface<bool> {};

TEST_P(DuelPlay, TwoKeyboardPlayersPlayADuelToADrawWhenBothHitEveryNote) {
    const bool player1SingsTheOpponent = GetParam();
    const std::string wanted = "noi-com-go-nhip";
    LevelController* level = LevelController::ins.get();
    ASSERT_TRUE(level);
    for (const SongPtr& song : level->listSong) GameStatic::setSongStatus(GameStatic::MakeKeyForTwoDuelerMode(song->id), 1);
    SongUI* row = OpenListAt(SceneNames::SCENE_LEVEL_SELECT_TWO_DUELER, wanted);
    ASSERT_TRUE(row) << "the duel's list shows no song";
    ASSERT_TRUE(dynamic_cast<TwoDuelerSongUI*>(row));
    const std::string songId = row->songID;
    Click(row->unlockGroup->transform().Find("Play")->gameObject());
    TwoDuelerSongUIDetail* detail = TwoDuelerSongUIDetail::ins.get();
    ASSERT_TRUE(detail && detail->container->activeSelf()) << "the row opens the side picker";
    if (player1SingsTheOpponent) Click(detail->container->transform().Find("Box/Character2")->gameObject());
    ASSERT_EQ(LevelController::ins->isSelectPlayer1, !player1SingsTheOpponent);
    Click(detail->container->transform().Find("Box/Play")->gameObject());
    ASSERT_TRUE(TickUntil([] { return ActiveScene() == SceneNames::SCENE_GAME_TWO_DUELER; }, kSceneFrames * 3));
    ASSERT_TRUE(WaitForMusic()) << "the duel never started its music";

    auto* duel = dynamic_cast<TwoDuelerGameController*>(GameController::THIS.get());
    ASSERT_TRUE(duel) << "the duel scene runs the duel's controller";
    ASSERT_EQ(duel->songID, songId);
    ASSERT_TRUE(duel->match);
    EXPECT_FLOAT_EQ(duel->match->GetFirstPlayerHealth(), 0.5f) << "before the first note";
    ModeBot below(*duel, false, false), above(*duel, true, true);
    TwoDuelerGameResult* panel = duel->twoDuelerGameResult.get();
    ASSERT_TRUE(panel);
    const bool ended = TickUntil([&] { return panel->gameObject()->activeInHierarchy(); }, kSongFrames, [&] {
        ShotWhen(NotesOnScreen(*duel, false, -4.2f, 0.f) >= 1 && NotesOnScreen(*duel, true, 0.f, 4.2f) >= 1,
                 player1SingsTheOpponent ? "duel-in-play-swapped-seats.png" : "duel-in-play.png");
        below.BeforeFrame();
        above.BeforeFrame();
    });
    below.LiftAll();
    above.LiftAll();
    ASSERT_TRUE(ended) << "the duel did not end (music at " << duel->musicController->GetCurrentTimePlay() << " s)";
    EXPECT_GT(below.presses, 0);
    EXPECT_GT(above.presses, 0);
    EXPECT_GT(below.holds, 0) << "the song's holds are played to their tails";

    const ITwoDuelerPlayerStats& first = duel->match->FirstPlayer();
    const ITwoDuelerPlayerStats& second = duel->match->SecondPlayer();
    for (const ITwoDuelerPlayerStats* player : {&first, &second}) {
        SCOPED_TRACE(player->Name() + ": " + player->ToString());
        EXPECT_GT(player->TotalNotes(), 0);
        EXPECT_EQ(player->Misses(), 0);
        EXPECT_EQ(player->Hits(), player->TotalNotes()) << "every unit of its own side";
        EXPECT_EQ(player->Perfect(), player->NoteCount());
        EXPECT_FLOAT_EQ(player->Accuracy(), 100.f);
    }
    // The first player is the player character's, whoever sits where.
    EXPECT_EQ(first.Name(), player1SingsTheOpponent ? "Player 2" : "Player 1");
    EXPECT_EQ(first.Tag(), player1SingsTheOpponent ? "P2" : "P1");
    EXPECT_EQ(duel->match->Result(), GamePlayResult::Draw);
    EXPECT_FLOAT_EQ(duel->match->GetFirstPlayerHealth(), 0.5f);
    ASSERT_TRUE(TickUntil([&] { return panel->isRevealed; }, kPanelFrames));
    world_->Tick();
    ShotWhen(true, "duel-result.png");
    EXPECT_EQ(panel->gameResult->text(), "Draw");
    EXPECT_TRUE(IsShown(panel->btnReplay)) << "the song is unlocked for the duel";

    // Back to the duel's songs; the next song from another list is no duel.
    Click(panel->btnHome.get());
    ASSERT_TRUE(TickUntil([] { return ActiveScene() == SceneNames::SCENE_LEVEL_SELECT_TWO_DUELER; }, kSceneFrames));
    EXPECT_FALSE(LevelController::ins->isModeTwoDueler);
}

INSTANTIATE_TEST_SUITE_P(Seats, DuelPlay, ::testing::Values(false, true), [](const auto& tp) {
    return std::string(tp.param ? "Player1SingsTheOpponent" : "Player1SingsThePlayer");
});

TEST_F(ModePlay, AnUpwardSongPlaysFromItsRowToTheResultPanel) {
    LevelController* level = LevelController::ins.get();
    ASSERT_TRUE(level);
    for (const SongPtr& song : level->listSong) {
        GameStatic::setSongStatus(song->id, 1);
        song->UnlockNoteUp();
    }
    SongUI* row = OpenListAt(SceneNames::SCENE_LEVEL_SELECT, "banh-xeo-boogie");
    ASSERT_TRUE(row) << "the free-play list shows no song";
    auto* direction = row->GetComponentInChildren<SelectGameNoteDirection>(true);
    ASSERT_TRUE(direction && direction->tabNoteUp) << "the row has no note-direction choice";
    Click(direction->tabNoteUp->gameObject());
    ASSERT_EQ(direction->noteDirection, NoteDirection::DOWN_TO_UP);
    Click(row->unlockGroup->transform().Find("Play")->gameObject());
    ASSERT_TRUE(TickUntil([] { return ActiveScene() == SceneNames::SCENE_GAME_NOTE_UP; }, kSceneFrames * 3));
    ASSERT_TRUE(WaitForMusic());
    auto* upward = dynamic_cast<DTUGameController*>(GameController::THIS.get());
    ASSERT_TRUE(upward) << "the upward scene runs the upward controller";

    ModeBot bot(*upward, true, false);
    GameUI& ui = *upward->gameUI;
    const bool ended = TickUntil([&] { return IsShown(ui.gGameResult) || IsShown(ui.gGameOver); }, kSongFrames, [&] {
        ShotWhen(NotesOnScreen(*upward, true, -3.f, 3.8f) >= 2, "upward-in-play.png");
        bot.BeforeFrame();
    });
    bot.LiftAll();
    ASSERT_TRUE(ended) << "the song did not end (music at " << upward->musicController->GetCurrentTimePlay() << " s)";
    ASSERT_TRUE(IsShown(ui.gGameResult)) << "the upward song ended in a loss";
    EXPECT_GT(bot.presses, 0);
    EXPECT_EQ(upward->missCount, 0);
    EXPECT_EQ(upward->badCount, 0);
    EXPECT_GT(upward->score, 0);
    EXPECT_EQ(upward->matchRecorder->GameMode(), MatchGameMode::NodeUp);
}

}  // namespace
}  // namespace bb::test
