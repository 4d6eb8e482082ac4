#include "game/battle/flow/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdk/VideoPlayer.h"
#include "game/battle/camera/CameraDirector.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/highway/NoteHighway.h"
#include "game/battle/stage/Character.h"
#include "game/battle/panels/GameOverController.h"
#include "game/battle/score/ScoreBook.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/PlayerHealth2.h"
#include "game/battle/hud/HealthBar.h"
#include "game/battle/flow/InGameAnimationControl.h"
#include "game/battle/stage/MapData.h"
#include "game/battle/stage/MapDataLoader.h"
#include "game/battle/stage/NoteThemeData.h"
#include "game/battle/stage/StageSetup.h"
#include "game/battle/tutorial/TutorialController.h"
#include "game/music/AudioManager2.h"
#include "game/music/DataEventHandler.h"
#include "game/music/MusicController.h"
#include "game/music/MusicPlayer.h"
#include "game/music/StreamVideoPlayer.h"
#include "game/screens/Dialog.h"
#include "game/services/AdsManager.h"
#include "game/state/AppConstants.h"
#include "game/state/DelayedAction.h"
#include "game/state/GameStatic.h"
#include "game/state/LevelController.h"
#include "game/state/PlayerStats.h"
#include "game/state/SceneLoading.h"

namespace bb {

namespace {

constexpr int kBoostHealth = 0;
constexpr int kBoostGhostTap = 3;

// The sound service only when it is already there: the battle never brings it up itself.
AudioManager2* Sound() { return eng::FindObjectOfType<AudioManager2>(true); }

void StopMenuMusic() {
    if (AudioManager2* sound = Sound()) sound->StopBGM();
}

void PlayMenuMusic(const std::shared_ptr<eng::AudioClip>& clip) {
    if (!clip) return;
    if (AudioManager2* sound = Sound()) sound->PlayBGMusic(clip, false);
}

void ShowBanner() {
    if (AdsManager* ads = AdsManager::ins.get()) ads->showBannerView(true);
}

void HideBanner() {
    if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView(false);
}

// The main interstitial, then `next` (with whether one was shown); at once without the facade.
void AfterMainInterstitial(std::function<void()> next) {
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        next();
        return;
    }
    ads->ShowAdsAndLoading(
        true, [next](bool shown) {
            if (!shown) next();
        },
        next);
}

}  // namespace

const char* ToString(GameState state) {
    switch (state) {
        case GameState::PREPARING: return "PREPARING";
        case GameState::PLAYING: return "PLAYING";
        case GameState::PAUSE: return "PAUSE";
        case GameState::GAME_OVER: return "GAME_OVER";
        case GameState::PRE_GAME_OVER: return "PRE_GAME_OVER";
        case GameState::PAUSE_TUTORIAL: return "PAUSE_TUTORIAL";
    }
    return "?";
}

const char* ToString(TouchState state) {
    switch (state) {
        case TouchState::PERFECT: return "PERFECT";
        case TouchState::GOOD: return "GOOD";
        case TouchState::COOL: return "COOL";
        case TouchState::BAD: return "BAD";
    }
    return "?";
}

GameController::GameController()
    : noteHighway_(std::make_unique<NoteHighway>(*this)),
      scoreBook_(std::make_unique<ScoreBook>(*this)),
      cameraDirector_(std::make_unique<CameraDirector>(*this)),
      stageSetup_(std::make_unique<StageSetup>(*this)) {}
GameController::~GameController() = default;

// ---------------------------------------------------------------- waking and start

void GameController::Awake() {
    THIS = this;
    eng::Application::setTargetFrameRate(60);
}

void GameController::Start() {
    if (AppConstants::IS_TEST_MODE && bottom1Transform)
        bottom1Transform->transform().setLocalPosition({bottom1Transform->transform().localPosition().x, -2.85f, 0.f});
    LevelController* level = LevelController::ins.get();
    SongPtr song = level ? level->GetCurrentSong() : currentSong;
    if (!song) {
        eng::Log::Error("GameController :: no song to play, going home");
        GoToHome();
        return;
    }
    initGame(song, "", false);
    if (gameUI) gameUI->UpdateScoreInfo(GetScoreLine());
    StopMenuMusic();
    ReportSongStarted();
}

