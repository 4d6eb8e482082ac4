// The program's first story week played through in-process: the first scene the app opens (the
// home screen, whose first tap enters the tutorial song, a week of its own), a bot that plays it like a player, then the result panel's
// Next and the week-clear panel. With BEATBOUT_TEST_WINDOW set it draws into a real window, as
// fast as it can, and saves the week-clear panel to /tmp/week-clear.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/render/camera/Camera.h"
#include "app/StoryBot.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/tutorial/TutorialController.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/battle/panels/VOXWeekClear.h"
#include "game/music/playback/MusicController.h"
#include "game/screens/dialog/Dialog.h"
#include "game/screens/home/HomeController.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneNames.h"
#include "game/state/common/StringUtils.h"
#include "support/ProgramWorld.h"


namespace {

using bb::GameController;
using bb::test::Bot;
using bb::test::IsShown;

constexpr const char* kWindowVariable = "BEATBOUT_TEST_WINDOW";
constexpr const char* kWeekClearShot = "/tmp/week-clear.png";

// Frame limits of the waits, each far beyond what the step needs.
constexpr int kSceneFrames = 600;     // the scene comes up and the song is under way
constexpr int kSongFrames = 60 * 240;  // a song of about a minute, its pauses and its end
constexpr int kPanelFrames = 60 * 30;  // a panel's text routine

// The process's peak resident memory so far in KiB; 0 when the system does not tell.
long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Starts the peak over from the memory in use now (Linux: "5" to clear_refs), so the figures
// are this test's songs and not what ran before it in the same process.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The program's set-up, in-process: the built content, an in-memory store, a private data
// folder, the test advertisements watched to the end, the headless drawing (or a window), the
// virtual audio clock, then the first scene.
class StoryWeek : public bb::test::ProgramWorld {
protected:
    StoryWeek() { watched_ = std::getenv(kWindowVariable) != nullptr; }

    void SetUp() override {
        ProgramWorld::SetUp();
        if (HasFatalFailure()) return;
        world_->LoadScene(app::kFirstScene);
        // The first run's home screen: its tap goes straight into the first story song.
        auto home = [] { return eng::FindObjectOfType<bb::HomeController>(); };
        ASSERT_TRUE(TickUntil([&] { return home() && home()->isPreloadDone; }, kSceneFrames))
            << "the home screen never finished its preload";
        ASSERT_TRUE(TickUntil([] { return !bb::SceneLoading::Instance()->bg->activeInHierarchy(); }, kSceneFrames))
            << "the loading overlay stays over the home screen";
        ASSERT_EQ(home()->nextScene, bb::SceneNames::SCENE_GAME);
        Click(home()->btnEnter->gameObject());
    }

    void TearDown() override {
        ProgramWorld::TearDown();
        if (window_) SDL_DestroyWindow(window_);
        if (watched_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void ChooseDrawing(eng::RenderSystem& render) override {
        if (!watched_) {
            // As the program headless: a software picture per frame only when one is wanted;
            // the frame is still built and submitted every frame.
            ProgramWorld::ChooseDrawing(render);
            return;
        }
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("Beat Bout", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        auto backend = eng::SdlRenderBackend::ForWindow(window_);
        ASSERT_NE(backend, nullptr) << "no renderer for the window";
        backend->SetKeepFrames(true);  // for the picture of the week-clear panel
        render.SetBackend(std::move(backend));
    }

    void Step() override {
        if (watched_) {
            // Keeps the window alive; the player's own input stays out of the bot's game.
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
        }
        world_->Tick();
    }

    // Plays the battle in play to its end with the bot; it must end in the result panel with
    // every note of the player hit. Its score goes to `score`.
    void PlayToResult(int& score) {
        GameController& battle = *GameController::THIS;
        ASSERT_TRUE(TickUntil([&] { return battle.IsMusicStarted(); }, kSceneFrames)) << "the music never started";
        bb::GameUI& ui = *battle.gameUI;
        Bot bot(battle);
        const bool ended =
            TickUntil([&] { return IsShown(ui.gGameResult) || IsShown(ui.gGameOver) || IsShown(ui.gReplayScreen); },
                      kSongFrames, [&] { bot.BeforeFrame(); });
        bot.LiftAll();
        ASSERT_TRUE(ended) << battle.songID << " did not end within " << kSongFrames << " frames (music at "
                           << battle.musicController->GetCurrentTimePlay() << " s, state "
                           << static_cast<int>(battle.gameState) << ")";
        ASSERT_TRUE(IsShown(ui.gGameResult)) << battle.songID << " ended in a loss panel";
        EXPECT_EQ(battle.missCount, 0) << battle.songID;
        EXPECT_GT(battle.score, 0) << battle.songID;
        score = battle.score;
    }

    // Waits for the result text, then clicks Next.
    void NextFromResult() {
        bb::GameUI& ui = *GameController::THIS->gameUI;
        auto* result = ui.gGameResult->GetComponent<bb::VOXGameResult>();
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(TickUntil([&] { return result->isShown; }, kPanelFrames)) << "the result text never completed";
        ASSERT_TRUE(IsShown(result->btnNext)) << "the result panel offers no Next";
        Click(result->btnNext.get());
    }

    // Ticks until the battle of the next scene has taken over from `old`.
    bool WaitForNextBattle(const eng::Ref<GameController>& old) {
        return TickUntil([&old] { return GameController::THIS && !old; }, kSceneFrames * 5);
    }

    bool watched_ = false;

private:
    SDL_Window* window_ = nullptr;
};

TEST_F(StoryWeek, TutorialWeekPlaysThroughToTheWeekClearPanel) {
    // The first scene: the battle on the first story song, the tutorial, alone in week 0.
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && bb::LevelController::ins; }, kSceneFrames))
        << "the first scene brought up no battle";
    GameController& battle = *GameController::THIS;
    bb::LevelController& level = *bb::LevelController::ins;
    ASSERT_EQ(level.gameMode, bb::GameMode::StoryMode);
    const bb::SongPtr song = level.GetCurrentSong();
    ASSERT_NE(song, nullptr) << "no song in play";
    ASSERT_EQ(song->id, bb::Song::TutorialId);
    ASSERT_EQ(song->week, 0);
    ASSERT_TRUE(level.IsClearWeek()) << "the tutorial song should end its week";
    ASSERT_TRUE(TickUntil([&] { return battle.IsMusicStarted(); }, kSceneFrames)) << "the music never started";
    ASSERT_NE(battle.GetComponent<bb::TutorialController>(), nullptr) << "the tutorial song runs without its lessons";

