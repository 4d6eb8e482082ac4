// The game-over panel: its buttons by mode and lock, one replay however often it is tapped,
// the boost it may offer before the replay starts, and the stage's own game-over animation.
#include "game/battle/PanelsTestSupport.h"

#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "game/progression/GameOverActivity.h"
#include "game/services/analytics/AnalyticsEventNames.h"

namespace bb::test {
namespace {

constexpr const char* kSong = "battle-dense";  // the second song of the list: it can be lost

class GameOverTest : public PanelsTest {
protected:
    // Lost with no revival left: straight to the game-over panel.
    void LoseSong(GameMode mode = GameMode::StoryMode) {
        StartCatalogue({{"battle-basic"}, {kSong}, {"battle-nobpm"}}, kSong, mode);
        level->numRevival = AppConstants::MAX_REVIVALS;
        DieAt(3.f);
        ASSERT_TRUE(Shown(Ui().gGameOver));
        Tick(2);  // the panel starts
    }
};

// --------------------------------------------------------------------------- buttons

struct OverButtonsCase {
    const char* name;
    GameMode mode;
    bool unlocked;
    int watched;
    const char* shown;  // "Replay" or "UnlockAndReplay"
    const char* badge;
};

class GameOverButtonsTest : public GameOverTest, public ::testing::WithParamInterface<OverButtonsCase> {};

// One song was unlocked by ads before, so the price is 3.
TEST_P(GameOverButtonsTest, ReplayOrUnlockAndReplay) {
    const OverButtonsCase& c = GetParam();
    GameStatic::countTotalNumberSongUnlock();
    if (c.unlocked) GameStatic::setSongStatus(kSong, 1);
    GameStatic::setNumberAdsOfSong(kSong, c.watched);
    LoseSong(c.mode);
    const bool unlock = std::string(c.shown) == "UnlockAndReplay";
    EXPECT_EQ(Shown(GameOver().btnReplay), !unlock);
    EXPECT_EQ(Shown(GameOver().btnUnlockAndReplay), unlock);
    EXPECT_TRUE(Shown(GameOver().btnHome));
    if (unlock) {
        EXPECT_EQ(TextOf(GameOver().txtNumAdsRemain), c.badge);
    }
    EXPECT_TRUE(battle->sceneLoadOperation) << "the replay's scene is prepared as the panel shows";
}

INSTANTIATE_TEST_SUITE_P(
    Locks, GameOverButtonsTest,
    ::testing::Values(OverButtonsCase{"StoryAlwaysReplays", GameMode::StoryMode, false, 0, "Replay", ""},
                      OverButtonsCase{"FreePlayUnlocked", GameMode::FreePlay, true, 0, "Replay", ""},
                      OverButtonsCase{"FreePlayLocked", GameMode::FreePlay, false, 1, "UnlockAndReplay", "x2"},
                      OverButtonsCase{"MoreWatchedThanThePriceLeavesNone", GameMode::FreePlay, false, 7,
                                      "UnlockAndReplay", "x0"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(GameOverTest, UnlockAndReplayCountsTheAdAndMarksTheReplay) {
    network.Script(eng::AdFormat::Rewarded, {true, eng::ScriptedShow::Watched});
    MakeAds();
    GameStatic::countTotalNumberSongUnlock();
    GameStatic::setNumberAdsOfSong(kSong, 2);
    LoseSong(GameMode::FreePlay);
    Click(GameOver().btnUnlockAndReplay);
    Tick(3);
    EXPECT_TRUE(GameStatic::isSongUnlock(kSong));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Unlock song success!"});
    EXPECT_TRUE(GameOver().isReplayPress);
    ASSERT_TRUE(WaitForNextBattle());
    EXPECT_EQ(battle->songID, kSong);
}

// --------------------------------------------------------------------------- one replay

struct TapCase {
    const char* name;
    bool lost;  // the game-over panel, else the result panel
    std::function<void(GameController&)> tap;
};

class DoubleTapTest : public GameOverTest, public ::testing::WithParamInterface<TapCase> {};

// Two taps in one frame: one replay, so one interstitial before it although two would load. A
// story replay starts the week again from its first song.
TEST_P(DoubleTapTest, TwoTapsStartOneReplay) {
    network.SetWhenEmpty({true, eng::ScriptedShow::Watched});
    MakeAds();
    if (GetParam().lost) {
        LoseSong();
    } else {
        StartSong(kSong);
        RunToMusicStart();
        battle->EndSong();
        Tick(2);
    }
    Tick(300);  // past the pause every interstitial keeps from the last rewarded ad
    const int shownBefore = network.showCount(eng::AdFormat::Interstitial);
    GetParam().tap(*battle);
    GetParam().tap(*battle);
    ASSERT_TRUE(WaitForNextBattle());
    EXPECT_EQ(battle->songID, "battle-basic");
    EXPECT_EQ(network.showCount(eng::AdFormat::Interstitial) - shownBefore, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DoubleTapTest,
    ::testing::Values(TapCase{"HudHandler", true, [](GameController& b) { b.gameUI->OnBtnReplayClick(); }},
                      TapCase{"PanelHandler", true,
                              [](GameController& b) { b.gameUI->gameOverController->OnBtnReplayClick(); }},
                      TapCase{"ResultPanel", false,
                              [](GameController& b) {
                                  b.gameUI->gGameResult->GetComponent<VOXGameResult>()->OnClickBtnReplay();
                              }}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(GameOverTest, TheReplayButtonReplaysWithAClick) {
    GameStatic::setSongStatus(kSong, 1);
    LoseSong(GameMode::FreePlay);
    Click(GameOver().btnReplay);
    EXPECT_TRUE(GameOver().isReplayPress);
    ASSERT_TRUE(WaitForNextBattle());
    EXPECT_EQ(battle->songID, kSong);
    EXPECT_FALSE(battle->gameUI->gameOverController->isReplayPress) << "a fresh panel in the new scene";
}

// --------------------------------------------------------------------------- the boost offer

struct BoostCase {
    const char* name;
    bool holdersFilled;  // a boost button sits in each holder, as the scene puts them there
};

class BoostOfferTest : public GameOverTest, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(BoostOfferTest, AReplayMayOfferOneBoostFirst) {
    GameStatic::setSongStatus(kSong, 1);
    LoseSong(GameMode::FreePlay);
    // The scene puts a boost button in each holder; the empty case takes them out.
    if (!GetParam().holdersFilled)
        for (const char* holder :
             {GameOverController::kItemBoostUseAuto, GameOverController::kItemGhostTappingBoostUseAuto}) {
            eng::Transform* t = Ui().gGameOver->transform().Find(holder);
            while (t->childCount() > 0) t->GetChild(0)->SetParent(nullptr);
        }
    PressKey(SDLK_RETURN);
    ASSERT_TRUE(GameOver().isReplayPress);
    if (!GetParam().holdersFilled) {
        ASSERT_TRUE(WaitForNextBattle()) << "nothing to offer: the replay starts";
        return;
    }
    eng::Ref<GameController> before(battle);
    ASSERT_TRUE(TickUntil([this] { return GameOver().autoUseBoostKind >= 0; }, 600));
    const int kind = GameOver().autoUseBoostKind;
    ASSERT_TRUE(kind == GameOverController::kBoostHealth || kind == GameOverController::kBoostGhostTap);
    auto holderShown = [this](const char* name) {
        return Ui().gGameOver->transform().Find(name)->gameObject()->activeSelf();
    };
    EXPECT_EQ(holderShown(GameOverController::kItemBoostUseAuto), kind == GameOverController::kBoostHealth);
    EXPECT_EQ(holderShown(GameOverController::kItemGhostTappingBoostUseAuto),
              kind == GameOverController::kBoostGhostTap);
    EXPECT_TRUE(Shown(GameOver().gBoostOffer));
    EXPECT_FALSE(Shown(GameOver().btnReplay));
    Tick(300);
    EXPECT_TRUE(before) << "the offer waits for the player";
    PressKey(SDLK_RETURN);
    ASSERT_TRUE(TickUntil([&before] { return GameController::THIS && !before; }, 3000));
    EXPECT_EQ(GameController::THIS->songID, kSong);
}

INSTANTIATE_TEST_SUITE_P(Holders, BoostOfferTest,
                         ::testing::Values(BoostCase{"Empty", false}, BoostCase{"WithBoostButtons", true}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// --------------------------------------------------------------------------- the lost song's record

// The miss that empties the health ends the song at once: the record the loss posts has it.
TEST_F(GameOverTest, TheFatalMissIsInTheLostSongsRecord) {
    StartCatalogue({{"battle-basic"}, {kSong}}, kSong);
    level->numRevival = AppConstants::MAX_REVIVALS;
    RunToMusicStart();
    battle->healthBar->SetPlayerHealth(0.001f);
    ASSERT_TRUE(TickUntil([this] { return battle->gameState == GameState::GAME_OVER; }, 600));
    ASSERT_TRUE(Shown(Ui().gGameOver));
    auto lost = PendingActivity<GameOverActivity>();
    ASSERT_TRUE(lost);
    const MatchRecorder& record = *lost->GetRecorder();
    EXPECT_FALSE(record.Passed);
    EXPECT_EQ(record.MissCount, 1);
    EXPECT_FLOAT_EQ(record.Accuracy, 0.f) << "one note, missed";
    EXPECT_EQ(record.Rating, 99);
    // The song is reported by its place in the list: started, then failed with its score.
    const std::string name = AnalyticsEventNames::SongIndex(AnalyticsEventNames::PREFIX_BATTLE, 1);
    auto* local = dynamic_cast<eng::LocalAnalytics*>(&eng::Analytics::Instance());
    ASSERT_NE(local, nullptr);
    std::vector<eng::AnalyticsEvent> progression;
    for (const eng::AnalyticsEvent& e : local->recorded())
        if (e.kind == eng::AnalyticsEventKind::Progression) progression.push_back(e);
    EXPECT_EQ(progression, (std::vector<eng::AnalyticsEvent>{
                               eng::AnalyticsEvent::Progression(eng::ProgressionStatus::Start, name),
                               eng::AnalyticsEvent::Progression(eng::ProgressionStatus::Fail, name, battle->score)}));
}

// --------------------------------------------------------------------------- the stage's animation

TEST_F(GameOverTest, TheStagesAnimationReplacesTheArtAndHearsTheConfirm) {
    StartSong(kSong);
    level->numRevival = AppConstants::MAX_REVIVALS;
    RunToMusicStart();
    eng::GameObject* stageArt = eng::GameObject::Create("StageGameOver");
    stageArt->SetActive(false);
    auto* animator = stageArt->AddComponent<eng::Animator>();
    animator->SetController(eng::AnimatorController::FromJson(
        R"({"parameters": [{"name": "Confirm", "type": "trigger"}], "defaultState": "Idle",
            "states": [{"name": "Idle", "frames": [], "loop": true}]})",
        "stage-game-over"));
    battle->mapData->animCustomGameOver = animator;
    battle->PreGameOver();
    ASSERT_TRUE(Shown(Ui().gGameOver));
    EXPECT_TRUE(stageArt->activeSelf());
    for (const auto& art : GameOver().listGameOverObject) EXPECT_FALSE(art->activeSelf());
    Click(GameOver().btnReplay);
    EXPECT_TRUE(animator->GetBool("Confirm"));
}

}  // namespace
}  // namespace bb::test
