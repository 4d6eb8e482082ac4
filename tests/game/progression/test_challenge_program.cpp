// The challenge mode and the event as a player reaches them from mode select: a road-map stage
// played to a win (WIN, Next back to the road map where the fork opens) and to a break (the song
// paused behind the broken panel, the stage got over by an ad from there, the road map over the
// song); the event's first week played to its end and its reward claimed on the event screen.
// BEATBOUT_CHALLENGE_SHOTS names a folder for pictures of the screens (else none are taken).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/ui/UI.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/modes/challenge/ChallengeGameController.h"
#include "game/progression/GameActivityCenter.h"
#include "game/progression/GameOverActivity.h"
#include "game/progression/PlayingChallengeSongActivity.h"
#include "game/progression/ProgramFixture.h"
#include "game/progression/challenges/BaseChallenge.h"
#include "game/progression/challenges/ChallengeRoadMap.h"
#include "game/progression/filters/LiveFilters.h"
#include "game/progression/events/EventController.h"
#include "game/progression/events/EventScenes.h"
#include "game/progression/events/WeekEventItem.h"
#include "game/progression/screens/challenge/ChallengeAchievementDetail.h"
#include "game/progression/screens/challenge/ChallengeAchievementItemController.h"
#include "game/progression/screens/challenge/ChallengeBrokenGameResult.h"
#include "game/progression/screens/challenge/ChallengeController.h"
#include "game/progression/screens/challenge/ChallengeGameResult.h"
#include "game/progression/screens/challenge/ChallengeItemController.h"
#include "game/screens/home/ModeSelectController.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneNames.h"

namespace bb::test {
namespace {

// A null reference counts as not shown. The whole parent chain must be active, so a button that is
// switched on inside a closed panel is not shown either.
bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }

// Drives the running program by clicks and frames. The helpers chain: mode select leads to the
// road map, the road map to a stage, and a stage to a forced break. Those that return a pointer
// give null when a step times out, so a test asserts the result before using it.
class ChallengeProgram : public ProgramTest {
protected:
    // 14400 frames, which is four minutes of song at 60 frames a second.
    static constexpr int kSongFrames = 60 * 240;

    void SetUp() override {
        ProgramTest::SetUp();
        AppConstants::CHALLENGE_UNLOCK_WEEK = 0;
        // The offscreen renderer is chosen just when pictures are wanted. Otherwise shots_ stays
        // empty, and Shot returns at once.
        if (const char* dir = std::getenv("BEATBOUT_CHALLENGE_SHOTS")) {
            shots_ = dir;
            world_->GetSystem<eng::RenderSystem>().SetBackend(eng::SdlRenderBackend::Offscreen());
        }
    }
    // The playing challenge, its stage and notDie are static and would carry over into the next
    // test, so they are cleared before the base fixture takes the program down.
    void TearDown() override {
        BaseChallenge::PlayingChallenge.reset();
        BaseChallenge::PlayingChallengeAchievement.reset();
        GameController::notDie = false;
        // misses_ is null unless BreakTheStartStage reached the filter and saved its old value, so
        // tests that never lowered the target leave it alone.
        if (misses_) misses_->totalMiss = missTarget_;  // the built-in road map is kept for the run
        ProgramTest::TearDown();
    }

    void Shot(const char* name) {
        if (shots_.empty()) return;
        // These two frames run just when pictures are taken, so a test must not count on Shot to
        // move the program forward.
        world_->RunFrames(2);
        EXPECT_TRUE(world_->GetSystem<eng::RenderSystem>().SaveScreenshot((shots_ / name).string()));
    }

    void ClickNamed(const char* name) {
        eng::GameObject* button = eng::GameObject::Find(name);
        // A failed assertion leaves this helper, not the test that called it; the caller notices
        // through its own next wait or check.
        ASSERT_NE(button, nullptr) << name;
        Click(button);
    }

    ModeSelectController* OpenModeSelect() {
        world_->LoadScene(SceneNames::SCENE_MODE_SELECT);
        // The screen is looked up afresh on each call instead of being kept, as it does not exist
        // until the scene has loaded.
        auto screen = [] { return eng::FindObjectOfType<ModeSelectController>(); };
        if (!TickUntil([&] { return screen() != nullptr; }, kSceneFrames)) return nullptr;
        world_->RunFrames(30);
        return screen();
    }