    bb::GameUI& ui = *battle.gameUI;
    Bot bot(battle);
    const bool resultShown =
        TickUntil([&] { return IsShown(ui.gGameResult) || IsShown(ui.gGameOver) || IsShown(ui.gReplayScreen); },
                  kSongFrames, [&] { bot.BeforeFrame(); });
    bot.LiftAll();
    ASSERT_TRUE(resultShown) << "the song did not end within " << kSongFrames << " frames (music at "
                             << battle.musicController->GetCurrentTimePlay() << " s, " << bot.presses
                             << " presses, state " << static_cast<int>(battle.gameState) << ")";

    // Completed, not lost: the result panel, no loss panel, and every note of the player hit.
    ASSERT_TRUE(IsShown(ui.gGameResult)) << "the song ended in a loss panel";
    EXPECT_FALSE(IsShown(ui.gGameOver));
    EXPECT_EQ(battle.gameState, bb::GameState::PRE_GAME_OVER);
    EXPECT_GT(battle.score, 0);
    EXPECT_GT(bot.presses, 0);
    EXPECT_EQ(battle.missCount, 0);
    EXPECT_EQ(battle.badCount, 0);
    // The lesson's hold came with its dialogue box, which the bot's taps closed.
    EXPECT_GT(bot.holdsPlayed, 0);
    EXPECT_TRUE(battle.GetComponent<bb::TutorialController>()->isLongNoteHintShown());
    EXPECT_GT(bot.dialogueTaps, 0);
    EXPECT_FALSE(battle.GetComponent<bb::TutorialController>()->isWrongTapHintShown())
        << "a press of the bot was taken for a wrong tap";
    const int songScore = battle.score;

    auto* result = ui.gGameResult->GetComponent<bb::VOXGameResult>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(TickUntil([&] { return result->isShown; }, kPanelFrames)) << "the result text never completed";
    ASSERT_TRUE(IsShown(result->btnNext)) << "the result panel offers no Next";
    Click(result->btnNext.get());

    ASSERT_TRUE(TickUntil([&] { return IsShown(ui.gWeekClear); }, kPanelFrames))
        << "Next did not open the week-clear panel";
    EXPECT_FALSE(IsShown(ui.gGameResult));
    EXPECT_EQ(level.weekScore, songScore) << "the week's score is not the score of its one song";
    auto* week = ui.gWeekClear->GetComponent<bb::VOXWeekClear>();
    ASSERT_NE(week, nullptr);
    ASSERT_TRUE(TickUntil([&] { return week->isShown; }, kPanelFrames)) << "the week-clear text never completed";
    ASSERT_TRUE(week->txtResult);
    EXPECT_NE(week->txtResult->text().find("Score:" + bb::StringUtils::getNumberDot(songScore)), std::string::npos)
        << week->txtResult->text();
    // This week opens the next one: its singer and songs are announced.
    const std::vector<bb::SongPtr> nextWeek = level.GetWeekSong(song->week + 1);
    ASSERT_FALSE(nextWeek.empty()) << "the catalogue has no week after the tutorial";
    EXPECT_TRUE(IsShown(week->gUnlockWeek));
    ASSERT_TRUE(week->txtResult2);
    EXPECT_NE(week->txtResult2->text().find(nextWeek.front()->songName), std::string::npos)
        << week->txtResult2->text();
    // Still on the panel: nothing went on by itself.
    EXPECT_TRUE(IsShown(ui.gWeekClear));
    EXPECT_EQ(level.GetCurrentSong(), song);

