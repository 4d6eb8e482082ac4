/*
 * Runs the ball mode on top of the shared GameController. Update drives the clock, the song's end
 * and the opponent's notes, while the player's notes come from the ball, which calls the singing,
 * miss and camera methods here. LoadMapData scales the stage and hands over to SetUpMapData, which
 * lines up feet, icons and sides before the manager's InitGame; OnMusicStarted calls its
 * StartGame. To focus a singer, the background slides instead of a camera. Pausing and reviving
 * put the ball back on its last platform.
 */
#include "game/modes/skystep/flow/SkyStepGameController.h"

#include <algorithm>

#include "engine/core/scene/SceneManager.h"
#include "engine/core/tween/Tween.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/battle/flow/BattleScene.h"
#include "game/battle/flow/FlowServices.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/labels/TextScoreBonusEffect.h"
#include "game/battle/lucky/LuckyItemManager.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/content/NoteThemeData.h"
#include "game/modes/skystep/track/LevelGenerator.h"
#include "game/modes/skystep/ball/Player.h"
#include "game/modes/skystep/flow/SkyStepGameManager.h"
#include "game/modes/skystep/flow/SkyStepMusicController.h"
#include "game/music/chart/SkyStepLevelData.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/services/analytics/AnalyticsHub.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneNames.h"

