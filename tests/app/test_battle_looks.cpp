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
#include "game/battle/hud/HealthBar.h"
#include "game/battle/hud/MusicTimeBar.h"
#include "game/battle/panels/GameOverController.h"
#include "game/battle/stage/Character.h"
#include "game/battle/stage/MapData.h"
#include "game/modes/textgame/TextAnimation.h"
#include "game/state/SceneLoading.h"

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
        if (!lyric.empty()) {
            EXPECT_LT(lyric.back(), panel.front()) << "the lyric line is drawn over " << panelBackdrop;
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
    ASSERT_TRUE(TickUntil([&] { return over && Shown(over->gBoostOffer) && !Shown(loading->bg); }, kSceneFrames))
        << "no boost offer";
    Tick(10);
    Shot("boost-offer");
}

TEST_F(BattleLooks, ResultPanelAfterASongWithLyrics) {
    GameController::notDie = true;
    ASSERT_TRUE(StartSong(GameMode::StoryMode, kLyricSong));
    ASSERT_TRUE(TickUntil([&] { return Shown(Ui().gGameResult); }, kSongFrames)) << "no result panel";
    Tick(240);
    Shot("result-lyric");
    ExpectLyricUnder("GameResult");
}

TEST_F(BattleLooks, CountDown) {
    eng::GameObject* level = eng::GameObject::Create("LevelController");
    eng::DontDestroyOnLoad(level);
    level->AddComponent<LevelController>();
    Tick();
    LevelController::ins->gameMode = GameMode::StoryMode;
    LevelController::ins->UpdateListSong();
    LevelController::ins->StartGame(GameMode::StoryMode, kLyricSong);
    world_->LoadScene(LevelController::GetSceneGameName());
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && Shown(GameController::THIS->gameUI->listCountDown[3]); },
                          kSceneFrames));
    Tick(5);
    Shot("countdown");
}

}  // namespace
}  // namespace bb::test