    // Mode select's challenge button, to the road map with its overlay gone.
    ChallengeController* OpenRoadMap() {
        if (!OpenModeSelect()) return nullptr;
        ClickNamed("BtnChallenge");
        auto map = [] { return eng::FindObjectOfType<ChallengeController>(); };
        // The controller can be found before it has built its nodes, so the wait also asks for a
        // filled node list.
        if (!TickUntil([&] { return map() && !map()->NodeViews().empty(); }, kSceneFrames)) return nullptr;
        if (!OverlayGone()) return nullptr;
        return map();
    }

    // The pointer belongs to the given road map and is good just as long as that map lives. After
    // a scene change, search again through the new controller. An unknown id gives null.
    static ChallengeItemController* View(ChallengeController& map, const std::string& id) {
        for (const auto& view : map.NodeViews())
            if (view && view->Id() == id) return view.get();
        return nullptr;
    }

    // The first stage cell of a node, clicked: the stage popup opens; then its play button.
    ChallengeGameController* PlayFirstStage(ChallengeController& map, const std::string& nodeId) {
        ChallengeItemController* view = View(map, nodeId);
        if (!view) return nullptr;
        auto cells = view->challengeAchievementContainer->GetComponentsInChildren<ChallengeAchievementItemController>();
        if (cells.empty()) return nullptr;
        Click(cells.front()->gameObject());
        ChallengeAchievementDetail* popup = map.challengeAchievementDetail.get();
        EXPECT_TRUE(popup && popup->gameObject()->activeInHierarchy());
        Shot("stage-popup.png");
        ClickNamed("BtnPlay");
        // The cast makes any other kind of battle controller count as not there yet, so a stage
        // opened in the wrong mode ends in a timeout and null.
        auto game = [] { return dynamic_cast<ChallengeGameController*>(GameController::THIS.get()); };
        if (!TickUntil([&] { return game() != nullptr; }, kSceneFrames * 2)) return nullptr;
        EXPECT_EQ(eng::SceneManager::ActiveSceneName(), SceneNames::SCENE_GAME_CHALLENGE);
        // Callers get the game once its music runs. This is an expectation and not a condition for
        // returning, so a song that never starts is reported here and the pointer is still handed
        // back.
        EXPECT_TRUE(TickUntil([&] { return game()->IsMusicStarted(); }, kSceneFrames));
        return game();
    }

    // The start stage played by nobody, with no health lost and "fewer than 3 misses" for the
    // stage (the easy chart has fewer than ten notes): the third miss breaks it.
    ChallengeGameController* BreakTheStartStage() {
        ChallengeController* map = OpenRoadMap();
        if (!map) return nullptr;
        // Relies on the first filter of the first stage of the start node being a MissFilter;
        // another kind gives null and ends the helper. The filter is the road map's own object, so
        // changing it changes the stage that is about to be played.
        misses_ = std::dynamic_pointer_cast<MissFilter>(
            map->challengeRoadMap->StartChallenge()->ChallengeAchievements().at(0)->filters.at(0));
        if (!misses_) return nullptr;
        // The old target is saved before it is overwritten, since TearDown writes it back. The new
        // one is set before the stage starts.
        missTarget_ = misses_->totalMiss;
        misses_->totalMiss = 3;
        ChallengeGameController* game = PlayFirstStage(*map, "node-start");
        if (!game) return nullptr;
        // With nobody playing, lost health could end the song before the third miss; this keeps
        // the miss filter as the thing that breaks the stage.
        GameController::notDie = true;
        ChallengeBrokenGameResult* broken = game->challengeBrokenGameResult.get();
        if (!TickUntil([&] { return broken->gameObject()->activeInHierarchy(); }, kSongFrames)) return nullptr;
        return game;
    }

