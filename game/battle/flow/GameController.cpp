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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/stage/Character.h"
#include "game/battle/panels/GameOverController.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/PlayerHealth2.h"
#include "game/battle/hud/HealthBar.h"
#include "game/battle/judge/NoteJudge.h"
#include "game/battle/flow/InGameAnimationControl.h"
#include "game/battle/stage/MapData.h"
#include "game/battle/stage/MapDataLoader.h"
#include "game/battle/stage/NoteThemeData.h"
#include "game/battle/tutorial/TutorialController.h"
#include "game/music/AudioManager2.h"
#include "game/music/DataEventHandler.h"
#include "game/music/MusicController.h"
#include "game/music/MusicPlayer.h"
#include "game/battle/hud/MusicTimeBar.h"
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

GameController::GameController() : noteJudge_(std::make_unique<NoteJudge>(*this)) {}
GameController::~GameController() = default;

// ---------------------------------------------------------------- waking and start

void GameController::Awake() {
    THIS = this;
    eng::Application::setTargetFrameRate(60);
    // What a stage asks of the battle it stands in.
    MapData::battleHooks.hasBattle = [] { return static_cast<bool>(THIS); };
    MapData::battleHooks.subscribeIdle = [](Character& singer) {
        GameController* battle = THIS.get();
        MusicController* music = battle ? battle->musicController.get() : nullptr;
        if (!music) return;
        eng::Ref<Character> ref(&singer);
        battle->beatSubs_.push_back(music->onBPMTick.Subscribe([ref](int bpm) {
            if (ref) ref->Idle(static_cast<float>(bpm));
        }));
    };
    MapData::battleHooks.updateHealthBar = [] {
        if (GameController* battle = THIS.get(); battle && battle->healthBar) battle->healthBar->UpdateBar();
    };
    if (!MusicPlayer::stageMediaOf) MapDataLoader::RegisterStageHooks();
    AttachChartEvents();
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
    if (gameUI) gameUI->UpdateScoreInfo();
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

// ---------------------------------------------------------------- stage loading

MapDataLoader& GameController::Loader() {
    if (!mapDataLoader) {
        mapDataLoader = GetComponent<MapDataLoader>();
        if (!mapDataLoader) mapDataLoader = gameObject()->AddComponent<MapDataLoader>();
    }
    return *mapDataLoader;
}

void GameController::AdoptLoadedStage() {
    MapDataLoader& loader = Loader();
    if (loader.mapData) mapData = loader.mapData;
    selectedMapId = loader.selectedMapId;
    if (loader.tTapArea) tTapArea = loader.tTapArea;
    if (loader.tTapArea2) tTapArea2 = loader.tTapArea2;
    if (loader.perfectArea) perfectArea = loader.perfectArea;
    if (loader.boxSquareTemplate) boxSquareTemplate = loader.boxSquareTemplate;
    if (loader.boxSquareLongTemplate) boxSquareLongTemplate = loader.boxSquareLongTemplate;
    baseCameraSize = loader.baseCameraSize > 0.f ? loader.baseCameraSize : baseCameraSize;
    baseMapScale = loader.baseMapScale;
    mapZoom = loader.mapZoom;
    auto lanesOf = [](eng::GameObject* area, std::vector<eng::Ref<eng::GameObject>>& out) {
        out.clear();
        if (!area) return;
        for (int lane = 0; lane < kLaneCount; ++lane) {
            eng::Transform* t = area->transform().Find("Lane" + std::to_string(lane));
            out.emplace_back(t ? t->gameObject() : nullptr);
        }
    };
    lanesOf(tTapArea.get(), listTouchEffect);
    if (isNoteDownToUp || isTwoDuelerMode) lanesOf(tTapArea2.get(), listNoteTargetEffect);
}

eng::Routine GameController::LoadMapData(SongPtr song) {
    MapDataLoader& loader = Loader();
    loader.background = background;
    loader.mainCamera = mainCamera;
    loader.tapAreaParent = gameObject();
    loader.bottom1Transform = bottom1Transform;
    loader.topTransform = topTransform;
    loader.musicController = musicController;
    loader.tapAreaOffsetY = tapAreaOffsetY;
    loader.tapArea2OffsetY = tapArea2OffsetY;
    loader.isNoteDownToUp = isNoteDownToUp;
    loader.isTwoDuelerMode = isTwoDuelerMode;
    loader.defaultNoteSkin = defaultNoteSkin;
    isChartFailed_ = false;

    eng::Ref<GameController> self(this);
    MapDataLoader::Hooks& hooks = loader.hooks;
    hooks.goToHome = [self] {
        if (GameController* me = self.get()) me->GoToHome();
    };
    hooks.initMusic = [self](const SongPtr& loadSong, MapData& stage) {
        GameController* me = self.get();
        MusicController* music = me ? me->musicController.get() : nullptr;
        if (!music) return;
        me->mapData = &stage;
        music->Init(loadSong, me);
        if (music->IsChartLoadFailed()) {
            // Nothing to play: the song never starts and the player goes home.
            me->isChartFailed_ = true;
            eng::Log::Error("Load chart fail :: " + music->GetChartLoadError());
            return;
        }
        music->LoadMusic(loadSong);
    };
    hooks.songBpm = [self] {
        GameController* me = self.get();
        MusicController* music = me ? me->musicController.get() : nullptr;
        return music ? static_cast<float>(music->bpm) : 0.f;
    };
    hooks.resetGame = [self] {
        if (GameController* me = self.get()) me->ResetGame();
    };
    hooks.stageReady = [self](MapData& stage) {
        GameController* me = self.get();
        if (!me) return;
        me->AdoptLoadedStage();
        me->LoadCustomHealthBar(&stage);
        me->LoadCustomCharacterHealthBar(stage.myPlayer.get(), stage.opPlayer.get());
        if (HealthBar* bar = me->healthBar.get()) {
            if (me->healthDieSub_) bar->onDie.Unsubscribe(me->healthDieSub_);
            me->healthDieSub_ = bar->onDie.Subscribe([self] {
                if (GameController* battle = self.get()) battle->PreGameOver();
            });
            bar->Reset(stage.GetMaxHealth());
        }
        me->LoadCustomTimeBar();
        me->AppendStageChartEvents();
    };
    hooks.afterCameraFit = [self] {
        GameController* me = self.get();
        if (!me) return;
        me->AdoptLoadedStage();
        me->InitPerfectArea();
        me->InitDistanceMoving();
        me->resetSpeed();
        me->RegisterLaneKeys();
        if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
    };
    hooks.startAfterLoad = [self](MapData& stage) {
        GameController* me = self.get();
        if (!me) return;
        me->AdoptLoadedStage();
        if (stage.listStartAnimation.empty()) {
            me->StartAfterIntro();
        } else {
            me->isReadyToStart = false;
            me->playingAnimations = stage.listStartAnimation;
            me->animationRoutine = me->StartRoutine(me->PlayStartAnimationsCor());
        }
    };
    hooks.setTapAreaLayers = [self] {
        if (GameController* me = self.get()) me->SetTapAreaLayers();
    };

    eng::Routine load = loader.LoadMapData(song);
    co_await load;
    AdoptLoadedStage();
    // The camera turns every few beats; a chart without a tempo never turns it by itself.
    MusicController* music = musicController.get();
    const int bpm = music ? music->bpm : 0;
    focusInterval = bpm > 0 ? static_cast<float>(AppConstants::FOCUS_CHANGE_BEATS) * 60.f / static_cast<float>(bpm)
                            : 0.f;
    if (!loader.isLoaded || isChartFailed_) {
        eng::Log::Error("GameController :: the song cannot be played :: " +
                        (isChartFailed_ ? std::string("chart") : loader.loadError));
        if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
        GoToHome();
    }
}

eng::Routine GameController::LoadMyPlayer(MapData* songStage) { return Loader().LoadMyPlayer(songStage); }

eng::Routine GameController::LoadPartnerPlayer(MapData* songStage) { return Loader().LoadPartnerPlayer(songStage); }

eng::Routine GameController::LoadOPPlayer(MapData* songStage) { return Loader().LoadOPPlayer(songStage); }

eng::Routine GameController::LoadTapArea() {
    eng::Routine load = Loader().LoadTapArea();
    co_await load;
    AdoptLoadedStage();
}

void GameController::AddTick(MapData* stage) {
    if (stage) Loader().AddTick(*stage);
}

void GameController::RemoveTick(MapData* stage) {
    if (stage && mapDataLoader) mapDataLoader->RemoveTick(*stage);
    if (MusicController* music = musicController.get())
        for (eng::Subscription id : beatSubs_) music->onBPMTick.Unsubscribe(id);
    beatSubs_.clear();
}

// A stage's own HUD piece takes the place of the scene's: same parent, scale, position and
// order among its siblings; the scene's piece is hidden and the HUD list points at the new one.
// The stage object is taken over rather than copied: it belongs to this battle alone.
static void TakeHudPlace(eng::GameObject& piece, eng::GameObject& old) {
    eng::Transform& from = old.transform();
    eng::Transform& to = piece.transform();
    to.SetParent(from.parent(), false);
    to.setLocalScale(from.localScale());
    to.setLocalPosition(from.localPosition());
    eng::RectTransform* oldRect = old.GetComponent<eng::RectTransform>();
    if (eng::RectTransform* rect = oldRect ? eng::RectTransform::Of(&piece) : nullptr) {
        rect->SetAnchors(oldRect->anchorMin(), oldRect->anchorMax());
        rect->setPivot(oldRect->pivot());
        rect->setAnchoredPosition(oldRect->anchoredPosition());
    }
    to.SetSiblingIndex(from.GetSiblingIndex());
    old.SetActive(false);
}

template <class T>
static void ReplaceHudEntry(GameUI* ui, eng::GameObject* piece) {
    if (!ui) return;
    for (auto& entry : ui->listStartGame)
        if (entry && entry->GetComponentInChildren<T>(true)) {
            entry = piece;
            return;
        }
}

void GameController::LoadCustomHealthBar(MapData* stage) {
    eng::GameObject* custom = stage ? stage->healthBarCustom.get() : nullptr;
    HealthBar* old = healthBar.get();
    if (!custom || !old) return;
    HealthBar* bar = custom->GetComponentInChildren<HealthBar>(true);
    if (!bar) {
        eng::Log::Warning("LoadCustomHealthBar :: the stage's health bar has no HealthBar; the scene's stays");
        return;
    }
    ReplaceHudEntry<HealthBar>(gameUI.get(), custom);
    TakeHudPlace(*custom, *old->gameObject());
    custom->SetActive(false);
    healthBar = bar;
}

void GameController::LoadCustomCharacterHealthBar(Character* player, Character* opponent) {
    HealthBar* bar = healthBar.get();
    if (!bar) return;
    if (player && player->isCustomHealthBarColor && bar->myHealthImage) bar->myHealthImage->setColor(player->healthBarColor);
    if (opponent && opponent->isCustomHealthBarColor && bar->opHealthImage)
        bar->opHealthImage->setColor(opponent->healthBarColor);
}

void GameController::LoadCustomTimeBar() {
    eng::GameObject* custom = mapData ? mapData->timeBarCustom.get() : nullptr;
    if (!custom) return;
    MusicTimeBar* old = nullptr;
    for (MusicTimeBar* bar : eng::FindObjectsOfType<MusicTimeBar>(true))
        if (!bar->transform().IsChildOf(&custom->transform())) {
            old = bar;
            break;
        }
    if (!old) return;
    ReplaceHudEntry<MusicTimeBar>(gameUI.get(), custom);
    TakeHudPlace(*custom, *old->gameObject());
}

void GameController::InitPerfectArea() { perfectArea = tTapArea; }

void GameController::ScaleToScreen(float oldCameraSize, float newCameraSize) {
    Loader().ScaleToScreen(oldCameraSize, newCameraSize);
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

eng::Routine GameController::IntroZoomCor() {
    if (isIntroZoomDone) co_return;
    isIntroZoomDone = true;
    MusicController* music = musicController.get();
    const int bpm = music ? music->bpm : 0;
    if (bpm <= 0) co_return;  // no tempo, no zoom timed to it
    const float seconds = 150.f / static_cast<float>(bpm);
    LockFocusCharacter();
    SetCameraZoom(0.4f, 0.f);
    co_await eng::WaitFrame{};
    SetCameraZoom(0.f, seconds);
    co_await eng::WaitSeconds{seconds};
    UnlockFocusCharacter();
}

void GameController::OnMusicStarted() {}

// ---------------------------------------------------------------- the frame

void GameController::Update() {
    if (gameState == GameState::PLAYING) {
        const float dt = eng::Time::deltaTime();
        MusicController* music = musicController.get();
        currentTimeMusic += dt;
        focusTimer += dt;
        if (currentTimeMusic > static_cast<float>(timeWaitBeforStart)) {
            movingTime += dt;
            spawnHorizon = movingTime < timeMoving || !music ? movingTime : music->GetCurrentTimePlay() + timeMoving;
            LevelController* level = LevelController::ins.get();
            if (level && level->customSongData)
                GenerateCustomSongNote();
            else
                GenerateNote();
            MoveBoxsContainer();
            if (music && music->CheckEndSong()) EndSong();
        }
        if (gameState == GameState::PLAYING && focusInterval > 0.f && focusTimer > focusInterval && mapData) {
            Character* player = mapData->myPlayer.get();
            FocusCharacter(focusedCharacter.get() == player ? mapData->opPlayer.get() : player);
        }
    }
    if (gameState == GameState::PLAYING || gameState == GameState::PAUSE_TUTORIAL) {
        if (canTouchedNote) HandleTouch();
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
    if (gameUI) gameUI->ShowResultScreen();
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

// ---------------------------------------------------------------- the play's score in the level's totals

void GameController::AddPlayScoreToLevel() {
    LevelController* level = LevelController::ins.get();
    if (!level) return;
    // The first add always goes through, even of 0: it opens the week of this song.
    const int points = score - scoreAddedToLevel;
    if (points != 0 || !hasAddedScoreToLevel) {
        level->AddScore(points);
        scoreAddedToLevel = score;
        hasAddedScoreToLevel = true;
    }
    // The level stores the points it was given as the song's best; after an earlier part that
    // is only the rest, so the whole score is offered too (only a higher one is kept).
    if (SongPtr song = level->GetCurrentSong()) GameStatic::saveHighScore(level->eventId + song->id, score);
}

int GameController::GetRunningScore() const {
    LevelController* level = LevelController::ins.get();
    return (level ? level->currentScore : 0) + score - scoreAddedToLevel;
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
    const float back = std::min(rewind + timeMoving, std::max(movingTime, 0.f));
    movingTime -= back;
    if (eng::GameObject* container = GetBoxsContainer(isNoteDownToUp)) {
        glm::vec3 p = container->transform().localPosition();
        p.y += (isNoteDownToUp ? -1.f : 1.f) * boxSpeed * back;
        container->transform().setLocalPosition(p);
        ContainerMoved();
    }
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
    ReadSpawnSettings();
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
    auto clearPool = [isClear](SceneObjectPool& pool) {
        if (isClear) {
            pool.DestroyAll();
            return;
        }
        for (auto& object : pool.inUseObjects)
            if (object)
                if (BoxBase* box = object->GetComponent<BoxBase>()) box->reset();
        pool.ReturnAll();
    };
    clearPool(boxSquarePool);
    clearPool(boxSquareLongPool);
    clearPool(boxNumPool);
    for (auto& [key, pool] : specialBoxPoolHash) clearPool(pool);
    currentTimeMusic = 0.f;
    movingTime = 0.f;
    generatedNoteCount = 0;
    if (boxsContainer) boxsContainer->transform().setLocalPosition(glm::vec3(0.f));
    ContainerMoved();
    touchedBoxes.clear();
    // The lanes start over: a replayed song's first notes are not duplicates of the last play.
    laneLastStartTimes.fill(kNoLaneNoteYet);
    laneLastLengths.fill(0.f);
    laneLastBoxes.fill(nullptr);
    lastBox = nullptr;
    lastBoxTransform = nullptr;
    lastTouchedBox = nullptr;
    lastPlayerNoteEndTime = -10.f;
    isMusicStarted_ = false;
}

void GameController::OnDestroy() {
    eng::Tweens::Kill(gameObject());
    if (mapData) RemoveTick(mapData.get());
    if (healthBar && healthDieSub_) healthBar->onDie.Unsubscribe(healthDieSub_);
    if (MusicController* music = musicController.get()) music->Dispose();
    DetachChartEvents();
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

void GameController::SkipAnimationOld() {
    if (std::function<void()> done = onAnimationsDone) done();
    StopRoutine(animationRoutine);
    if (mapData)
        for (auto* list : {&mapData->listStartAnimation, &mapData->listEndAnimation, &mapData->listLoseAnimation})
            for (auto& object : *list)
                if (object) object->SetActive(false);
    if (gameUI) gameUI->EndAnimation();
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
    const float moved = timeMoving + seconds;
    if (eng::GameObject* container = GetBoxsContainer(isNoteDownToUp)) {
        glm::vec3 p = container->transform().localPosition();
        p.y += (isNoteDownToUp ? 1.f : -1.f) * boxSpeed * moved;
        container->transform().setLocalPosition(p);
        ContainerMoved();
    }
    movingTime += moved;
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

// ---------------------------------------------------------------- camera focus

namespace {

std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

void LogZoomClamp(const char* what, float zoom, float factor) {
    eng::Log::Warning(std::string(what) + " :: zoom " + Num(zoom) + " leaves a zoom factor of " + Num(factor) +
                      ", clamped to " + Num(GameController::kMinZoomFactor));
}

}  // namespace

void GameController::SetMapZoom(float zoom, float seconds) {
    if (!mapData || !std::isfinite(zoom)) return;
    eng::Tweens::Kill(mapData->gameObject());
    // z + 1 kept away from zero, where the stage would vanish.
    mapZoom = zoom + 1.f;
    if (std::fabs(mapZoom) < kMinZoomFactor) {
        LogZoomClamp("SetMapZoom", zoom, mapZoom);
        mapZoom = kMinZoomFactor;
    }
    // A negative factor turns the stage's scale round the other way, kept positive.
    const float s = mapZoom < 0.f ? -baseMapScale / mapZoom : mapZoom * baseMapScale;
    if (seconds <= 0.f)
        mapData->transform().setLocalScale(glm::vec3(s));
    else
        eng::DOScale(mapData->transform(), s, seconds);
}

void GameController::SetCameraZoom(float zoom, float seconds) {
    eng::Camera* camera = mainCamera.get();
    if (!camera || !std::isfinite(zoom)) return;
    // The size tweens target the camera itself (its moves target its object and go on).
    eng::Tweens::Kill(camera);
    float factor = zoom + 1.f;
    if (factor < kMinZoomFactor) {
        LogZoomClamp("SetCameraZoom", zoom, factor);
        factor = kMinZoomFactor;
    }
    const float size = baseCameraSize / factor;
    if (seconds <= 0.f)
        camera->orthographicSize = size;
    else
        eng::DOOrthoSize(*camera, size, seconds);
}

void GameController::FocusCharacter(Character* character) {
    if (isFocusObject || !background) return;
    focusedCharacter = character;
    focusTimer = 0.f;
    eng::Tweens::Kill(background.get());
    eng::Transform& bg = background->transform();
    if (!character || isFocusLocked || !mapData) {
        eng::DOLocalMoveX(bg, 0.f, 0.5f);
        return;
    }
    Character* player = mapData->myPlayer.get();
    Character* opponent = mapData->opPlayer.get();
    const float cx = character->GetCenterPosition().x;
    const bool standsRight = (character == player && opponent && cx > opponent->GetCenterPosition().x) ||
                             (character == opponent && player && cx > player->GetCenterPosition().x);
    glm::vec3 point = standsRight ? character->GetLeftPosition() : character->GetRightPosition();
    float y = 0.f;
    if (eng::GameObject* focus = character->GetFocusTransform()) {
        point = focus->transform().position();
        y = point.y;
    }
    const glm::vec3 p = bg.position();
    eng::DOMove(bg, {p.x - point.x, y == 0.f ? 0.f : p.y - y, 0.f}, 0.5f);
}

void GameController::LockFocusCharacter() {
    isFocusLocked = true;
    FocusCharacter(nullptr);
}

void GameController::UnlockFocusCharacter() { isFocusLocked = false; }

void GameController::FocusObject(eng::GameObject* object) {
    isFocusObject = true;
    isFocusObjectReached = false;
    focusObject = object;
    if (background) eng::Tweens::Kill(background.get());
    eng::Camera* camera = mainCamera.get();
    if (!camera || !object) {
        // Nothing to move: following ends on the next frame's update.
        isFocusObjectReached = true;
        focusObjectElapsed = 0.f;
        return;
    }
    // A move still running (the way back from an earlier object) would fight this one.
    eng::Tweens::Kill(camera->gameObject());
    const glm::vec3 p = object->transform().position();
    eng::Ref<GameController> self(this);
    eng::Ref<eng::GameObject> target(object);
    eng::DOMove(*camera, {p.x, p.y, -10.f}, 0.5f).OnComplete([self, target] {
        GameController* me = self.get();
        if (!me || !me->isFocusObject || me->focusObject.get() != target.get()) return;
        me->isFocusObjectReached = true;
        me->focusObjectElapsed = 0.f;
    });
}

void GameController::SetTimeCameraFocusObject(float seconds) { focusObjectTime = seconds; }

void GameController::UpdateFocusObject() {
    if (!isFocusObject || !isFocusObjectReached) return;
    eng::Camera* camera = mainCamera.get();
    eng::GameObject* object = focusObject.get();
    if (object && camera && (focusObjectTime < 0.f || focusObjectElapsed < focusObjectTime)) {
        focusObjectElapsed += eng::Time::deltaTime();
        const glm::vec3 p = object->transform().position();
        camera->transform().setPosition({p.x, p.y, -10.f});
        return;
    }
    // Time is up, or the object is gone: the camera goes back to the stage.
    isFocusObject = isFocusObjectReached = false;
    focusObjectTime = -1.f;
    focusObject = nullptr;
    if (camera) eng::DOMove(*camera, {0.f, 0.f, -10.f}, 0.5f);
}

void GameController::OnBoxTriggerPrefectLine(BoxBase* box) {
    if (!box || box->isTriggerPerfect) return;
    box->isTriggerPerfect = true;
    BoxBase* previous = box->previousBox.get();
    if (!box->isTouched && previous && !previous->isTouched && musicPlayer) musicPlayer->SetVolume(true, 0.f);
    if (!mapData) return;
    const float now = eng::Time::timeSinceLevelLoad();
    BoxBase* next = box->nextBox.get();
    auto focusSide = [this](bool opponent, const std::string& tag) {
        if (Character* singer = mapData->FirstSinger(opponent, tag)) FocusCharacter(singer);
    };
    const bool gapOk = now - lastFocusChangeTime > AppConstants::CAMERA_FOCUS_MIN_INTERVAL;
    if (!previous || (next && next->isOpponent != box->isOpponent && gapOk &&
                      next->transform().localPosition().y - box->transform().localPosition().y >
                          AppConstants::CAMERA_FOCUS_MIN_GAP)) {
        BoxBase* target = next ? next : box;
        isFocusOnOpponent = target->isOpponent;
        focusSide(target->isOpponent, box->noteTag);
        lastFocusChangeTime = now;
    } else if (box->isOpponent != isFocusOnOpponent && gapOk) {
        focusSide(box->isOpponent, box->noteTag);
        lastFocusChangeTime = now;
        isFocusOnOpponent = box->isOpponent;
    }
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