void GameController::initGame(SongPtr song, const std::string&, bool) {
    if (!song) return;
    currentSong = song;
    LevelController* level = LevelController::ins.get();
    DifficultMode difficulty = level ? level->gameDifficultMode : DifficultMode::normal;
    SetMatchRecorder(CreateMatchRecorder(song->id, song->week, song->weekId, difficulty));
    songID = song->id;
    isDataSwap = song->isDataSwap;
    InitTapAreaOffsets();
    StartRoutine(LoadMapData(song));
    // The first song of the story, the tutorial song, teaches the game, on the ordinary
    // highway only. The id test keeps other songs that happen to open a story list untaught.
    if (level && level->currentSongId == 0 && level->gameMode == GameMode::StoryMode && !isNoteDownToUp &&
        !isTwoDuelerMode && songID == Song::TutorialId && !GetComponent<TutorialController>())
        gameObject()->AddComponent<TutorialController>();
}

void GameController::InitTapAreaOffsets() {
    tapAreaOffsetY = AppConstants::TAP_LINE_Y;
    tapArea2OffsetY = AppConstants::PERFECT_LINE_OFFSET;
    baseSpeed = AppConstants::BASE_NOTE_SPEED;
}

// ---------------------------------------------------------------- starting

void GameController::StartAfterIntro() {
    StopMenuMusic();
    isReadyToStart = true;
    if (!isStarted) startGame(1);
}

void GameController::startGame(int kind) {
    if (!isReadyToStart) return;
    MusicController* music = musicController.get();
    if (!music || !music->CanStartGame()) return;
    // Paused before the first start: the resume starts it.
    if (gameState == GameState::PAUSE) return;
    isStarted = true;
    if (kind == 1) music->SetCanGenerateNextNote(true);
    StopStartRoutines();
    countDownRoutine_ = StartRoutine(CountDownCor(false));
}

void GameController::StopStartRoutines() {
    StopRoutine(countDownRoutine_);
    StopRoutine(startPlayRoutine_);
    countDownRoutine_ = {};
    startPlayRoutine_ = {};
}

eng::Routine GameController::CountDownCor(bool isAfterPause) {
    co_await eng::WaitFrame{};
    const float seconds = isAfterPause ? 3.f : std::fabs(3.f - timeMoving);
    startPlayRoutine_ = StartRoutine(StartPlayCor(seconds, isAfterPause));
    if (gameUI) gameUI->StartGameCount();
    StartRoutine(IntroZoomCor());
}

eng::Routine GameController::StartPlayCor(float seconds, bool) {
    co_await eng::WaitSeconds{seconds};
    // A pause stops this routine; the check stays for a pause from a state that keeps it.
    if (gameState == GameState::PAUSE) co_return;
    if (gameUI) gameUI->EndAnimation();
    gameState = GameState::PLAYING;
    if (!isMusicStarted_) currentTimeMusic = static_cast<float>(timeWaitBeforStart);
    // The notes on the highway are placed for the music time they will meet the line at: the
    // music (re)starts once the container has travelled the lead-in the notes need, whether
    // this is the first start (a whole travel time), a revival (the rewind plus a travel time)
    // or a pause in mid-song (nothing left to wait for).
    if (MusicController* music = musicController.get()) {
        const float target = music->GetCurrentTimePlay() + timeMoving;
        const float tolerance = 0.5f * std::max(eng::Time::deltaTime(), 1.f / 240.f);
        if (movingTime + tolerance < target) {
            auto travelled = [this, target, tolerance] { return movingTime + tolerance >= target; };
            eng::WaitUntil wait(travelled);
            co_await wait;
        }
        if (gameState != GameState::PLAYING || !musicController) co_return;
        musicController.get()->PlayMusic();
    }
    isMusicStarted_ = true;
    OnMusicStarted();
}