    std::filesystem::path shots_;
    eng::LogCapture log;
    // Shared ownership keeps the filter alive until TearDown has restored its target, whatever
    // scenes have come and gone.
    std::shared_ptr<MissFilter> misses_;
    int missTarget_ = 0;
};

TEST_F(ChallengeProgram, AStagePlayedToAWinOpensTheForkBelowIt) {
    ChallengeController* map = OpenRoadMap();
    ASSERT_NE(map, nullptr);
    Shot("road-map.png");
    ASSERT_NE(View(*map, "node-fork-score"), nullptr);
    // The locked state is checked before play, so that the open lock at the end is known to come
    // from the win.
    EXPECT_TRUE(View(*map, "node-fork-score")->lockObject->activeSelf());

    ChallengeGameController* game = PlayFirstStage(*map, "node-start");
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(BaseChallenge::PlayingChallenge->id, "node-start");
    EXPECT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::easy);
    Bot bot(*game);
    ChallengeGameResult* result = game->challengeGameResult.get();
    ASSERT_NE(result, nullptr);
    // The bot acts before each frame of the wait; without that callback no note would be hit and
    // the stage would not be won.
    ASSERT_TRUE(TickUntil([&] { return result->gameObject()->activeInHierarchy(); }, kSongFrames,
                          [&] { bot.BeforeFrame(); }));
    bot.LiftAll();
    EXPECT_EQ(result->txtGameResult->text(), ChallengeGameResult::kWinText);
    EXPECT_TRUE(Shown(result->btnHome));
    EXPECT_TRUE(Shown(result->btnNext));
    EXPECT_FALSE(Shown(result->btnReplay));
    EXPECT_FALSE(Shown(result->btnUnlockAndNext)) << "a stage won by play is never offered for an ad";
    EXPECT_FALSE(game->challengeBrokenGameResult->gameObject()->activeInHierarchy());
    Shot("result-panel.png");
    world_->RunFrames(3);
    const ChallengeAchievementPtr stage = BaseChallenge::PlayingChallengeAchievement;
    // A stage keeps being got over by play and by an ad apart, and per node id. The second check
    // makes sure the win was not written down as an ad.
    EXPECT_TRUE(stage->IsGetOver("node-start"));
    EXPECT_FALSE(stage->IsGetOverByAds("node-start"));

    Click(result->btnNext.get());
    auto next = [] { return eng::FindObjectOfType<ChallengeController>(); };
    // A road map alone does not prove the scene has changed, because the battle's broken panel
    // carries a ChallengeController of its own. The battle must be gone as well.
    ASSERT_TRUE(TickUntil([&] { return next() && !next()->NodeViews().empty() && !GameController::THIS; },
                          kSceneFrames * 2));
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), SceneNames::SCENE_CHALLENGE);
    // The win opens both branches directly below the start but not the finale further down, so
    // unlocking goes one step at a time.
    EXPECT_FALSE(View(*next(), "node-fork-score")->lockObject->activeSelf());
    EXPECT_FALSE(View(*next(), "node-fork-accuracy")->lockObject->activeSelf());
    EXPECT_TRUE(View(*next(), "node-finale")->lockObject->activeSelf());
}

TEST_F(ChallengeProgram, ABrokenStagePausesTheSongAndAnAdGetsItOver) {
    ChallengeGameController* game = BreakTheStartStage();
    ASSERT_NE(game, nullptr);
    ChallengeBrokenGameResult* broken = game->challengeBrokenGameResult.get();
    EXPECT_EQ(game->gameState, GameState::PAUSE);
    // The target is "fewer than 3", so misses 1 and 2 still pass and the third breaks the stage.
    // The count staying at exactly 3 also shows that the song stopped there.
    EXPECT_EQ(game->missCount, 3);
    EXPECT_FALSE(game->challengeGameResult->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Shown(broken->btnUnlockWithAds));
    EXPECT_TRUE(log.Contains(ChallengeGameController::kBrokeLog));
    Shot("broken-panel.png");

    Click(broken->btnUnlockWithAds.get());
    // This road map is the one inside the broken panel, laid over the paused battle, and not the
    // challenge scene. The game pointer therefore stays usable below.
    ASSERT_TRUE(TickUntil([&] { return broken->challengeController->gameObject()->activeInHierarchy(); }, kSceneFrames));
    const ChallengeAchievementPtr stage = BaseChallenge::PlayingChallengeAchievement;
    EXPECT_TRUE(stage->IsGetOverByAds("node-start"));
    EXPECT_EQ(game->gameState, GameState::PAUSE) << "the song stays paused under the road map";
    ChallengeController& overlay = *broken->challengeController;
    EXPECT_FALSE(View(overlay, "node-fork-score")->lockObject->activeSelf());
    // The stage's cell now carries the mark of an ad, not of a pass.
    auto cells = View(overlay, "node-start")->challengeAchievementContainer
                     ->GetComponentsInChildren<ChallengeAchievementItemController>();
    ASSERT_FALSE(cells.empty());
    EXPECT_TRUE(cells.front()->byPassIcon->activeSelf());
    EXPECT_FALSE(cells.front()->collectedIcon->activeSelf());
}

