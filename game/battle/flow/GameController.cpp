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
#include "game/battle/camera/CameraDirector.h"
#include "game/battle/flow/BattleExits.h"
#include "game/battle/flow/FlowServices.h"
#include "game/battle/flow/SongFlow.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/highway/NoteHighway.h"
#include "game/battle/stage/Character.h"
#include "game/battle/panels/GameOverController.h"
#include "game/battle/score/ScoreBook.h"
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
      noteJudge_(std::make_unique<NoteJudge>(*this)),
      scoreBook_(std::make_unique<ScoreBook>(*this)),
      cameraDirector_(std::make_unique<CameraDirector>(*this)),
      songFlow_(std::make_unique<SongFlow>(*this)),
      battleExits_(std::make_unique<BattleExits>(*this)) {}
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
    flow::StopMenuMusic();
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
        me->onStageReady.Invoke(stage);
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

void GameController::AddSingerTick(Character& singer) {
    MusicController* music = musicController.get();
    if (!music) return;
    eng::Ref<Character> ref(&singer);
    beatSubs_.push_back(music->onBPMTick.Subscribe([ref](int bpm) {
        if (ref) ref->Idle(static_cast<float>(bpm));
    }));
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
//  5. touches  the player's touches hit, follow and release notes and are judged;
//  6. score    score, combo, accuracy and health moved with each hit and miss of steps 4 and 5
//              (the score book and the health bar); nothing is left to settle here;
//  7. HUD      the camera's focus turn, the tap-area button groups, the camera on an object,
//              and the score line, written once a frame from what steps 4 to 6 left.
// During a tutorial pause the song stands still: only touches and the HUD step run. The HUD's
// own pieces that follow the song clock (the time bar, the judgement texts) read it themselves.
void GameController::Update() {
    if (gameState == GameState::PLAYING) {
        const float dt = eng::Time::deltaTime();
        currentTimeMusic += dt;
        focusTimer += dt;
        if (currentTimeMusic > static_cast<float>(timeWaitBeforStart)) {
            AdvanceHighwayClock(dt);
            MusicController* music = musicController.get();
            if (music && music->CheckEndSong()) {
                EndSong();
            } else {
                LevelController* level = LevelController::ins.get();
                if (level && level->customSongData)
                    GenerateCustomSongNote();
                else
                    GenerateNote();
                MoveBoxsContainer();
                UpdateNotes();
            }
        }
    }
    if (gameState == GameState::PLAYING || gameState == GameState::PAUSE_TUTORIAL) {
        if (canTouchedNote) HandleTouch();
        cameraDirector_->Update();  // the camera turns when the focus has rested a few beats
        CheckAndUpdateTapAreaButtonGroup();
        UpdateFocusObject();
    }
    if (scoreLineDirty_) {
        scoreLineDirty_ = false;
        if (gameUI) gameUI->UpdateScoreInfo(GetScoreLine());
    }
}

void GameController::OnDestroy() {
    eng::Tweens::Kill(gameObject());
    if (mapData) RemoveTick(mapData.get());
    if (healthBar && healthDieSub_) healthBar->onDie.Unsubscribe(healthDieSub_);
    if (MusicController* music = musicController.get()) music->Dispose();
    if (THIS.get() == this) THIS = nullptr;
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