void GameController::OnMusicStarted() {}

// ---------------------------------------------------------------- the frame

// One battle frame. The order is written here once, because each step reads what the one
// before it left:
//  1. clock    the highway's time follows the song clock (the frame clock only in a lead-in,
//              before the music runs); a song whose clock reached its end ends here;
//  2. spawn    chart groups due by the spawn horizon become notes, placed at their line times;
//  3. place    the note container stands where the song time says, so every note is exactly
//              (line time - song time) x speed from the perfect line, after any hitch;
//  4. notes    each live note's checks: a miss past the touch area, the perfect line (the
//              opponent's notes sing themselves there), its exit at the bottom, a hold's end;
//  5. touches  the player's touches hit, follow and release notes and are judged; score,
//              combo, accuracy and health move with each hit and miss of steps 4 and 5;
//  6. HUD      the camera's focus turn, the tap-area button groups and the camera on an
//              object show this frame's state.
// During a tutorial pause the song stands still: only touches and the HUD step run.
void GameController::Update() {
    if (gameState == GameState::PLAYING) {
        const float dt = eng::Time::deltaTime();
        currentTimeMusic += dt;
        focusTimer += dt;
        if (currentTimeMusic > static_cast<float>(timeWaitBeforStart)) {
            AdvanceHighwayClock(dt);
            if (MusicController* music = musicController.get(); music && music->CheckEndSong()) {
                EndSong();
                return;
            }
            LevelController* level = LevelController::ins.get();
            if (level && level->customSongData)
                GenerateCustomSongNote();
            else
                GenerateNote();
            MoveBoxsContainer();
            UpdateNotes();
        }
    }
    if (gameState == GameState::PLAYING || gameState == GameState::PAUSE_TUTORIAL) {
        if (canTouchedNote) HandleTouch();
        cameraDirector_->Update();  // the camera turns when the focus has rested a few beats
        CheckAndUpdateTapAreaButtonGroup();
        UpdateFocusObject();
    }
}

// ---------------------------------------------------------------- pause and resume

void GameController::PauseGame() {
    // Only a song that is counting down or running can be paused: a paused finished or lost
    // song would be put back into play by the resume.
    if (gameState == GameState::PAUSE_TUTORIAL) {
        if (MusicController* music = musicController.get()) music->PauseMusic();
        return;
    }
    if (gameState != GameState::PLAYING && gameState != GameState::PREPARING) return;
    gameState = GameState::PAUSE;
    // The count-down and its start routine go with the pause; the resume counts down afresh.
    StopStartRoutines();
    if (gameUI) gameUI->EndStartGameCount();
    if (MusicController* music = musicController.get()) music->PauseMusic();
}

void GameController::ResumeGame() {
    if (gameState != GameState::PAUSE) return;
    gameState = GameState::PREPARING;
    if (isStarted) {
        StopStartRoutines();
        countDownRoutine_ = StartRoutine(CountDownCor(movingTime > 0.f));
    } else {
        startGame(1);
    }
    HideBanner();
}

void GameController::PauseTutorial() {
    if (gameState != GameState::PLAYING) return;
    gameState = GameState::PAUSE_TUTORIAL;
    if (MusicController* music = musicController.get()) music->PauseMusic();
}

void GameController::ResumeTutorial() {
    if (gameState != GameState::PAUSE_TUTORIAL) return;
    gameState = GameState::PLAYING;
    if (MusicController* music = musicController.get(); music && isMusicStarted_) music->PlayMusic();
}

void GameController::OnApplicationPause(bool paused) {
    GameStatic* hub = GameStatic::ins.get();
    if (hub && hub->currentScreen != GameScreen::GAME_SCREEN) return;
    if (paused) {
        if (gameState == GameState::PLAYING) PauseGame();
    } else {
        if (gameState == GameState::PAUSE) ResumeGame();
    }
}

