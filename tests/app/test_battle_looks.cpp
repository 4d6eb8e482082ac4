// What a new player sees around a song, through the program's battle scene on the built
// content: the lyric line against the HUD's panels, the loading screen and the boost offer of a
// replay, the count-down and the time bar. With $BEATBOUT_TEST_SHOTS set each step also leaves
// its picture there.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/hud/bars/MusicTimeBar.h"
#include "game/battle/panels/GameOverController.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/music/playback/MusicController.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/modes/textgame/TextAnimation.h"
#include "game/state/ui/SceneLoading.h"
#include "game/state/catalogue/Song.h"

namespace bb::test {
namespace {

constexpr const char* kLyricSong = "banh-xeo-boogie";  // its chart events carry lyric lines
constexpr int kSongFrames = 60 * 90;

class BattleLooks : public ProgramRun {
protected:
    static TextAnimation* Lyric() {
        for (TextAnimation* label : eng::FindObjectsOfType<TextAnimation>(true))
            if (label->gameObject()->name() == "InGameShowText") return label;
        return nullptr;
    }
    static bool LyricShown() {
        TextAnimation* label = Lyric();
        const eng::Text* text = label ? label->GetComponent<eng::Text>() : nullptr;
        return label && label->gameObject()->activeInHierarchy() && text && !text->text().empty();
    }

    // Indices in the last frame of the commands drawn by objects of that name.
    std::vector<std::size_t> DrawsOf(const std::string& label) {
        std::vector<std::size_t> out;
        const auto& commands = Render().lastFrame().commands();
        for (std::size_t i = 0; i < commands.size(); ++i)
            if (commands[i].label == label) out.push_back(i);
        return out;
    }

    // The panel's backdrop is drawn after every glyph of the lyric line.
    void ExpectLyricUnder(const std::string& panelBackdrop) {
        const std::vector<std::size_t> lyric = DrawsOf("InGameShowText");
        const std::vector<std::size_t> panel = DrawsOf(panelBackdrop);
        ASSERT_FALSE(panel.empty()) << panelBackdrop << " is not drawn";
        // The panel's own draw is its last one of that name (a stage may draw a piece of the
        // same name in the world, first).
        if (!lyric.empty()) {
            EXPECT_LT(lyric.back(), panel.back()) << "the lyric line is drawn over " << panelBackdrop;
        }
    }