namespace bb {

namespace {

std::string ProgressionName() {
    const LevelController* level = LevelController::ins.get();
    return AnalyticsEventNames::SongIndex(AnalyticsEventNames::PREFIX_SKY_STEP, level ? level->currentSongId : 0);
}

}  // namespace

// Null when there is no music controller or it is of another type, so callers test the result.
SkyStepMusicController* SkyStepGameController::skyMusic() const {
    return dynamic_cast<SkyStepMusicController*>(musicController.get());
}

float SkyStepGameController::SongTime() const {
    const MusicController* music = musicController.get();
    return music ? music->GetCurrentTimePlay() : 0.f;
}

void SkyStepGameController::Start() {
    // Set before the base Start, so that code run from there already sees this mode.
    if (LevelController* level = LevelController::ins.get()) level->gameMode = GameMode::SkyStepFreePlay;
    GameController::Start();
}

// ---------------------------------------------------------------- the frame

void SkyStepGameController::Update() {
    if (gameState == GameState::PLAYING) {
        const float dt = eng::Time::deltaTime();
        currentTimeMusic += dt;
        focusTimer += dt;
        // The battle's start waits on this clock before it plays the music.
        if (currentTimeMusic > static_cast<float>(timeWaitBeforStart)) AdvanceHighwayClock(dt);
        MusicController* music = musicController.get();
        // On the frame the song ends no opponent note is looked up, and the ball is let go.
        if (music && music->CheckEndSong()) {
            EndSong();
            if (player) player->StopMoving();
        } else {
            SingOpponentNote();
        }
    }
    // The battle's HUD shows the score and the misses.
    if (gameUI && (score != lastScoreShown_ || missCount != lastMissShown_)) {
        lastScoreShown_ = score;
        lastMissShown_ = missCount;
        gameUI->UpdateScoreInfo(GetScoreLine());
    }
}

// Takes at most one opponent note per frame at the current song time, and hands it to the camera
// logic just as the ball does with the player's notes.
void SkyStepGameController::SingOpponentNote() {
    SkyStepNoteData* note = GetOpNoteByTime(SongTime(), isMustHit);
    if (!note) return;
    const int lane = note->noteId;
    if (SkyStepLevelData::SungAsLongNote(note->length)) {
        if (!note->isContinuation) PlayCharacterSingLongStart(lane, false);
        else if (note->isLastPiece) PlayCharacterSingLongEnd(lane, false);
    }
    PlayCharacterSing(lane, false);
    TruePressButton(true);
    OnBoxTriggerPrefectLine(note);
}

// ---------------------------------------------------------------- notes

SkyStepNoteData* SkyStepGameController::GetOpNoteByTime(float time, bool side) {
    SkyStepMusicController* music = skyMusic();
    return music ? music->GetOpNoteByTime(time, side) : nullptr;
}

SkyStepNoteData* SkyStepGameController::GetNextNote(bool side) {
    SkyStepMusicController* music = skyMusic();
    return music ? music->GetNextNote(side) : nullptr;
}

SkyStepNoteData* SkyStepGameController::GetNextNoteTemp(bool side) {
    SkyStepMusicController* music = skyMusic();
    return music ? music->GetNextNoteTemp(side) : nullptr;
}

// ---------------------------------------------------------------- singing

Character* SkyStepGameController::SingerOf(bool isPlayer) const {
    const MapData* stage = mapData.get();
    if (!stage) return nullptr;
    return isPlayer ? stage->myPlayer.get() : stage->opPlayer.get();
}

void SkyStepGameController::PlayCharacterSing(int lane, bool isPlayer) {
    if (Character* c = SingerOf(isPlayer)) c->Sing(lane);
}
void SkyStepGameController::PlayCharacterSingLongStart(int lane, bool isPlayer) {
    if (Character* c = SingerOf(isPlayer)) c->SingLongStart(lane);
}
void SkyStepGameController::PlayCharacterSingLongEnd(int lane, bool isPlayer) {
    if (Character* c = SingerOf(isPlayer)) c->SingLongEnd(lane);
}
void SkyStepGameController::PlayCharacterMiss(int lane, bool isPlayer) {
    if (Character* c = SingerOf(isPlayer)) c->MissNote(lane);
}

// ---------------------------------------------------------------- camera focus

void SkyStepGameController::FocusSide(const SkyStepNoteData& note, bool playerSide) {
    isFocusOnOpponent = !playerSide;
    const MapData* stage = mapData.get();
    FocusCharacter(stage ? stage->FirstSinger(!playerSide, note.noteTag) : nullptr);
    // Stored even if FocusCharacter returned early, so the minimum interval counts from the last
    // request, not from the last slide.
    lastFocusChangeTime = eng::Time::timeSinceLevelLoad();
}

// Turns the view by section. A note with no previous one looks ahead to the next note's side at
// once. Later notes switch early when the next one belongs to the other side, or correct a view
// that is on the wrong side, but only after CAMERA_FOCUS_MIN_INTERVAL. The triggered flag makes a
// second call for the same note do nothing.
void SkyStepGameController::OnBoxTriggerPrefectLine(SkyStepNoteData* note) {
    if (!note || note->triggered) return;
    const bool rested =
        eng::Time::timeSinceLevelLoad() - lastFocusChangeTime > AppConstants::CAMERA_FOCUS_MIN_INTERVAL;
    if (!note->previous) {
        FocusSide(note->next ? *note->next : *note, note->next ? note->next->mustHitSection : note->mustHitSection);
    } else if (note->next && note->next->mustHitSection != note->mustHitSection && rested) {
        FocusSide(*note->next, note->next->mustHitSection);
    } else if (isFocusOnOpponent == note->mustHitSection && rested) {
        // Equal flags mean the view is on the other side: isFocusOnOpponent and mustHitSection
        // both true show the opponent during the player's section.
        FocusSide(*note, note->mustHitSection);
    }
    note->triggered = true;
}

void SkyStepGameController::FocusCharacter(Character* character) {
    if (isFocusObject || !background) return;
    focusedCharacter = character;
    focusTimer = 0.f;
    // An older slide is ended first, as two at once would both write the background's x.
    eng::Tweens::Kill(background.get());
    eng::Transform& bg = background->transform();
    if (!character || isFocusLocked || !mapData) {
        eng::DOLocalMoveX(bg, 0.f, 0.5f);
        return;
    }
    Character* me = mapData->myPlayer.get();
    Character* op = mapData->opPlayer.get();
    const float cx = character->GetCenterPosition().x;
    // The singer on the right is aimed at by its left point and the other by its right point,
    // which keeps the view nearer the middle of the pair; a focus transform overrides both.
    const bool standsRight = (character == me && op && cx > op->GetCenterPosition().x) ||
                             (character == op && me && cx > me->GetCenterPosition().x);
    glm::vec3 point = standsRight ? character->GetLeftPosition() : character->GetRightPosition();
    // The slide below subtracts the point's x: with the background at 1 and the point at 3 it goes
    // to -2, and a point carried along ends at x 0.
    if (eng::GameObject* focus = character->GetFocusTransform()) point = focus->transform().position();
    // Only sideways: the stage stays above the track.
    eng::DOMoveX(bg, bg.position().x - point.x, 0.5f);
}

// ---------------------------------------------------------------- the battle's slots

void SkyStepGameController::ReportSongStarted() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongStarted(ProgressionName());
}
void SkyStepGameController::ReportSongFailed() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongFailed(ProgressionName(), score);
}
void SkyStepGameController::ReportSongCompleted() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongCompleted(ProgressionName(), score);
}