// ---------------------------------------------------------------- end of song

void GameController::EndSong() {
    eng::Log::Info("Song end. Start bonus time");
    gameState = GameState::PRE_GAME_OVER;
    StopStartRoutines();
    if (MusicController* music = musicController.get()) music->PauseMusic();
    if (!mapData || mapData->listEndAnimation.empty()) {
        EndAnimationEnd();
        return;
    }
    isReadyToStart = false;
    playingAnimations = mapData->listEndAnimation;
    animationRoutine = StartRoutine(PlayEndAnimationsCor());
}

eng::Routine GameController::PlayEndAnimationsCor() {
    ShowBanner();
    if (gameUI) gameUI->StartAnimation();
    onAnimationsDone = [this] { EndAnimationEnd(); };
    FocusCharacter(nullptr);
    if (mapData) PlayMenuMusic(mapData->backgroundMusicEnd);
    co_await eng::WaitSeconds{1.0};
    std::vector<eng::Ref<eng::GameObject>> list = playingAnimations;
    for (auto& object : list) co_await RunAnimation(object);
    EndAnimationEnd();
}

void GameController::EndAnimationEnd() {
    StopMenuMusic();
    isReadyToStart = true;
    ShowGameResult();
    if (mapData) PlayMenuMusic(mapData->musicInst);
    LevelController* level = LevelController::ins.get();
    if (level) level->ResetBoostEffect();
    ShowBanner();
    const GameMode mode = level ? level->gameMode : GameMode::StoryMode;
    switch (mode) {
        case GameMode::FreePlay: {
            eng::Ref<GameController> self(this);
            auto post = [self] {
                GameController* me = self.get();
                if (!me) return;
                me->FillMatchRecorder();
                me->PushFinishedGameActivity();
            };
            // Posted when the interstitial starts or is refused, not when it closes.
            if (AdsManager* ads = AdsManager::ins.get())
                ads->ShowAdsAndLoading(true, [post](bool) { post(); }, nullptr);
            else
                post();
            break;
        }
        case GameMode::StoryMode:
        case GameMode::SkyStepFreePlay:
        case GameMode::FreePlayShottingGame:
            FillMatchRecorder();
            PushFinishedGameActivity();
            break;
        case GameMode::EventMode:
        case GameMode::Challenge: break;
    }
}

void GameController::ShowGameResult() {
    if (gameUI) gameUI->ShowResultScreen(GetPlayResult());
}

// ---------------------------------------------------------------- loss

void GameController::PreGameOver() {
    LevelController* level = LevelController::ins.get();
    // The first song of the ordered list cannot be lost.
    if (!level || level->currentSongId == 0) return;
    if (gameState == GameState::GAME_OVER) return;
    eng::Log::Info("PreGameOver");
    gameState = GameState::GAME_OVER;
    StopStartRoutines();
    boxNumPool.ReturnAll();
    if (!mapData || mapData->listLoseAnimation.empty()) {
        LoseAnimationEnd();
    } else {
        isReadyToStart = false;
        playingAnimations = mapData->listLoseAnimation;
        animationRoutine = StartRoutine(PlayLoseAnimationsCor());
    }
    if (MusicController* music = musicController.get()) music->PauseMusic();
    ReportSongFailed();
}

eng::Routine GameController::PlayLoseAnimationsCor() {
    ShowBanner();
    if (gameUI) gameUI->StartAnimation();
    onAnimationsDone = [this] { LoseAnimationEnd(); };
    FocusCharacter(nullptr);
    if (mapData) PlayMenuMusic(mapData->backgroundMusicEnd);
    co_await eng::WaitSeconds{1.0};
    std::vector<eng::Ref<eng::GameObject>> list = playingAnimations;
    for (auto& object : list) co_await RunAnimation(object);
    LoseAnimationEnd();
}