TEST_F(ChallengeProgram, TheEventsFirstWeekEndsInItsRewardOnTheEventScreen) {
    ASSERT_NE(OpenModeSelect(), nullptr);
    ClickNamed("BtnEvents");
    auto screen = [] { return eng::FindObjectOfType<EventController>(); };
    ASSERT_TRUE(TickUntil([&] { return screen() && !screen()->Rows().empty(); }, kSceneFrames));
    ASSERT_TRUE(OverlayGone());
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), EventScenes::kBuiltInEvent);
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::EventMode);
    Shot("event-screen.png");

    Click(screen()->btnNext.get());
    // Whether a battle has begun is read from the static THIS; the reference taken next is good
    // until the scene changes.
    ASSERT_TRUE(TickUntil([] { return GameController::THIS.get() != nullptr; }, kSceneFrames * 2));
    GameController& battle = *GameController::THIS;
    EXPECT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::easy);
    ASSERT_TRUE(TickUntil([&] { return battle.IsMusicStarted(); }, kSceneFrames));
    Bot bot(battle);
    GameUI& ui = *battle.gameUI;
    ASSERT_TRUE(TickUntil([&] { return Shown(ui.gGameResult); }, kSongFrames, [&] { bot.BeforeFrame(); }));
    bot.LiftAll();
    auto* result = ui.gGameResult->GetComponent<VOXGameResult>();
    // The panel becomes active before it has finished showing, so the click waits for isShown.
    ASSERT_TRUE(TickUntil([&] { return result->isShown; }, kSceneFrames));
    Click(result->btnNext.get());
    // The week's last song: a week-clear panel when the battle shows one, then back to the
    // event's own scene (the battle, and its HUD, may be gone by then).
    eng::Ref<GameUI> hud(&ui);
    auto weekClear = [&] { return hud && Shown(hud->gWeekClear); };
    // The wait ends on either outcome, and the second weekClear() tells which it was. With no
    // panel the block is skipped, and the wait after it checks the return to the event.
    if (TickUntil([&] { return weekClear() || screen() != nullptr; }, kSceneFrames) && weekClear()) {
        eng::Transform* cont = hud->gWeekClear->transform().Find("Box/BtnContinue");
        ASSERT_NE(cont, nullptr);
        Click(cont->gameObject());
    }
    ASSERT_TRUE(TickUntil([&] { return screen() && !GameController::THIS; }, kSceneFrames * 3));
    ASSERT_TRUE(OverlayGone());
    EXPECT_EQ(LevelController::ins->currentWeek, 1);
    // Finishing the week does not hand out the character by itself; the same key is read again
    // after Next to show that the click does it.
    EXPECT_EQ(eng::Prefs::GetInt("UnlockCharacterpl-kiet", 0), 0);

    // Next claims the finished week's reward before the next week is played.
    Click(screen()->btnNext.get());
    EXPECT_TRUE(screen()->gRewardReceive->gameObject()->activeInHierarchy());
    EXPECT_EQ(eng::Prefs::GetInt("UnlockCharacterpl-kiet", 0), 1);
    EXPECT_EQ(eng::Prefs::GetInt("EventLanternNights_reward_0", 0), 1);
    Shot("event-reward.png");
    EXPECT_FALSE(GameController::THIS) << "no song starts while the reward shows";
    // The event scene is left for a fresh copy of itself, so the scene name is the same before and
    // after. Taking a reference to the present screen first lets the wait tell them apart: the old
    // one must be gone and a new one must have its rows.
    eng::Ref<EventController> old(screen());
    ASSERT_TRUE(TickUntil([&] { return !old && screen() && !screen()->Rows().empty(); }, kSceneFrames));
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), EventScenes::kBuiltInEvent);
}


