// The HUD's own behaviour: the score line, which pieces the player's settings show, the
// switching around the stage's animations, and pausing with the pointer, touches and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/battle/HudTestSupport.h"
#include "game/battle/hud/bars/MusicTimeBar.h"
#include "game/screens/SettingController.h"
#include "game/state/common/StringUtils.h"

namespace bb::test {
namespace {

// ---------------------------------------------------------------- the score line

struct ScoreLineCase {
    const char* name;
    float speedRate;
    int storyScore;  // the level's running total before this song
    int score;
    int perfect, good, misses;
    const char* text;
};

class ScoreLineTest : public JudgeFixture, public ::testing::WithParamInterface<ScoreLineCase> {};

TEST_P(ScoreLineTest, ReadsSongSpeedScoreMissesAndAccuracy) {
    const ScoreLineCase& c = GetParam();
    // The level's running total is added to the song's own score in the line: 1,200,000 + 34,567
    // reads 1,234,567.
    MakeLevel()->currentScore = c.storyScore;
    battle->currentSong = std::make_shared<Song>("night-drive", "night-drive", "Night Drive", "Ava", true, false, true, false);
    auto* hud = eng::GameObject::Create("HUD")->AddComponent<GameUI>();
    hud->textInfo = eng::GameObject::Create("ScoreLine", hud->gameObject())->AddComponent<eng::Text>();
    battle->gameUI = hud;
    // The line shows the ratio of boxSpeed to baseSpeed, so the box speed is built from the wanted
    // rate. The ratio is given to one decimal at most: 1.26 reads x1.3 and 1 reads x1.
    battle->boxSpeed = c.speedRate * battle->baseSpeed;
    battle->score = c.score;
    battle->perfectCount = c.perfect;
    battle->goodCount = c.good;
    battle->missCount = c.misses;

    // The battle composes the text and the HUD only puts it on its label, so this one call covers
    // both halves.
    hud->UpdateScoreInfo(battle->GetScoreLine());
    EXPECT_EQ(hud->textInfo->text(), c.text);
}

// A perfect hit counts 1, a good one 0.75 and a miss 0, divided by all the notes judged. Nine
// perfect and one good give 9.75 / 10 = 97.5%; two perfect, one good and one miss give 2.75 / 4 =
// 68.75%. With no notes judged yet the accuracy is 100%, so there is no division by zero.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScoreLineTest,
    ::testing::Values(
        ScoreLineCase{"Start", 1.f, 0, 0, 0, 0, 0,
                      "Ava | Night Drive | Speed:x1\n Score:0 | Misses:0 | Accuracy:100%"},
        ScoreLineCase{"HalfAgainAsFast", 1.5f, 0, 12, 9, 1, 0,
                      "Ava | Night Drive | Speed:x1.5\n Score:12 | Misses:0 | Accuracy:97.5%"},
        ScoreLineCase{"StoryTotalWithSeparators", 1.26f, 1200000, 34567, 2, 1, 1,
                      "Ava | Night Drive | Speed:x1.3\n Score:1,234,567 | Misses:1 | Accuracy:68.75%"},
        ScoreLineCase{"SlowerWithAThird", 0.9f, 0, 1000, 1, 0, 2,
                      "Ava | Night Drive | Speed:x0.9\n Score:1,000 | Misses:2 | Accuracy:33.33%"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// ---------------------------------------------------------------- which pieces show

struct SettingCase {
    const char* name;
    bool hud, songLength;
    bool healthShown, timeShown, scoreShown;
};

class HudSettingTest : public HudBattleTest, public ::testing::WithParamInterface<SettingCase> {
protected:
    // Identifies a piece by the bar inside it, not by its name or place in the list. The search
    // includes inactive objects, because the cases that expect a hidden piece must still find it.
    // Gives null when no piece holds such a bar.
    eng::GameObject* PieceWith(bool timeBar) {
        for (const auto& piece : Hud().listStartGame) {
            if (!piece) continue;
            if (timeBar ? piece->GetComponentInChildren<MusicTimeBar>(true) != nullptr
                        : piece->GetComponentInChildren<HealthBar>(true) != nullptr)
                return piece.get();
        }
        return nullptr;
    }
};

TEST_P(HudSettingTest, SettingsDecideTheBarsAndTheScoreLine) {
    const SettingCase& c = GetParam();
    // Both switches are written before the song starts, so the HUD is checked for coming up with
    // them, not for reacting to a later change.
    SettingController::setShowHUD(c.hud);
    SettingController::setShowSongLength(c.songLength);
    StartSong("battle-dense");
    eng::GameObject* health = PieceWith(false);
    eng::GameObject* time = PieceWith(true);
    ASSERT_TRUE(health && time);
    // The checks come before RunToMusicStart in the loop: the first pass looks at the freshly
    // started song, the second at the song in play.
    for (const char* when : {"from the start", "in play"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(health->activeSelf(), c.healthShown);
        EXPECT_EQ(time->activeSelf(), c.timeShown);
        EXPECT_EQ(Hud().textInfo->gameObject()->activeSelf(), c.scoreShown);
        EXPECT_TRUE(Hud().buttonPause->gameObject()->activeSelf()) << "the way to pause is always there";
        RunToMusicStart();
    }
}

// The HUD switch outranks the song-length one: with the HUD off the time bar stays hidden although
// its own switch is on. Song length off takes away the time bar alone.
INSTANTIATE_TEST_SUITE_P(Switches, HudSettingTest,
                         ::testing::Values(SettingCase{"AllOn", true, true, true, true, true},
                                           SettingCase{"SongLengthOff", true, false, true, false, true},
                                           SettingCase{"HudOff", false, true, false, false, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The score line is written in the battle's own frame, after the hits and misses of that frame:
// what it shows at the end of every frame is the play's score, misses and accuracy then.
TEST_F(HudBattleTest, TheScoreLineShowsEachFramesHitsAndMisses) {
    StartSong("battle-dense");
    RunToMusicStart();
    // Every other note hit on time, the others missed.
    std::vector<ScriptNote> hit;
    // Makes eight notes, a second apart: i = 0 gives {0, 1.0}, i = 2 gives {2, 2.0}, and the last,
    // i = 14, gives {2, 8.0}.
    for (int i = 0; i < 16; i += 2) hit.push_back({i % 4, 1.0f + 0.5f * static_cast<float>(i)});
    int changes = 0;
    std::string last = Hud().textInfo->text();
    // The last callback looks at the label as the song runs and compares it with the battle's
    // totals at that moment, so a line written one frame late would fail on the first hit.
    Play(ExactSteps(hit), false, [this] { return SongOver(); }, [&] {
        const std::string shown = Hud().textInfo->text();
        // The closing bar is part of the search text, so that "Misses:1" cannot be found inside
        // "Misses:12".
        EXPECT_NE(shown.find("Score:" + StringUtils::getNumberDot(battle->GetRunningScore()) + " | Misses:" +
                             std::to_string(battle->missCount) + " |"),
                  std::string::npos)
            << shown;
        if (shown != last) ++changes;
        last = shown;
    });
    EXPECT_GT(battle->score, 0);
    EXPECT_GT(battle->missCount, 0);
    // Each of the eight hits raises the score and so changes the line at least once; misses can
    // only add to that.
    EXPECT_GE(changes, 8);
}

TEST_F(HudBattleTest, StageAnimationsHideTheHudAndTheTapAreaSlidesBackAfter) {
    StartSong("battle-dense");
    RunToMusicStart();
    eng::GameObject* tapArea = battle->tTapArea.get();
    ASSERT_NE(tapArea, nullptr);
    // The resting height must be read before the animation calls, since EndAnimation moves the tap
    // area away from it.
    const float ownY = tapArea->transform().localPosition().y;

    Hud().StartAnimation();
    EXPECT_TRUE(Hud().gButtonSkip->activeSelf());
    EXPECT_FALSE(tapArea->activeSelf());
    for (const auto& piece : Hud().listStartGame) EXPECT_FALSE(piece->activeSelf()) << piece->name();

    Hud().EndAnimation();
    EXPECT_FALSE(Hud().gButtonSkip->activeSelf());
    EXPECT_TRUE(tapArea->activeSelf());
    // The area is placed at -10 in the same call that shows it, before any frame passes. The slide
    // back then has to be over within the 32 frames ticked below, a little more than half a
    // second.
    EXPECT_FLOAT_EQ(tapArea->transform().localPosition().y, -10.f) << "it comes in from below";
    for (const auto& piece : Hud().listStartGame) EXPECT_TRUE(piece->activeSelf()) << piece->name();
    Tick(32);
    EXPECT_FLOAT_EQ(tapArea->transform().localPosition().y, ownY);

    // The slide belongs to the change from hidden to shown. With the area already active a second
    // call must not throw it down to -10 in the middle of play.
    Hud().EndAnimation();
    EXPECT_FLOAT_EQ(tapArea->transform().localPosition().y, ownY) << "a tap area on show stays put";
}

TEST_F(HudBattleTest, StagesOwnBarsTakeTheScenesPlaces) {
    StartSong("battle-dense");
    RunToMusicStart();
    // The scene's bars are remembered here because the load below points battle->healthBar at the
    // stage's own bar.
    HealthBar* sceneBar = battle->healthBar.get();
    MusicTimeBar* sceneTime = eng::FindObjectOfType<MusicTimeBar>();
    ASSERT_TRUE(sceneBar && sceneTime);
    eng::GameObject* stageObject = battle->mapData->gameObject();
    eng::GameObject* ownBar = eng::GameObject::Create("OwnHealthBar", stageObject);
    // The health bar component sits on a child of the stage's object. After the swap the battle
    // holds the component, while the object around it takes the place in the HUD's tree and list.
    auto* ownHealth = eng::GameObject::Create("Bar", ownBar)->AddComponent<HealthBar>();
    eng::GameObject* ownTime = eng::GameObject::Create("OwnTimeBar", stageObject);
    ownTime->AddComponent<MusicTimeBar>();
    battle->mapData->healthBarCustom = ownBar;
    battle->mapData->timeBarCustom = ownTime;
    // Read before the swap, so that the stage's bar can be checked to land at the same place among
    // its siblings.
    const int healthIndex = sceneBar->transform().GetSiblingIndex();

    battle->LoadCustomHealthBar(battle->mapData.get());
    battle->LoadCustomTimeBar();

    EXPECT_EQ(battle->healthBar.get(), ownHealth);
    EXPECT_EQ(ownBar->transform().parent(), sceneBar->transform().parent());
    EXPECT_EQ(ownBar->transform().GetSiblingIndex(), healthIndex);
    EXPECT_FALSE(sceneBar->gameObject()->activeSelf());
    EXPECT_FALSE(sceneTime->gameObject()->activeSelf());
    EXPECT_EQ(ownTime->transform().parent(), sceneTime->transform().parent());
    const auto& pieces = Hud().listStartGame;
    EXPECT_NE(std::find(pieces.begin(), pieces.end(), eng::Ref<eng::GameObject>(ownBar)), pieces.end());
    EXPECT_NE(std::find(pieces.begin(), pieces.end(), eng::Ref<eng::GameObject>(ownTime)), pieces.end());
    for (const auto& piece : pieces) EXPECT_NE(piece.get(), sceneBar->gameObject()) << "the scene's bar left the HUD";
    // Showing the HUD switches on what is in listStartGame. A scene bar left in that list would
    // come back here beside the stage's own.
    Hud().EndAnimation();
    EXPECT_TRUE(ownBar->activeSelf()) << "the stage's bar shows when the HUD does";
    EXPECT_FALSE(sceneBar->gameObject()->activeSelf());
}

TEST_F(HudBattleTest, StageBarWithoutAHealthBarLeavesTheScenesOne) {
    StartSong("battle-dense");
    RunToMusicStart();
    HealthBar* sceneBar = battle->healthBar.get();
    // An object is given as the stage's bar but holds no HealthBar. The swap must then be dropped
    // as a whole, with the old bar kept active and a log message naming the method.
    battle->mapData->healthBarCustom = eng::GameObject::Create("Empty", battle->mapData->gameObject());
    eng::LogCapture log;
    battle->LoadCustomHealthBar(battle->mapData.get());
    EXPECT_EQ(battle->healthBar.get(), sceneBar);
    EXPECT_TRUE(sceneBar->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("LoadCustomHealthBar"));
}

struct SkipTutorialCase {
    const char* name;
    GameMode mode;
    bool firstSong;
    bool shown;
};

class SkipTutorialTest : public HudBattleTest, public ::testing::WithParamInterface<SkipTutorialCase> {};

TEST_P(SkipTutorialTest, OnlyTheFirstStorySongOffersToSkipTheTutorial) {
    const SkipTutorialCase& c = GetParam();
    StartSong("battle-dense", c.mode, c.firstSong);
    eng::GameObject* skip = eng::GameObject::Create("ButtonSkipTutorial", Hud().gameObject());
    // Starts from the opposite of the expected state, so a HUD that leaves the button alone fails
    // in each case.
    skip->SetActive(!c.shown);
    Hud().gButtonSkipTutorial = skip;
    // The button is handed over after the song has started, so its state must be settled in the
    // HUD's regular frame and not only at set-up.
    Tick();
    EXPECT_EQ(skip->activeSelf(), c.shown);
}

// Both conditions are needed: a later story song and a first song in free play each fail one of
// them.
INSTANTIATE_TEST_SUITE_P(Songs, SkipTutorialTest,
                         ::testing::Values(SkipTutorialCase{"FirstStorySong", GameMode::StoryMode, true, true},
                                           SkipTutorialCase{"LaterStorySong", GameMode::StoryMode, false, false},
                                           SkipTutorialCase{"FirstFreePlaySong", GameMode::FreePlay, true, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// ---------------------------------------------------------------- pausing

enum class Way { Click, Touch, Escape, Enter, Space };

struct PauseCase {
    const char* name;
    Way pause, play;
};

class PauseWaysTest : public HudBattleTest, public ::testing::WithParamInterface<PauseCase> {
protected:
    // The button matters only for the pointer and touch ways. The keys go in without it, so those
    // cases test the HUD's key handling and not the button.
    void Use(Way way, eng::Button* button) {
        switch (way) {
            case Way::Click: Click(button); break;
            case Way::Touch: Touch(button); break;
            case Way::Escape: Key(SDLK_ESCAPE); break;
            case Way::Enter: Key(SDLK_RETURN); break;
            case Way::Space: Key(SDLK_SPACE); break;
        }
    }
};

TEST_P(PauseWaysTest, PausesThePlayAndPlaysOnAfterACountDown) {
    const PauseCase& c = GetParam();
    StartSong("battle-dense");
    RunToMusicStart();
    Tick(30);
    Use(c.pause, Hud().buttonPause.get());
    EXPECT_EQ(battle->gameState, GameState::PAUSE);
    EXPECT_TRUE(PausePanelShown());
    const float pausedAt = MusicTime();
    // One second of frames in which the song position must not move at all.
    Tick(60);
    EXPECT_FLOAT_EQ(MusicTime(), pausedAt) << "the song waits";

    Use(c.play, Hud().buttonPausePlay.get());
    EXPECT_FALSE(PausePanelShown());
    // Leaving the pause does not mean playing yet: a count-down comes first, so the test waits up
    // to 400 frames for isPlaying before it looks at the song position again.
    EXPECT_NE(battle->gameState, GameState::PAUSE);
    ASSERT_TRUE(TickUntil([this] { return battle->isPlaying(); }, 400));
    Tick(30);
    EXPECT_GT(MusicTime(), pausedAt) << "and plays on";
}

INSTANTIATE_TEST_SUITE_P(Ways, PauseWaysTest,
                         ::testing::Values(PauseCase{"Pointer", Way::Click, Way::Click},
                                           PauseCase{"Touches", Way::Touch, Way::Touch},
                                           PauseCase{"EscapeThenEnter", Way::Escape, Way::Enter},
                                           PauseCase{"EscapeThenSpace", Way::Escape, Way::Space},
                                           PauseCase{"TouchThenEnter", Way::Touch, Way::Enter}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Borrows Use and PauseCase from the pausing tests. Only the play field is read, here as the way
// out; the pause itself is made with Escape in the test body.
class LeaveWaysTest : public PauseWaysTest {};

TEST_P(LeaveWaysTest, LeavingThePausedSongDropsTheBoosts) {
    StartSong("battle-dense");
    RunToMusicStart();
    // Set once the song runs, so the flag can only be cleared by what follows, the pause or the
    // leaving.
    level->isBoostHealth = true;
    Key(SDLK_ESCAPE);
    ASSERT_EQ(battle->gameState, GameState::PAUSE);
    Use(GetParam().play, Hud().buttonPauseHome.get());
    EXPECT_FALSE(level->isBoostHealth);
    EXPECT_NE(battle->gameState, GameState::PLAYING) << "no play resumes on the way out";
}

// Escape means two things: it pauses a song in play and leaves one already paused, where Enter and
// Space play on instead.
INSTANTIATE_TEST_SUITE_P(Ways, LeaveWaysTest,
                         ::testing::Values(PauseCase{"HomeButton", Way::Escape, Way::Click},
                                           PauseCase{"Escape", Way::Escape, Way::Escape}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(HudBattleTest, ASongThatCannotBePausedShowsNoPausePanel) {
    StartSong("battle-dense");
    RunToMusicStart();
    // The state is forced, without playing a song to its end. Both ways in are then tried, the
    // button's handler called directly and the Escape key, since each must respect the state.
    battle->gameState = GameState::GAME_OVER;
    Hud().OnPauseButtonClick();
    EXPECT_FALSE(PausePanelShown());
    EXPECT_EQ(battle->gameState, GameState::GAME_OVER);
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(PausePanelShown());
}

}  // namespace
}  // namespace bb::test