    GameUI& Ui() { return *GameController::THIS->gameUI; }
};

TEST_F(BattleLooks, GameOverDuringALyricLineThenTheReplaysLoadingAndBoostOffer) {
    ASSERT_TRUE(StartSong(GameMode::StoryMode, kLyricSong));
    // Nobody plays: the health runs out in the first section the player sings, under its line.
    ASSERT_TRUE(TickUntil([] { return LyricShown(); }, kSongFrames)) << "no lyric line came";
    ASSERT_TRUE(TickUntil([&] { return Shown(Ui().gReplayScreen) || Shown(Ui().gGameOver); }, kSongFrames));
    if (Shown(Ui().gReplayScreen)) {
        eng::Transform* close = Ui().gReplayScreen->transform().Find("Box/BtnClose");
        ASSERT_NE(close, nullptr);
        Click(close->gameObject());
    }
    ASSERT_TRUE(TickUntil([&] { return Shown(Ui().gGameOver); }, kSceneFrames));
    Tick(30);
    Shot("gameover-lyric");
    ExpectLyricUnder("GameOver");

    GameOverController* over = Ui().gameOverController.get();
    ASSERT_NE(over, nullptr);
    Click(over->btnReplay.get());
    SceneLoading* loading = SceneLoading::Instance();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(TickUntil([&] { return Shown(loading->bg); }, kSceneFrames)) << "no loading screen";
    Tick(20);
    Shot("loading");
    // It names what loads (a story replay starts the song's week over), and shows no empty frame.
    const SongPtr next = LevelController::ins->GetCurrentSong();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(loading->txtTitle && loading->txtDetail);
    EXPECT_EQ(loading->txtTitle->text(), next->songName);
    EXPECT_EQ(loading->txtDetail->text(), next->singer);
    ASSERT_TRUE(loading->loadingImage);
    if (loading->loadingImage->gameObject()->activeInHierarchy()) {
        EXPECT_NE(loading->loadingImage->sprite(), nullptr) << "an empty picture frame";
    }

    ASSERT_TRUE(TickUntil([&] { return over && Shown(over->gBoostOffer) && !Shown(loading->bg); }, kSceneFrames))
        << "no boost offer";
    Tick(10);
    Shot("boost-offer");
    // One panel: the offer's own title, the game-over lines out of its way, the boost's button
    // with its name on it.
    for (const auto& line : over->listGameOverObject) EXPECT_FALSE(Shown(line)) << line->name() << " under the offer";
    eng::Transform* title = over->gBoostOffer->transform().Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(Shown(eng::Ref<eng::GameObject>(title->gameObject())));
    const char* names[] = {GameOverController::kItemBoostUseAuto, GameOverController::kItemGhostTappingBoostUseAuto};
    int offered = 0;
    for (const char* name : names) {
        eng::Transform* holder = over->transform().Find(name);
        if (!holder || !holder->gameObject()->activeInHierarchy()) continue;
        ++offered;
        eng::Transform* label = holder->Find("BoostItem/Title");
        ASSERT_NE(label, nullptr) << name;
        const auto* text = label->gameObject()->GetComponent<eng::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(label->gameObject()->activeInHierarchy());
        EXPECT_FALSE(text->text().empty()) << name << " shows no label";
    }
    EXPECT_EQ(offered, 1);
}

TEST_F(BattleLooks, ALyricLineLeavesWhenItsSectionEnds) {
    GameController::notDie = true;
    ASSERT_TRUE(StartSong(GameMode::StoryMode, kLyricSong));
    GameController& battle = *GameController::THIS;
    ASSERT_TRUE(TickUntil([] { return LyricShown(); }, kSongFrames)) << "no lyric line came";
    const float shownAt = battle.musicController->GetCurrentTimePlay();
    // A section is sixteen beats of the song's tempo.
    const float section = 16.f * 60.f / static_cast<float>(battle.musicController->levelData->bpm);
    ASSERT_TRUE(TickUntil([] { return !LyricShown(); }, kSongFrames));
    const float goneAt = battle.musicController->GetCurrentTimePlay();
    EXPECT_NEAR(goneAt - shownAt, section, 0.2f);
    EXPECT_TRUE(battle.IsMusicStarted()) << "the line stayed to the end of the song";
}

TEST_F(BattleLooks, ResultPanelAfterASongWithLyrics) {
    GameController::notDie = true;
    ASSERT_TRUE(StartSong(GameMode::StoryMode, kLyricSong));
    ASSERT_TRUE(TickUntil([&] { return Shown(Ui().gGameResult); }, kSongFrames)) << "no result panel";
    Tick(240);
    Shot("result-lyric");
    EXPECT_FALSE(LyricShown()) << "the last line outlived its section";
    ExpectLyricUnder("GameResult");
}

// The pause panel's shade dims the lyric line with the rest of the stage.
TEST_F(BattleLooks, ThePausePanelDimsTheLyricLine) {
    ASSERT_TRUE(StartSong(GameMode::StoryMode, kLyricSong));
    GameController::notDie = true;
    ASSERT_TRUE(TickUntil([] { return LyricShown(); }, kSongFrames)) << "no lyric line came";
    PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(Shown(Ui().gPausePanel));
    Tick();
    Shot("pause-lyric");
    ExpectLyricUnder("Shade");
}

// From the count-down on, the time bar reads minutes and seconds, the whole song left before
// the music; the count-down's digits sit below the singers' faces. The first song's stage shows
// its HUD through the count-down.
TEST_F(BattleLooks, CountDownClearOfTheFacesAndTheTimeBarInOneFormat) {
    eng::GameObject* level = eng::GameObject::Create("LevelController");
    eng::DontDestroyOnLoad(level);
    level->AddComponent<LevelController>();
    Tick();
    LevelController::ins->gameMode = GameMode::StoryMode;
    LevelController::ins->UpdateListSong();
    LevelController::ins->StartGame(GameMode::StoryMode, Song::TutorialId);
    world_->LoadScene(LevelController::GetSceneGameName());
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && Shown(GameController::THIS->gameUI->listCountDown[3]); },
                          kSceneFrames));
    Tick(5);
    Shot("countdown");
    GameController& battle = *GameController::THIS;
    const std::regex clock("[0-9][0-9]:[0-9][0-9]");
    MusicTimeBar* bar = eng::FindObjectOfType<MusicTimeBar>();
    ASSERT_TRUE(bar && bar->txtTimeLeft);
    EXPECT_TRUE(std::regex_match(bar->txtTimeLeft->text(), clock)) << "\"" << bar->txtTimeLeft->text() << "\"";
    EXPECT_EQ(bar->txtTimeLeft->text(), "00:56") << "the song's whole length before the music";

    eng::Camera* camera = battle.mainCamera.get();
    ASSERT_NE(camera, nullptr);
    const float digitsTop = eng::RectTransform::Of(battle.gameUI->listCountDown[3].get())->GetScreenBounds().y +
                            eng::RectTransform::Of(battle.gameUI->listCountDown[3].get())->GetScreenBounds().height;
    int faces = 0;
    for (const eng::Ref<Character>& singer : {battle.mapData->myPlayer, battle.mapData->opPlayer}) {
        ASSERT_TRUE(singer);
        const auto* art = singer->gameObject()->GetComponentInChildren<eng::SpriteRenderer>();
        ASSERT_NE(art, nullptr);
        const eng::Bounds b = art->bounds();
        // The face: the upper part of the figure.
        const float faceBottomY = b.max().y - 0.45f * b.size().y;
        const float faceBottom = camera->WorldToScreenPoint({b.center.x, faceBottomY, 0.f}).y;
        EXPECT_LT(digitsTop, faceBottom) << singer->gameObject()->name() << "'s face is under the count-down";
        ++faces;
    }
    EXPECT_EQ(faces, 2);

    ASSERT_TRUE(TickUntil([&] { return battle.IsMusicStarted(); }, kSceneFrames));
    Tick(90);
    EXPECT_TRUE(std::regex_match(bar->txtTimeLeft->text(), clock)) << bar->txtTimeLeft->text();
}

}  // namespace
}  // namespace bb::test