void GameController::LoseAnimationEnd() {
    StopMenuMusic();
    isReadyToStart = true;
    LevelController* level = LevelController::ins.get();
    if (level && level->numRevival < AppConstants::MAX_REVIVALS) {
        if (gameUI) gameUI->ShowReplayScreen();
    } else {
        gameOver();
    }
}

void GameController::gameOver() {
    eng::Log::Info("GameOver");
    gameState = GameState::GAME_OVER;
    FocusCharacter(nullptr);
    if (gameUI) gameUI->ShowGameOverScreen(mapData ? mapData->animCustomGameOver.get() : nullptr);
    PushGameOverActivity();
    AddPlayScoreToLevel();
    if (LevelController* level = LevelController::ins.get()) {
        level->ResetBoostEffect();
        level->ResetCustomSong();
    }
    ShowBanner();
}

// ---------------------------------------------------------------- revival

void GameController::Revival(bool isHalfHealth) {
    LevelController* level = LevelController::ins.get();
    if (level) level->numRevival += 1;
    if (healthBar) healthBar->SetPlayerHealth(isHalfHealth ? healthBar->MAX_HEALTH / 2.f : healthBar->MAX_HEALTH);
    if (PlayerHealth2::ins) PlayerHealth2::ins->RecoverFull();
    float rewind = 0.f;
    if (MusicController* music = musicController.get()) {
        const float now = music->GetCurrentTimePlay();
        // Early in a song there is less to rewind than asked for.
        rewind = std::clamp(AppConstants::REVIVAL_REWIND_SECONDS, 0.f, std::max(now, 0.f));
        music->SetTimePlayMusic(now - rewind);
    }
    eng::Ref<GameController> self(this);
    StartRoutine(DelayedAction::InvokeAfter(0.5, [self, rewind] {
        if (GameController* me = self.get()) me->ContinueAfterRevival(rewind);
    }));
}

void GameController::ContinueAfterRevival(float rewind) {
    // The highway goes back by the rewind and one travel time: the notes come in again and the
    // music restarts once they have travelled that lead-in.
    const float back = std::min(rewind + timeMoving, std::max(movingTime, 0.f));
    movingTime -= back;
    MoveBoxsContainer();
    if (MusicController* music = musicController.get()) {
        unDyingUntil = music->GetCurrentTimePlay() + AppConstants::REVIVAL_NO_DAMAGE_SECONDS;
        music->ChangeBPM(music->bpm);
    }
    startGame(0);
}

// ---------------------------------------------------------------- leaving

void GameController::GoToHome() {
    StopMenuMusic();
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
    ShowBanner();
    StartRoutine(GoToHomeCor());
}

eng::Routine GameController::GoToHomeCor() {
    co_await eng::WaitRealtime{1.0};
    LevelController* level = LevelController::ins.get();
    std::string scene = level && level->gameMode == GameMode::StoryMode ? SCENE_HOME : SCENE_LEVEL_SELECT;
    if (level && !level->eventId.empty()) scene = level->eventId;
    AfterMainInterstitial([scene] { eng::SceneManager::LoadScene(scene); });
}

void GameController::OnBtnNextClick() {
    LevelController* level = LevelController::ins.get();
    if (level && level->IsClearWeek() && gameUI)
        gameUI->ShowWeekClearScreen();
    else
        NextLevel();
}

void GameController::OnBtnClearWeekClick() { NextLevel(); }

void GameController::NextLevel() {
    gameState = GameState::PRE_GAME_OVER;
    StopStartRoutines();
    ReportSongCompleted();
    LevelController* level = LevelController::ins.get();
    if (!level) {
        GoToHome();
        return;
    }
    AddPlayScoreToLevel();
    SongPtr next = level->NextSong();
    PlayConfirmSound();
    if (!next) {
        GoToHome();
        return;
    }
    if (level->gameMode == GameMode::FreePlay && !next->IsNoteUpUnlocked())
        level->gameNoteDirection = NoteDirection::UP_TO_DOWN;
    if (level->CanUnlockSong()) GameStatic::setSongStatus(next->id, 1);
    StartRoutine(NextSongCor(next, level->gameMode, level->gameDifficultMode, level->IsTryWeek()));
}