// What the bus brings the challenge song: a broken stage pauses it behind the broken panel, a
// finished song opens the result panel, anything else nothing; every score change and miss
// posts the live record. Leaving takes the controller off the bus.
TEST_F(ChallengeProgram, TheSongAnswersTheBusAndPostsItsLiveRecord) {
    ChallengeController* map = OpenRoadMap();
    ASSERT_NE(map, nullptr);
    ChallengeGameController* game = PlayFirstStage(*map, "node-start");
    ASSERT_NE(game, nullptr);
    GameActivityCenter* bus = GameActivityCenter::GetOrCreate();
    // Counts by kind name, since other activities may be waiting on the bus at the same time.
    auto livePending = [&] {
        int n = 0;
        for (const auto& a : bus->PendingActivities()) n += a->KindName() == "PlayingChallengeSongActivity";
        return n;
    };
    world_->RunFrames(1);
    // No frame runs between this count and the next, so the bus has no turn to deliver anything.
    // The score change adds one and the miss adds one, hence before + 2.
    const int before = livePending();
    game->updateScore(1);
    game->MissNote(0, 0.f);
    EXPECT_EQ(livePending(), before + 2);
    // The newest entry is the one posted by the miss. The reference points into the bus's own list
    // and must be used before another frame runs.
    const auto& last = bus->PendingActivities().back();
    auto* live = dynamic_cast<PlayingChallengeSongActivity*>(last.get());
    ASSERT_NE(live, nullptr);
    // The activity carries the song's own recorder, the same object and not a copy, and its miss
    // count already includes the miss just made.
    EXPECT_EQ(live->GetRecorder(), game->matchRecorder);
    EXPECT_EQ(live->GetRecorder()->MissCount, game->missCount);

    auto record = game->matchRecorder;
    // Handle is called directly, so each answer can be checked at once without running frames. The
    // order matters: the activity that must do nothing comes first, while both panels are still
    // closed and the song is not paused.
    game->Handle(std::make_shared<GameOverActivity>(record));
    EXPECT_FALSE(game->challengeGameResult->gameObject()->activeSelf());
    EXPECT_FALSE(game->challengeBrokenGameResult->gameObject()->activeSelf());
    EXPECT_NE(game->gameState, GameState::PAUSE);

    game->Handle(std::make_shared<ChallengeBrokenActivity>(BaseChallenge::PlayingChallenge, record));
    EXPECT_TRUE(game->challengeBrokenGameResult->gameObject()->activeSelf());
    EXPECT_EQ(game->gameState, GameState::PAUSE);
    EXPECT_TRUE(log.Contains(ChallengeGameController::kBrokeLog));

    // The result panel opens even though the earlier call has already paused the song.
    game->Handle(std::make_shared<GameFinishedActivity>(record));
    EXPECT_TRUE(game->challengeGameResult->gameObject()->activeSelf());

    // The id is copied because the scene change destroys the game; the search below compares ids
    // and never touches the old controller.
    const std::string id = game->Id();
    auto registered = [&] {
        for (IGameActivityHandler* h : bus->Handlers())
            if (h->Id() == id) return true;
        return false;
    };
    // Without this check, the negative one after leaving would also pass for a controller that had
    // never been registered.
    EXPECT_TRUE(registered());
    world_->LoadScene(SceneNames::SCENE_CHALLENGE);
    ASSERT_TRUE(TickUntil([] { return !GameController::THIS; }, kSceneFrames));
    EXPECT_FALSE(registered()) << "leaving without a result takes it off the bus";
}

TEST_F(ChallengeProgram, ReplayFromTheBrokenPanelPlaysTheStageAgain) {
    ChallengeGameController* game = BreakTheStartStage();
    ASSERT_NE(game, nullptr);
    const ChallengeAchievementPtr stage = BaseChallenge::PlayingChallengeAchievement;
    // The replayed battle has the same type and scene name as the broken one, so the reference to
    // the old controller is what shows that a new one has taken its place.
    eng::Ref<GameController> old(game);
    // The button is found by its path inside the broken panel, because the result panel has a
    // replay button of its own.
    eng::Transform* replay = game->challengeBrokenGameResult->transform().Find("Box/BtnReplay");
    ASSERT_NE(replay, nullptr);
    Click(replay->gameObject());
    auto again = [] { return dynamic_cast<ChallengeGameController*>(GameController::THIS.get()); };
    ASSERT_TRUE(TickUntil([&] { return !old && again() != nullptr; }, kSceneFrames * 2));
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), SceneNames::SCENE_GAME_CHALLENGE);
    // The choice of stage must outlive the reload, as the new battle is opened without going
    // through the road map again.
    EXPECT_EQ(BaseChallenge::PlayingChallengeAchievement, stage);
    EXPECT_FALSE(again()->challengeBrokenGameResult->gameObject()->activeSelf());
    EXPECT_TRUE(TickUntil([&] { return again()->IsMusicStarted(); }, kSceneFrames));
    // The three misses that broke the first try must not carry over; with the target still lowered
    // to 3, they would break the new one at once.
    EXPECT_EQ(again()->missCount, 0);
}

}  // namespace
}  // namespace bb::test