    if (watched_) {
        Tick();  // a frame drawn with the finished text
        EXPECT_TRUE(Render().SaveScreenshot(kWeekClearShot)) << "no picture of the week-clear panel";
    }
}

// Week 1 follows the tutorial's week clear: its three songs in turn, each result's Next taking
// the player on, and the week's own clear panel at the end with the score of all three.
TEST_F(StoryWeek, TheFirstWeekOfSongsPlaysThroughToItsWeekClearPanel) {
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && bb::LevelController::ins; }, kSceneFrames));
    int tutorial = 0;
    PlayToResult(tutorial);
    if (HasFatalFailure()) return;
    NextFromResult();
    if (HasFatalFailure()) return;
    eng::Ref<GameController> old = GameController::THIS;
    bb::GameUI* ui = old->gameUI.get();
    ASSERT_TRUE(TickUntil([&] { return IsShown(ui->gWeekClear); }, kPanelFrames));
    eng::Transform* next = ui->gWeekClear->transform().Find("Box/BtnContinue");
    ASSERT_NE(next, nullptr) << "the week-clear panel has no Continue";
    Click(next->gameObject());
    ASSERT_TRUE(WaitForNextBattle(old)) << "Continue did not start the next week";

    bb::LevelController& level = *bb::LevelController::ins;
    const std::vector<bb::SongPtr> songs = level.GetWeekSong(1);
    ASSERT_EQ(songs.size(), 3u) << "week 1 of the catalogue";
    int weekScore = 0;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        ASSERT_EQ(GameController::THIS->songID, songs[i]->id) << "song " << i << " of the week";
        int score = 0;
        PlayToResult(score);
        if (HasFatalFailure()) return;
        weekScore += score;
        old = GameController::THIS;
        NextFromResult();
        if (HasFatalFailure()) return;
        if (i + 1 < songs.size()) {
            ASSERT_TRUE(WaitForNextBattle(old)) << "Next did not start song " << i + 1;
        }
    }
    ui = GameController::THIS->gameUI.get();
    ASSERT_TRUE(TickUntil([&] { return IsShown(ui->gWeekClear); }, kPanelFrames))
        << "the last song of the week did not end in the week-clear panel";
    EXPECT_EQ(level.weekScore, weekScore) << "the week's score holds each of its songs once";
    auto* week = ui->gWeekClear->GetComponent<bb::VOXWeekClear>();
    ASSERT_NE(week, nullptr);
    ASSERT_TRUE(TickUntil([&] { return week->isShown; }, kPanelFrames));
    EXPECT_NE(week->txtResult->text().find("Score:" + bb::StringUtils::getNumberDot(weekScore)), std::string::npos)
        << week->txtResult->text();
}

// The tutorial and week 1 in one run: each finished battle's stage, characters and music go
// with its scene, so the last song of the week peaks at hardly more memory than the first. (The
// first is the measure, not the tutorial: a week song holds two decoded tracks, the tutorial one.)
TEST_F(StoryWeek, FourSongsInOneRunPeakAtHardlyMoreMemoryThanOne) {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps freed memory in quarantine: the peaks measure that, not the game.
    GTEST_SKIP() << "peak memory is not the game's under the address sanitizer";
#endif
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && bb::LevelController::ins; }, kSceneFrames));
    ResetPeakResident();
    int score = 0;
    PlayToResult(score);
    if (HasFatalFailure()) return;
    std::vector<long> peaks{PeakResidentKiB()};
    if (peaks.front() == 0) GTEST_SKIP() << "no peak memory figure on this system";
    NextFromResult();
    if (HasFatalFailure()) return;
    eng::Ref<GameController> old = GameController::THIS;
    bb::GameUI* ui = old->gameUI.get();
    ASSERT_TRUE(TickUntil([&] { return IsShown(ui->gWeekClear); }, kPanelFrames));
    eng::Transform* next = ui->gWeekClear->transform().Find("Box/BtnContinue");
    ASSERT_NE(next, nullptr);
    Click(next->gameObject());
    ASSERT_TRUE(WaitForNextBattle(old));

    const std::size_t weekSongs = bb::LevelController::ins->GetWeekSong(1).size();
    ASSERT_EQ(weekSongs, 3u);
    for (std::size_t i = 0; i < weekSongs; ++i) {
        PlayToResult(score);
        if (HasFatalFailure()) return;
        peaks.push_back(PeakResidentKiB());
        old = GameController::THIS;
        NextFromResult();
        if (HasFatalFailure()) return;
        if (i + 1 < weekSongs) {
            ASSERT_TRUE(WaitForNextBattle(old));
        }
    }
    std::string figures;
    for (long kib : peaks) figures += std::to_string(kib / 1024) + " MiB ";
    RecordProperty("peak_after_each_song", figures);
    EXPECT_LE(static_cast<double>(peaks.back()), 1.2 * static_cast<double>(peaks[1]))
        << "peak memory after each song: " << figures;
}

}  // namespace