eng::Routine GameController::NextSongCor(SongPtr next, GameMode mode, DifficultMode difficulty, bool isTryWeek) {
    LevelController* level = LevelController::ins.get();
    const int story = level ? level->currentScore : 0;
    const int week = level ? level->weekScore : 0;
    const int lastWeek = level ? level->lastScoredWeek : -1;
    co_await StartSongRoutine(next, mode, difficulty, isTryWeek);
    // Starting the song starts the level's totals afresh; a story or event play runs on
    // through its weeks, so it keeps them.
    level = LevelController::ins.get();
    if (!level || (mode != GameMode::StoryMode && mode != GameMode::EventMode)) co_return;
    if (level->GetCurrentSong() != next) co_return;
    level->currentScore = story;
    level->weekScore = week;
    level->lastScoredWeek = lastWeek;
}

void GameController::ReplayLevel() {
    gameState = GameState::PRE_GAME_OVER;
    StopStartRoutines();
    LevelController* level = LevelController::ins.get();
    if (level && level->ReplaySong())
        StartRoutine(ReloadSongCor());
    else
        GoToHome();
}

void GameController::PreviousLevel() {
    StartLoadNextLevel();
    gameState = GameState::PRE_GAME_OVER;
    StopStartRoutines();
    LevelController* level = LevelController::ins.get();
    if (!level) {
        GoToHome();
        return;
    }
    AddPlayScoreToLevel();
    if (level->PreviousSong())
        StartRoutine(ReloadSongCor());
    else
        GoToHome();
}

void GameController::StartLoadNextLevel() {
    if (isLoadingNextScene_) return;
    isLoadingNextScene_ = true;
    sceneLoadOperation = eng::SceneManager::LoadSceneAsync(LevelController::GetSceneGameName());
    if (sceneLoadOperation) sceneLoadOperation->allowSceneActivation = false;
}

eng::Routine GameController::ReloadSongCor() {
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
    co_await eng::WaitRealtime{0.6};
    StopMenuMusic();
    eng::Ref<GameController> self(this);
    AfterMainInterstitial([self] {
        if (GameController* me = self.get()) me->NextLevelCorFinish();
    });
}

void GameController::NextLevelCorFinish() {
    GameOverController* panel = gameUI ? gameUI->gameOverController.get() : nullptr;
    LevelController* level = LevelController::ins.get();
    if (panel && panel->isReplayPress && level) {
        std::vector<int> offers;
        if (!level->isBoostHealth) offers.push_back(kBoostHealth);
        if (level->HasGhostTappingItem() && !level->isGhostTapping) offers.push_back(kBoostGhostTap);
        if (!offers.empty()) {
            const int kind = offers[static_cast<std::size_t>(
                eng::Random::Default().Range(0, static_cast<int>(offers.size())))];
            if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
            panel->ShowBoostItemAutoUse(kind);
            return;  // the panel activates the scene
        }
    }
    StartLoadNextLevel();
    if (sceneLoadOperation) sceneLoadOperation->allowSceneActivation = true;
}

void GameController::ReloadScene() {
    StopMenuMusic();
    eng::SceneManager::LoadScene(LevelController::GetSceneGameName());
}

void GameController::replay() {
    ResetGame();
    if (MusicController* music = musicController.get()) music->SetCanStartGame(true);
}

// ---------------------------------------------------------------- resetting

void GameController::ResetGame() {
    noteHighway_->ReadSpawnSettings();
    resetSpeed();
    ResetBoard(true);
    score = 0;
    scoreAddedToLevel = 0;
    hasAddedScoreToLevel = false;
    passedPlayerNoteCount = 0;
    PlayerStats::IncreasePlaySongCount();
    combo = 0;
    UnlockFocusCharacter();
    missCount = perfectCount = goodCount = coolCount = badCount = 0;
}