void SkyStepGameController::OnMusicStarted() {
    if (manager) manager->StartGame();
}

eng::Routine SkyStepGameController::LoadMapData(SongPtr song) {
    eng::Routine load = GameController::LoadMapData(std::move(song));
    co_await load;
    // With no stage loaded the routine ends here, and SetUpMapData with its InitGame call is not
    // reached.
    if (!mapData) co_return;
    eng::Transform& stage = mapData->transform();
    // Scaled before SetUpMapData, because the feet are measured there in world space and must have
    // their final size.
    stage.setLocalScale(stage.localScale() * kStageScale);
    SetUpMapData();
}

void SkyStepGameController::SetUpMapData() {
    MapData* stage = mapData.get();
    if (stage) {
        // The stage shows only in its window above the track.
        for (eng::SpriteRenderer* sprite : stage->gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true))
            sprite->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
        // The starting value doubles as the mark for no singer found, in which case the stage is
        // not moved.
        float lowest = 9999.f;
        auto take = [&lowest](const eng::Ref<Character>& c) {
            if (c) lowest = std::min(lowest, c->GetFootPosition().y);
        };
        take(stage->myPlayer);
        take(stage->opPlayer);
        take(stage->partnerPlayer);
        for (const auto& c : stage->myPlayers) take(c);
        for (const auto& c : stage->opPlayers) take(c);
        if (characterFootTrans && lowest < 9999.f) {
            const float feet = characterFootTrans->transform().position().y;
            // The stage is only raised, never lowered: with the mark at 1 and the lowest foot at
            // -0.5 it goes up by 1.5.
            if (feet > lowest) {
                eng::Transform& t = stage->transform();
                t.setPosition(t.position() + glm::vec3{0.f, feet - lowest, 0.f});
            }
        }
    }
    // The platforms show the battle's regular note icons.
    if (levelGenerator) {
        // The mode loads no tap area, so the stage's own notes or the default note skin.
        std::shared_ptr<const NoteTemplate> notes = boxSquareTemplate;
        // Each fallback runs only if those before it gave nothing: boxSquareTemplate, the stage's
        // notes, the default skin, the skin loaded by name, then the plain one.
        if (!notes && stage) notes = stage->shortNote;
        std::shared_ptr<const NoteSkinData> skin = defaultNoteSkin;
        if (!notes && !skin) skin = NoteSkinData::Load("notes/default-note");
        if (!notes && !skin) skin = BattleScene::PlainNoteSkin();
        if (!notes && skin) notes = skin->shortNote;
        // iconSpriteList needs an entry for every lane in noteIcons; with no template the icons
        // stay as they were.
        if (notes)
            for (size_t lane = 0; lane < levelGenerator->noteIcons.size(); ++lane)
                levelGenerator->noteIcons[lane] = notes->iconSpriteList[lane];
    }
    if (player) player->ChangeSpeed();
    isMustHit = true;
    const LevelController* level = LevelController::ins.get();
    // The sides are swapped when exactly one of the two flags is set; with both set the swaps
    // cancel out. This comes before InitGame, so the manager starts from the final sides.
    if (SkyStepMusicController* music = skyMusic(); music && level && currentSong &&
                                                    level->isSwapCharacter != currentSong->isDataSwap)
        if (SkyStepLevelData* data = music->skyStepData()) data->SwapSides();
    if (manager) manager->InitGame();
}

