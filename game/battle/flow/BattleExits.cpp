/*
 * Ends a battle by choosing what comes next from the level state, then starting a routine on the
 * controller that leads there. The next song starts through the controller's StartSongRoutine(),
 * while a replay or the previous song goes through ReloadSongCor() and NextLevelCorFinish() to
 * load the game scene again. With no level or no song to go to, these ways fall back to home. The
 * exits call one another through battle_, whose forwarding methods stand at the end, and the scene
 * operation is kept on the controller.
 */
#include "game/battle/flow/BattleExits.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/base/Random.h"
#include "game/battle/flow/FlowServices.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/panels/GameOverController.h"
#include "game/music/playback/MusicController.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/ui/SceneLoading.h"

namespace bb {

namespace {

// These kinds are what ShowBoostItemAutoUse() receives, so they must agree with the panel's own
// numbering.
constexpr int kBoostHealth = 0;
constexpr int kBoostGhostTap = 3;

}  // namespace

// ---------------------------------------------------------------- leaving

void BattleExits::GoToHome() {
    flow::StopMenuMusic();
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
    flow::ShowBanner();
    battle_.StartRoutine(battle_.GoToHomeCor());
}

// Waits in real time, so a game clock that is stopped or slowed does not hold up the way home.
eng::Routine BattleExits::GoToHomeCor() {
    co_await eng::WaitRealtime{1.0};
    LevelController* level = LevelController::ins.get();
    std::string scene = level && level->gameMode == GameMode::StoryMode ? GameController::SCENE_HOME : GameController::SCENE_LEVEL_SELECT;
    // An event's id doubles as its scene name and wins over both choices above.
    if (level && !level->eventId.empty()) scene = level->eventId;
    if (!eng::World::Current().HasScene(scene)) {
        // No home or song list exists yet: home is where the program starts, the battle on
        // the first song. Its own music starts with it; until then the player hears nothing.
        eng::Log::Warning("GameController :: no scene " + scene + ", going to the first song");
        if (level) level->StartGame(level->gameMode, level->listSong.empty() ? "" : level->listSong.front()->id);
        scene = GameController::SCENE_GAME;
    }
    // The scene name is captured by value: the callback may run after this routine and its locals
    // are gone.
    flow::AfterMainInterstitial([scene] { eng::SceneManager::LoadScene(scene); });
}

// At the end of a week the panel comes first, and its button goes on through
// OnBtnClearWeekClick(). Without a HUD to show it, the next song starts directly.
void BattleExits::OnBtnNextClick() {
    LevelController* level = LevelController::ins.get();
    if (level && level->IsClearWeek() && battle_.gameUI)
        battle_.gameUI->ShowWeekClearScreen();
    else
        battle_.NextLevel();
}

void BattleExits::OnBtnClearWeekClick() { battle_.NextLevel(); }

void BattleExits::NextLevel() {
    battle_.gameState = GameState::PRE_GAME_OVER;
    battle_.StopStartRoutines();
    battle_.ReportSongCompleted();
    LevelController* level = LevelController::ins.get();
    if (!level) {
        battle_.GoToHome();
        return;
    }
    // Added before a next song is looked for, so the play counts even when the list is at its end
    // and the way leads home.
    battle_.AddPlayScoreToLevel();
    SongPtr next = level->NextSong();
    battle_.PlayConfirmSound();
    if (!next) {
        battle_.GoToHome();
        return;
    }
    // Free play may carry a note direction that the next song has not unlocked, so it is set back
    // before that song starts. Other modes keep theirs.
    if (level->gameMode == GameMode::FreePlay && !next->IsNoteUpUnlocked())
        level->gameNoteDirection = NoteDirection::UP_TO_DOWN;
    if (level->CanUnlockSong()) GameStatic::setSongStatus(next->id, 1);
    battle_.StartRoutine(battle_.NextSongCor(next, level->gameMode, level->gameDifficultMode, level->IsTryWeek()));
}

eng::Routine BattleExits::NextSongCor(SongPtr next, GameMode mode, DifficultMode difficulty, bool isTryWeek) {
    LevelController* level = LevelController::ins.get();
    // Copied before the wait, since the start below clears them. A story score of 500 is thus 500
    // again once the next song has started.
    const int story = level ? level->currentScore : 0;
    const int week = level ? level->weekScore : 0;
    const int lastWeek = level ? level->lastScoredWeek : -1;
    co_await battle_.StartSongRoutine(next, mode, difficulty, isTryWeek);
    // Starting the song starts the level's totals afresh; a story or event play runs on
    // through its weeks, so it keeps them.
    level = LevelController::ins.get();
    // The level is fetched again after the wait, as the old pointer may no longer hold.
    if (!level || (mode != GameMode::StoryMode && mode != GameMode::EventMode)) co_return;
    // If another song was chosen during the start, the saved totals no longer belong to the
    // current play and are dropped.
    if (level->GetCurrentSong() != next) co_return;
    level->currentScore = story;
    level->weekScore = week;
    level->lastScoredWeek = lastWeek;
}

// Unlike NextLevel(), adds no score and reports no completed song: the play is given up for a new
// one.
void BattleExits::ReplayLevel() {
    battle_.gameState = GameState::PRE_GAME_OVER;
    battle_.StopStartRoutines();
    LevelController* level = LevelController::ins.get();
    if (level && level->ReplaySong())
        battle_.StartRoutine(ReloadSongCor());
    else
        battle_.GoToHome();
}

void BattleExits::PreviousLevel() {
    // Loading begins before the score and the song are settled, so it runs on behind the loading
    // screen and the interstitial.
    battle_.StartLoadNextLevel();
    battle_.gameState = GameState::PRE_GAME_OVER;
    battle_.StopStartRoutines();
    LevelController* level = LevelController::ins.get();
    if (!level) {
        battle_.GoToHome();
        return;
    }
    battle_.AddPlayScoreToLevel();
    if (level->PreviousSong())
        battle_.StartRoutine(ReloadSongCor());
    else
        battle_.GoToHome();
}

void BattleExits::StartLoadNextLevel() {
    // The flag is set once and stays set, so later calls keep the first operation instead of
    // loading the scene twice.
    if (isLoadingNextScene_) return;
    isLoadingNextScene_ = true;
    battle_.sceneLoadOperation = eng::SceneManager::LoadSceneAsync(LevelController::GetSceneGameName());
    if (battle_.sceneLoadOperation) battle_.sceneLoadOperation->allowSceneActivation = false;
}

eng::Routine BattleExits::ReloadSongCor() {
    if (SceneLoading* loading = SceneLoading::Instance()) {
        loading->StartLoading();
        LevelController* level = LevelController::ins.get();
        if (SongPtr song = level ? level->GetCurrentSong() : nullptr) loading->ShowSong(*song);
    }
    // Gives the loading screen a moment in real time before the interstitial is asked for.
    co_await eng::WaitRealtime{0.6};
    flow::StopMenuMusic();
    // The callback may come when the battle is gone, so it holds a reference to check and not a
    // plain pointer.
    eng::Ref<GameController> self(&battle_);
    flow::AfterMainInterstitial([self] {
        if (GameController* me = self.get()) me->NextLevelCorFinish();
    });
}

void BattleExits::NextLevelCorFinish() {
    GameOverController* panel = battle_.gameUI ? battle_.gameUI->gameOverController.get() : nullptr;
    LevelController* level = LevelController::ins.get();
    // Boosts are offered only on a replay asked for from the game-over panel; the previous song
    // goes straight to the load.
    if (panel && panel->isReplayPress && level) {
        std::vector<int> offers;
        if (!level->isBoostHealth) offers.push_back(kBoostHealth);
        // Ghost tapping needs the item in hand and the boost not yet on. With both boosts open the
        // list is {0, 3}, and one of them is drawn by index.
        if (level->HasGhostTappingItem() && !level->isGhostTapping) offers.push_back(kBoostGhostTap);
        if (!offers.empty()) {
            const int kind = offers[static_cast<std::size_t>(
                eng::Random::Default().Range(0, static_cast<int>(offers.size())))];
            // The loading screen from ReloadSongCor() is taken down first, so that the offer can
            // be seen.
            if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
            panel->ShowBoostItemAutoUse(kind);
            return;  // the panel activates the scene
        }
    }
    // After PreviousLevel() the load is already under way and this call does nothing; for a replay
    // it starts here. Either way the scene is then let go.
    battle_.StartLoadNextLevel();
    if (battle_.sceneLoadOperation) battle_.sceneLoadOperation->allowSceneActivation = true;
}

// Loads the scene directly, with no held operation, loading screen or interstitial.
void BattleExits::ReloadScene() {
    flow::StopMenuMusic();
    eng::SceneManager::LoadScene(LevelController::GetSceneGameName());
}

// Restarts within the running scene: the battle is reset first, and only then may the music start
// it again.
void BattleExits::replay() {
    battle_.ResetGame();
    if (MusicController* music = battle_.musicController.get()) music->SetCanStartGame(true);
}

// ---------------------------------------------------------------- GameController's ways out, forwarded to the exits

void GameController::GoToHome() { battleExits_->GoToHome(); }
eng::Routine GameController::GoToHomeCor() { return battleExits_->GoToHomeCor(); }
void GameController::OnBtnNextClick() { battleExits_->OnBtnNextClick(); }
void GameController::OnBtnClearWeekClick() { battleExits_->OnBtnClearWeekClick(); }
void GameController::NextLevel() { battleExits_->NextLevel(); }
eng::Routine GameController::NextSongCor(SongPtr next, GameMode mode, DifficultMode difficulty, bool isTryWeek) {
    // `next` is this call's own copy, so it is handed on without another.
    return battleExits_->NextSongCor(std::move(next), mode, difficulty, isTryWeek);
}
void GameController::ReplayLevel() { battleExits_->ReplayLevel(); }
void GameController::PreviousLevel() { battleExits_->PreviousLevel(); }
void GameController::StartLoadNextLevel() { battleExits_->StartLoadNextLevel(); }
void GameController::NextLevelCorFinish() { battleExits_->NextLevelCorFinish(); }
void GameController::ReloadScene() { battleExits_->ReloadScene(); }
void GameController::replay() { battleExits_->replay(); }

}  // namespace bb
