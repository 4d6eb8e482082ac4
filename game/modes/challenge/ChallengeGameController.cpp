/*
 * Runs a battle as a challenge on top of the base controller. After score changes, box touches and
 * misses it pushes the match record to the activity center, with which it registers in Start.
 * Handle receives activities and opens the panel for a broken challenge or a finished game. The
 * remaining methods load the next scene: the challenge battle again, the challenge screen, mode
 * select or an event's own scene.
 */
#include "game/modes/challenge/ChallengeGameController.h"

#include "game/battle/flow/FlowServices.h"
#include "game/progression/GameActivityCenter.h"
#include "game/progression/PlayingChallengeSongActivity.h"
#include "game/progression/challenges/BaseChallenge.h"
#include "game/progression/screens/challenge/ChallengeBrokenGameResult.h"
#include "game/progression/screens/challenge/ChallengeGameResult.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/ui/SceneLoading.h"

namespace bb {

void ChallengeGameController::Start() {
    GameController::Start();
    // Registered after the base has started, so an activity that arrives from here on meets a
    // started controller.
    GameActivityCenter::GetOrCreate()->Register(this);
}

void ChallengeGameController::OnDestroy() {
    // Runs before the base teardown, the reverse of the order in Start.
    Dispose();
    GameController::OnDestroy();
}

void ChallengeGameController::updateScore(int value) {
    // The base applies the change first, so the record pushed next is filled after it; the touch
    // and miss overrides keep the same order.
    GameController::updateScore(value);
    PushLiveChallengeActivity();
}

// Does not call the base version. It only records and pushes the finished game; the result panel
// opens in Handle when a GameFinishedActivity arrives.
void ChallengeGameController::ShowGameResult() { RecordAndPushFinishedGame(); }

TouchState ChallengeGameController::PlayBoxTouchedEffectText(BoxBase* box) {
    const TouchState state = GameController::PlayBoxTouchedEffectText(box);
    PushLiveChallengeActivity();
    return state;
}

void ChallengeGameController::MissNote(int lane, float healthLoss) {
    GameController::MissNote(lane, healthLoss);
    PushLiveChallengeActivity();
}

void ChallengeGameController::StartLoadNextLevel() {
    // An operation already under way is kept, so a second call does not load the scene twice.
    if (sceneLoadOperation) return;
    sceneLoadOperation = eng::SceneManager::LoadSceneAsync(SCENE_GAME_CHALLENGE);
    // The scene loads in the background but does not take over until this flag is set to true.
    if (sceneLoadOperation) sceneLoadOperation->allowSceneActivation = false;
}

eng::Routine ChallengeGameController::GoToHomeCor() {
    co_await eng::WaitRealtime{1.0};
    flow::AfterMainInterstitial([] { eng::SceneManager::LoadScene(SCENE_CHALLENGE); });
}

void ChallengeGameController::PushLiveChallengeActivity() {
    FillMatchRecorder();
    // Tested after the fill; with no recorder nothing is pushed.
    if (!matchRecorder) return;
    GameActivityCenter::GetOrCreate()->PushActivity(std::make_shared<PlayingChallengeSongActivity>(matchRecorder));
}

void ChallengeGameController::GoToModeSelect() {
    flow::StopMenuMusic();
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
    flow::ShowBanner();
    StartRoutine(GoToModeSelectCor());
}

eng::Routine ChallengeGameController::GoToModeSelectCor() {
    co_await eng::WaitRealtime{1.0};
    // Mode select is the fallback: it stays the target without a level state, with an empty event
    // id, or when the id names no registered scene.
    std::string scene = SCENE_MODE_SELECT;
    LevelController* level = LevelController::ins.get();
    if (level && !level->eventId.empty()) {
        // An event's id names its scene only when such a scene is registered.
        if (eng::World::Current().HasScene(level->eventId))
            scene = level->eventId;
        else
            eng::Log::Warning("ChallengeGameController :: no event scene :: " + level->eventId);
    }
    // The name is captured by copy, because the callback may run after this routine and its locals
    // are gone.
    flow::AfterMainInterstitial([scene] { eng::SceneManager::LoadScene(scene); });
}

void ChallengeGameController::Handle(const std::shared_ptr<IGameActivity>& activity) {
    if (!activity) return;
    if (auto* broken = dynamic_cast<ChallengeBrokenActivity*>(activity.get())) {
        eng::Log::Info(kBrokeLog);
        // The game pauses even when no panel is assigned to show the outcome.
        PauseGame();
        if (ChallengeBrokenGameResult* panel = challengeBrokenGameResult.get())
            panel->Show(BaseChallenge::PlayingChallenge, BaseChallenge::PlayingChallengeAchievement,
                        ChallengeMatchResult(broken->GetRecorder(), broken->GetChallenge()));
        return;
    }
    // An activity of neither type passes through without effect.
    if (auto* finished = dynamic_cast<GameFinishedActivity*>(activity.get())) {
        if (ChallengeGameResult* panel = challengeGameResult.get())
            panel->Show(BaseChallenge::PlayingChallenge, BaseChallenge::PlayingChallengeAchievement, *finished);
    }
}

}  // namespace bb