TextScoreBonusEffect* SkyStepGameController::GetTextScoreBonusEffect() {
    TextScoreBonusEffect* text = GameController::GetTextScoreBonusEffect();
    if (!text) return nullptr;
    // Under the stage, just above the singers' feet, where the battle's highway would be.
    eng::Transform& t = text->transform();
    // Reparenting keeps the world position, and the text then follows the background's slides.
    // Repeated calls find the parent already set.
    if (background && t.parent() != &background->transform()) t.SetParent(&background->transform(), true);
    const float feet = characterFootTrans ? characterFootTrans->transform().position().y : 0.f;
    const glm::vec3 p = t.position();
    t.setPosition({p.x, feet + kTextAboveFeet, p.z});
    t.setLocalScale({kTextScale, kTextScale, kTextScale});
    return text;
}

void SkyStepGameController::PauseGame() {
    // Read before the base call, which may change the state. A pause in mid-hop takes ball and
    // song back to the last platform, so play goes on from there and not from the air.
    const bool wasRunning = gameState == GameState::PLAYING || gameState == GameState::PREPARING;
    GameController::PauseGame();
    if (wasRunning && player) player->Revive();
}

void SkyStepGameController::ScaleToScreen(float oldCameraSize, float newCameraSize) {
    if (!background || oldCameraSize <= 0.f) return;
    // Going from size 5 to 6 gives 1.2; scale and position take the same factor, so the stage
    // keeps its place relative to the view.
    const float k = newCameraSize / oldCameraSize;
    eng::Transform& t = background->transform();
    t.setLocalScale(t.localScale() * k);
    t.setPosition(t.position() * k);
}

// Replaces the base's step with a one-frame wait, as the icons are chosen in SetUpMapData.
eng::Routine SkyStepGameController::LoadTapArea() { co_await eng::WaitFrame{}; }

void SkyStepGameController::PreGameOver() {
    // The state is tested after the base call, because only then is it known whether the loss went
    // through.
    GameController::PreGameOver();
    // The first song cannot be lost: the battle plays on, and so does the ball.
    if (gameState == GameState::GAME_OVER && player) player->StopMoving();
}

void SkyStepGameController::Revival(bool isHalfHealth) {
    GameController::Revival(isHalfHealth);
    if (player) player->Revive();
}

void SkyStepGameController::ResumeGame() { GameController::ResumeGame(); }

eng::Routine SkyStepGameController::GoToHomeCor() {
    // Real time, so the second passes even when game time is stopped.
    co_await eng::WaitRealtime{1.0};
    if (LevelController* level = LevelController::ins.get()) level->eventId.clear();
    flow::AfterMainInterstitial([] { eng::SceneManager::LoadScene(SceneNames::SCENE_LEVEL_SELECT_SKY_STEP); });
}

// The ball calls this when it misses a platform. Ghost tapping or the lucky item's protection
// cancels the cost; otherwise the loss comes from the stage, or is 1 without one.
void SkyStepGameController::MissPressButton(int lane, bool) {
    const LevelController* level = LevelController::ins.get();
    if (level && level->isGhostTapping) return;
    const LuckyItemManager* lucky = LuckyItemManager::ins.get();
    if (lucky && lucky->IsNotLoseHpWhenTouchWrong()) return;
    MissNote(lane, static_cast<float>(mapData ? mapData->hpReduceWhenPressWrong : 1));
}

}  // namespace bb
