#include "game/battle/flow/GameController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/scene/SceneManager.h"
#include "engine/core/tween/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/camera/Camera.h"
#include "engine/ui/text/Text.h"
#include "game/battle/camera/CameraDirector.h"
#include "game/music/sound/AudioManager2.h"
#include "game/battle/flow/BattleExits.h"
#include "game/battle/flow/FlowServices.h"
#include "game/battle/flow/SongFlow.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/highway/NoteHighway.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/score/ScoreBook.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/judge/NoteJudge.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/setup/StageSetup.h"
#include "game/battle/tutorial/TutorialController.h"
#include "game/music/playback/MusicController.h"
#include "game/music/playback/MusicPlayer.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"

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
      battleExits_(std::make_unique<BattleExits>(*this)),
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
        // An unreadable song list leaves nothing to play: the player is told, then goes home.
        eng::Log::Error("GameController :: no song to play, going home");
        stageSetup_->ReportLoadError();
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
// During a tutorial pause the song stands still: only touches and the HUD step run. Between
// the notes and the touches, onNotesPlaced lets the tutorial stop the song on a note at the line. The HUD's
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
    if (gameState == GameState::PLAYING && onNotesPlaced.HasListeners()) onNotesPlaced.Invoke();
    if (gameState == GameState::PLAYING || gameState == GameState::PAUSE_TUTORIAL) {
        if (canTouchedNote) HandleTouch();
        cameraDirector_->Update();  // the camera turns when the focus has rested a few beats
        CheckAndUpdateTapAreaButtonGroup();
        UpdateFocusObject();
    }
    if (scoreLineDirty_) {
        scoreLineDirty_ = false;
        if (gameUI) gameUI->UpdateScoreInfo(scoreBook_->CurrentScoreLine());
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

void GameController::FillPools() {
    noteHighway_->FillNotePools();
    noteJudge_->FillTouchEffects();
    noteJudge_->FillLanePresses();
    scoreBook_->FillJudgementTexts();
    // The HUD's, the camera's and the stage's moves of the song find their storage waiting.
    eng::Tweens::Reserve(kTweenRoom);
    if (AudioManager2* sound = AudioManager2::Instance()) sound->FillSfxSources();
    // Every label's glyphs at the size it shows: a hit redraws the score line from kept glyphs.
    eng::Text::WarmGlyphs(eng::FindObjectsOfType<eng::Text>(true));
}

void GameController::HandleMissNote(BoxBase*) {}
void GameController::HandleEndTouchSuccessNote(BoxBase*) {}

const std::vector<std::string>* GameController::GetStageChartTexts() const {
    return mapData && !mapData->noteDatas.empty() ? &mapData->noteDatas : nullptr;
}

}  // namespace bb