void GameController::ResetBoard(bool isClear) {
    noteHighway_->ResetBoard(isClear);
    currentTimeMusic = 0.f;
    touchedBoxes.clear();
    lastTouchedBox = nullptr;
    isMusicStarted_ = false;
}

void GameController::OnDestroy() {
    eng::Tweens::Kill(gameObject());
    if (mapData) RemoveTick(mapData.get());
    if (healthBar && healthDieSub_) healthBar->onDie.Unsubscribe(healthDieSub_);
    if (MusicController* music = musicController.get()) music->Dispose();
    if (THIS.get() == this) THIS = nullptr;
}

// ---------------------------------------------------------------- animations

eng::Routine GameController::PlayStartAnimationsCor() {
    if (gameUI) gameUI->StartAnimation();
    onAnimationsDone = [this] { StartAfterIntro(); };
    if (mapData) PlayMenuMusic(mapData->backgroundMusicStart);
    std::vector<eng::Ref<eng::GameObject>> list = playingAnimations;
    for (auto& object : list) {
        eng::Routine run = RunAnimation(object);
        co_await run;
    }
    StartAfterIntro();
}

eng::Routine GameController::RunAnimation(eng::Ref<eng::GameObject> object) {
    if (!object) {
        eng::Log::Error("Co animation null hoac khong hop le");
        co_return;
    }
    auto* control = object->GetComponent<InGameAnimationControl>();
    if (!control) control = object->AddComponent<InGameAnimationControl>();
    if (control->isPlayed) co_return;
    control->isPlayed = true;

    if (auto* animator = object->GetComponent<eng::Animator>()) {
        object->SetActive(true);
        std::vector<eng::AnimatorClipInfo> clips = animator->clips();
        const float length = clips.empty() ? 0.f : clips.front().length;
        const float speed = animator->GetCurrentStateInfo().speed * animator->speed;
        co_await eng::WaitSeconds{speed > 0.f ? length / speed : length};
        if (object) object->SetActive(false);
        co_return;
    }

    if (eng::Ref<Dialog> dialog = object->GetComponent<Dialog>()) {
        // A stage the player picked brings its own dialogue when it allows changes.
        const bool pickedStage = !selectedMapId.empty() && selectedMapId != MapDataLoader::kDefaultMap && mapData &&
                                 mapData->isAllowChangeCharacter;
        const std::string id = pickedStage ? selectedMapId : songID;
        object->SetActive(true);
        dialog->Load("maps/" + id + "Dialogue", nullptr);
        auto hidden = [dialog] { return !dialog || !dialog->gameObject()->activeInHierarchy(); };
        eng::WaitUntil closed(hidden);
        co_await closed;
        co_return;
    }

    if (eng::Ref<StreamVideoPlayer> stream = object->GetComponent<StreamVideoPlayer>()) {
        introVideoPlayer = stream.get();
        object->SetActive(true);
        stream->Preload();
        auto ready = [stream] {
            return !stream || (stream->isStreamReadyToStart && stream->isVideoPlayerSeekComplete);
        };
        eng::WaitUntil prepared(ready);
        co_await prepared;
        if (stream && !stream->isStreamLoadError) {
            stream->Play();
            co_await eng::WaitSeconds{std::max(stream->GetLength(), 0.f)};
        }
        if (stream) stream->Pause();
        if (object) object->SetActive(false);
        introVideoPlayer = nullptr;
        co_return;
    }

    if (eng::Ref<eng::VideoPlayer> video = object->GetComponent<eng::VideoPlayer>()) {
        object->SetActive(true);
        // The card shows on the object's own sprite when no other target was given.
        if (!video->targetRenderer) video->targetRenderer = object->GetComponent<eng::SpriteRenderer>();
        video->Play();
        co_await eng::WaitSeconds{static_cast<float>(video->length())};
        if (object) object->SetActive(false);
        co_return;
    }

    eng::Log::Error("Co animation null hoac khong hop le");
}

