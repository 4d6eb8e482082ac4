// The letter game as a story player meets it: the story battle of static-channel-nine, whose
// cut-scene opens the game before the song and holds the song until it ends. Won with the
// letters clicked and typed, lost on a wrong letter or the end of the time; either way the
// content's actions reach the battle's health and the song starts once. With BEATBOUT_MODE_SHOTS
// naming a folder a picture of the open game is saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/flow/GameController.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/hud/labels/TimeCountDown.h"
#include "game/battle/stage/content/MapData.h"
#include "game/modes/textgame/TextGameController.h"
#include "game/modes/textgame/TextGameLetters.h"
#include "game/screens/kit/ImageAnimate.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneNames.h"
#include "support/ProgramWorld.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSong = "static-channel-nine";
constexpr int kSceneFrames = 60 * 20;

enum class Ending { Won, Wrong, OutOfTime };

class LetterGameProgram : public ProgramWorld {
protected:
    LetterGameProgram() {
        screenWidth_ = 720;
        screenHeight_ = 1280;
        if (const char* shots = std::getenv("BEATBOUT_MODE_SHOTS")) shotDir_ = shots;
        pictures_ = !shotDir_.empty();
    }

    // The song's battle in a mode, as the song rows and the story start it.
    void StartSong(GameMode mode) {
        world_->LoadScene(app::kFirstScene);
        ASSERT_TRUE(TickUntil([] { return LevelController::ins.get() != nullptr; }, kSceneFrames));
        LevelController::ins->StartGame(mode, kSong);
        world_->LoadScene(SceneNames::SCENE_GAME);
    }

    // A letter's button: clicked, or its key typed when it has one.
    void Press(TextGameController& game, char letter, bool byKey) {
        if (byKey && letter >= 'A' && letter <= 'Z') {
            PressKey(SDLK_a + (letter - 'A'));
            return;
        }
        OnTapSprite* button = game.ButtonFor(letter);
        ASSERT_NE(button, nullptr) << "no button shows " << letter;
        Click(button->gameObject());
    }

    std::string shotDir_;
};

class LetterGameStory : public LetterGameProgram, public ::testing::WithParamInterface<Ending> {
protected:
    void SetUp() override {
        LetterGameProgram::SetUp();
        if (!HasFatalFailure()) StartSong(GameMode::StoryMode);
    }
};

TEST_P(LetterGameStory, TheCutSceneOpensTheGameAndItsEndReachesTheBattleBeforeTheSong) {
    const Ending ending = GetParam();
    ASSERT_TRUE(TickUntil([] { return static_cast<bool>(TextGameController::ins); }, kSceneFrames)) << "no letter game in the story";
    EXPECT_TRUE(TextGameController::IsOpen() || TextGameController::ins->missingAlphaBet.empty())
        << "the letter pictures were drawn before a game opened";
    ASSERT_TRUE(TickUntil([] { return TextGameController::IsOpen(); }, kSceneFrames))
        << "the story song's cut-scene opened no letter game";
    TextGameController& game = *TextGameController::ins;
    // Each slot shows its letter's pictures.
    for (std::size_t i = 0; i < game.letters().size(); ++i) {
        const std::vector<std::shared_ptr<eng::Sprite>>& frames = game.missingTextList[i]->spriteList;
        ASSERT_EQ(frames.size(), 2u) << i;
        EXPECT_EQ(frames.front()->name, TextGameLetters::NameOf(game.letters()[i]) + "-0") << i;
    }
    GameController& battle = *GameController::THIS;
    int closes = 0;
    game.onClose.Subscribe([&closes] { ++closes; });
    const float health = battle.healthBar->currentHealth;
    const std::string letters = game.letters();
    ASSERT_GE(letters.size(), 2u) << game.currentText();

    // The cut-scene's own time is long over: the song waits for the player.
    TickUntil([] { return false; }, 60 * 2);
    ASSERT_TRUE(game.isPlaying()) << "the count-down is shorter than the wait";
    EXPECT_FALSE(battle.IsMusicStarted()) << "the song began under the letter game";

    // The lane keys are letters too: one that no button shows is no tap, on the game or the song.
    for (const SDL_Keycode key : {SDLK_d, SDLK_f, SDLK_j, SDLK_k}) {
        const char letter = static_cast<char>('A' + (key - SDLK_a));
        if (game.ButtonFor(letter)) continue;
        PressKey(key);
        ASSERT_TRUE(game.isPlaying()) << letter;
        EXPECT_EQ(game.progressIndex(), 0);
    }
    EXPECT_FLOAT_EQ(battle.healthBar->currentHealth, health);
    // The game's shade keeps the pointer off the HUD: the intro's Skip under it is not pressed.
    ASSERT_TRUE(battle.gameUI->gButtonSkip && battle.gameUI->gButtonSkip->activeInHierarchy());
    Click(battle.gameUI->gButtonSkip.get());
    ASSERT_TRUE(battle.mapData && !battle.mapData->listStartAnimation.empty());
    EXPECT_TRUE(battle.mapData->listStartAnimation.front()->activeSelf())
        << "a click through the game's shade skipped the cut-scene";
    ASSERT_TRUE(game.isPlaying());

    switch (ending) {
        case Ending::Won:
            for (std::size_t i = 0; i < letters.size(); ++i) {
                Press(game, letters[i], i % 2 == 1);
                if (HasFatalFailure()) return;
                if (i == 1 && !shotDir_.empty()) {
                    EXPECT_TRUE(Render().SaveScreenshot(fs::path(shotDir_) / "letter-game.png"));
                }
            }
            break;
        case Ending::Wrong: {
            Press(game, letters[0], false);
            char wrong = 0;
            for (char c : letters.substr(1))
                if (c != letters[1] && game.ButtonFor(c)) wrong = c;
            ASSERT_NE(wrong, 0) << letters;
            Press(game, wrong, false);
            break;
        }
        case Ending::OutOfTime:
            ASSERT_TRUE(TickUntil([&] { return !game.isPlaying(); }, 60 * (game.countdownSeconds() + 1)));
            break;
    }
    ASSERT_FALSE(game.isPlaying());
    const float change = 3.f * static_cast<float>(AppConstants::HEALTH_LOSS_FACTOR);
    EXPECT_NEAR(battle.healthBar->currentHealth, ending == Ending::Won ? health + change : health - change, 1e-3f);
    ASSERT_TRUE(TickUntil([&] { return battle.IsMusicStarted(); }, kSceneFrames)) << "the song never followed";
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(game.timeCountDown->isRunning());
}

INSTANTIATE_TEST_SUITE_P(TextGame, LetterGameStory, ::testing::Values(Ending::Won, Ending::Wrong, Ending::OutOfTime),
                         [](const auto& tp) {
                             switch (tp.param) {
                                 case Ending::Won: return "Won";
                                 case Ending::Wrong: return "LostOnAWrongLetter";
                                 default: return "LostOnTime";
                             }
                         });

// The same stage in free play: its cut-scene plays without a letter game and the song starts.
TEST_F(LetterGameProgram, InFreePlayTheCutScenePlaysWithoutTheLetterGame) {
    eng::LogCapture log;
    StartSong(GameMode::FreePlay);
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && GameController::THIS->IsMusicStarted(); }, kSceneFrames))
        << "the song never started";
    EXPECT_FALSE(TextGameController::ins);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "AnimationTool :: no text game to show :: 15"))
        << "the cut-scene did not reach its letter game";
}

}  // namespace
}  // namespace bb::test