void GameController::SkipAnimation() {
    if (!animationRoutine.running()) return;
    for (auto& object : playingAnimations) {
        if (!object) continue;
        auto* control = object->GetComponent<InGameAnimationControl>();
        if (!control) control = object->AddComponent<InGameAnimationControl>();
        if (control->isPlayed) continue;
        if (!control->canIgnore) break;
        control->isPlayed = true;
    }
    StopRoutine(animationRoutine);
    animationRoutine = StartRoutine(SkipAnimationsCor());
}

eng::Routine GameController::SkipAnimationsCor() {
    std::vector<eng::Ref<eng::GameObject>> list = playingAnimations;
    for (auto& object : list) {
        if (!object) continue;
        auto* control = object->GetComponent<InGameAnimationControl>();
        if (control && control->isPlayed) {
            // The video the skipped routine was showing stops with it.
            if (introVideoPlayer && introVideoPlayer->gameObject() == object.get()) {
                if (auto* stream = dynamic_cast<StreamVideoPlayer*>(introVideoPlayer.get())) stream->Pause();
                introVideoPlayer = nullptr;
            }
            object->SetActive(false);
            continue;
        }
        eng::Routine run = RunAnimation(object);
        co_await run;
    }
    if (gameUI) gameUI->EndAnimation();
    if (std::function<void()> done = onAnimationsDone) done();
}

// ---------------------------------------------------------------- time skip and speed

void GameController::SkipTime(float seconds) {
    MusicController* music = musicController.get();
    if (!music) return;
    const float to = music->GetCurrentTimePlay() + seconds;
    music->SetTimePlayMusic(to);
    boxSquarePool.ReturnAll();
    boxSquareLongPool.ReturnAll();
    for (auto& [key, pool] : specialBoxPoolHash) pool.ReturnAll();
    // The highway stands at the new song time; the notes before it are gone.
    movingTime = to + timeMoving;
    spawnHorizon = movingTime;
    MoveBoxsContainer();
    music->SkipNoteToTime(to);
    // Chart events before the new time are passed over, not raised all at once.
    if (DataEventHandler* events = DataEventHandler::ins.get()) events->SkipEventToTime(to);
}

bool GameController::changeGameSpeed(float rate) {
    if (!(rate > 0.f) || rate == gameSpeed) return false;
    gameSpeed = rate;
    eng::Time::setTimeScale(rate);
    if (musicPlayer) musicPlayer->ChangePlaybackSpeed(rate);
    return true;
}

// ---------------------------------------------------------------- notes at the perfect line

void GameController::OnBoxTriggerPrefectLine(BoxBase* box) {
    if (!box || box->isTriggerPerfect) return;
    box->isTriggerPerfect = true;
    BoxBase* previous = box->previousBox.get();
    if (!box->isTouched && previous && !previous->isTouched && musicPlayer) musicPlayer->SetVolume(true, 0.f);
    cameraDirector_->FocusOnNoteAtLine(box);
}

void GameController::RegisterLaneKeys() {
    eng::Camera* camera = mainCamera.get();
    if (!camera) return;
    for (int lane = 0; lane < kLaneCount && lane < static_cast<int>(listTouchEffect.size()); ++lane) {
        const eng::Ref<eng::GameObject>& receptor = listTouchEffect[static_cast<std::size_t>(lane)];
        if (!receptor) continue;
        const glm::vec3 screen = camera->WorldToScreenPoint(receptor->transform().position());
        eng::Input::SetLaneKeyPoint(lane, {screen.x, screen.y});
    }
}

void GameController::HandleMissNote(BoxBase*) {}
void GameController::HandleEndTouchSuccessNote(BoxBase*) {}

const std::vector<std::string>* GameController::GetStageChartTexts() const {
    return mapData && !mapData->noteDatas.empty() ? &mapData->noteDatas : nullptr;
}

}  // namespace bb
