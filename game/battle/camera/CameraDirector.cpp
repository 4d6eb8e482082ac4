/*
 * Steers the battle's view in three ways: scaling the stage or the camera's size, sliding the
 * background to centre a singer, and moving the camera onto an object. The state lives mostly in
 * the GameController, whose methods at the end forward here; the director also calls back through
 * them, as when a lock recentres the view. Each new move first kills the tweens on its target so
 * that two never compete. While an object is followed, singer focus is ignored, and a focus lock
 * sends the stage back to the middle instead.
 */
#include "game/battle/camera/CameraDirector.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/tween/Tween.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/RenderTweens.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/music/playback/MusicController.h"
#include "game/state/common/AppConstants.h"

namespace bb {

namespace {

std::string Num(float v) {
    char text[32];
    // Prints up to six significant digits without trailing zeros, so 0.4f reads as 0.4.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

void LogZoomClamp(const char* what, float zoom, float factor) {
    eng::Log::Warning(std::string(what) + " :: zoom " + Num(zoom) + " leaves a zoom factor of " + Num(factor) +
                      ", clamped to " + Num(GameController::kMinZoomFactor));
}

}  // namespace

// ---------------------------------------------------------------- zoom

void CameraDirector::SetMapZoom(float zoom, float seconds) {
    // Zoom is an offset from normal size: 0.5 gives a factor of 1.5 and 1.5 times the base scale.
    // A zoom of -3 gives a factor of -2 and half the base scale, while mapZoom keeps the -2.
    GameController& b = battle_;
    MapData* mapData = b.mapData.get();
    // NaN would pass the minimum test below, since comparisons with it are false, and end up in
    // the scale.
    if (!mapData || !std::isfinite(zoom)) return;
    eng::Tweens::Kill(mapData->gameObject());
    // z + 1 kept away from zero, where the stage would vanish.
    b.mapZoom = zoom + 1.f;
    // Tests the magnitude, so a tiny negative factor also becomes the positive minimum.
    if (std::fabs(b.mapZoom) < GameController::kMinZoomFactor) {
        LogZoomClamp("SetMapZoom", zoom, b.mapZoom);
        b.mapZoom = GameController::kMinZoomFactor;
    }
    // A negative factor turns the stage's scale round the other way, kept positive.
    const float s = b.mapZoom < 0.f ? -b.baseMapScale / b.mapZoom : b.mapZoom * b.baseMapScale;
    if (seconds <= 0.f)
        mapData->transform().setLocalScale(glm::vec3(s));
    else
        eng::DOScale(mapData->transform(), s, seconds);
}

void CameraDirector::SetCameraZoom(float zoom, float seconds) {
    eng::Camera* camera = battle_.mainCamera.get();
    if (!camera || !std::isfinite(zoom)) return;
    // The size tweens target the camera itself (its moves target its object and go on).
    eng::Tweens::Kill(camera);
    float factor = zoom + 1.f;
    // Unlike the map's zoom this compares the signed value, so a zoom of -3, a factor of -2, is
    // raised to the minimum. The size therefore stays positive when the base size is.
    if (factor < GameController::kMinZoomFactor) {
        LogZoomClamp("SetCameraZoom", zoom, factor);
        factor = GameController::kMinZoomFactor;
    }
    // A larger factor means a smaller view and a closer picture: zoom 0.4 divides the base size by
    // 1.4.
    const float size = battle_.baseCameraSize / factor;
    if (seconds <= 0.f)
        camera->orthographicSize = size;
    else
        eng::DOOrthoSize(*camera, size, seconds);
}

eng::Routine CameraDirector::IntroZoomCor() {
    GameController& b = battle_;
    if (b.isIntroZoomDone) co_return;
    // Set before the tempo is checked, so a song without a tempo also uses up its one intro.
    b.isIntroZoomDone = true;
    MusicController* music = b.musicController.get();
    const int bpm = music ? music->bpm : 0;
    if (bpm <= 0) co_return;  // no tempo, no zoom timed to it
    // A beat lasts 60 / bpm seconds, so this is two and a half beats: 1.25 seconds at 120 bpm.
    const float seconds = 150.f / static_cast<float>(bpm);
    LockFocusCharacter();
    SetCameraZoom(0.4f, 0.f);
    // Leaves the close view in place for a frame before the zoom out begins from it.
    co_await eng::WaitFrame{};
    SetCameraZoom(0.f, seconds);
    co_await eng::WaitSeconds{seconds};
    // Only lifts the lock; the stage stays centred until the next FocusCharacter call.
    UnlockFocusCharacter();
}

// ---------------------------------------------------------------- singers

void CameraDirector::FocusCharacter(Character* character) {
    GameController& b = battle_;
    if (b.isFocusObject || !b.background) return;
    // Recorded even while locked, and the timer restarts, so the automatic swap in Update counts a
    // full interval from this call.
    b.focusedCharacter = character;
    b.focusTimer = 0.f;
    eng::Tweens::Kill(b.background.get());
    eng::Transform& bg = b.background->transform();
    if (!character || b.isFocusLocked || !b.mapData) {
        eng::DOLocalMoveX(bg, 0.f, 0.5f);
        return;
    }
    Character* player = b.mapData->myPlayer.get();
    Character* opponent = b.mapData->opPlayer.get();
    const float cx = character->GetCenterPosition().x;
    // True when the character stands to the right of the other singer. Its left point is then
    // used, otherwise its right one, so the view leans towards the space between them. A lone
    // singer or a third character gets the right point.
    const bool standsRight = (character == player && opponent && cx > opponent->GetCenterPosition().x) ||
                             (character == opponent && player && cx > player->GetCenterPosition().x);
    glm::vec3 point = standsRight ? character->GetLeftPosition() : character->GetRightPosition();
    float y = 0.f;
    // A focus object set on the character overrides the side point and also brings in a height.
    if (eng::GameObject* focus = character->GetFocusTransform()) {
        point = focus->transform().position();
        y = point.y;
    }
    // The stage moves, not the camera: with the background at x 1 and the point at 4, the target
    // is -3, which puts a point carried by the background at 0. Without a focus height the
    // background returns to y 0.
    const glm::vec3 p = bg.position();
    eng::DOMove(bg, {p.x - point.x, y == 0.f ? 0.f : p.y - y, 0.f}, 0.5f);
}

void CameraDirector::LockFocusCharacter() {
    battle_.isFocusLocked = true;
    battle_.FocusCharacter(nullptr);
}

void CameraDirector::UnlockFocusCharacter() { battle_.isFocusLocked = false; }

void CameraDirector::FocusOnNoteAtLine(BoxBase* box) {
    GameController& b = battle_;
    if (!box || !b.mapData) return;
    const float now = eng::Time::timeSinceLevelLoad();
    BoxBase* previous = box->previousBox.get();
    BoxBase* next = box->nextBox.get();
    // If no singer matches the side and tag the view stays put, yet the callers below still record
    // the side and time.
    auto focusSide = [&b](bool opponent, const std::string& tag) {
        if (Character* singer = b.mapData->FirstSinger(opponent, tag)) b.FocusCharacter(singer);
    };
    // Spaces out focus changes so that quick exchanges between the sides do not swing the view
    // back and forth.
    const bool gapOk = now - b.lastFocusChangeTime > AppConstants::CAMERA_FOCUS_MIN_INTERVAL;
    if (!previous || (next && next->isOpponent != box->isOpponent && gapOk &&
                      next->transform().localPosition().y - box->transform().localPosition().y >
                          AppConstants::CAMERA_FOCUS_MIN_GAP)) {
        // Looks ahead: on the first note, or when the other side sings next after a wide enough
        // gap, the view turns to the next note's side early. With no next note it uses this one's.
        BoxBase* target = next ? next : box;
        b.isFocusOnOpponent = target->isOpponent;
        focusSide(target->isOpponent, box->noteTag);
        b.lastFocusChangeTime = now;
    } else if (box->isOpponent != b.isFocusOnOpponent && gapOk) {
        // Catches up when the note at the line belongs to the side not in focus, for instance
        // because the gap was too small to turn early.
        focusSide(box->isOpponent, box->noteTag);
        b.lastFocusChangeTime = now;
        b.isFocusOnOpponent = box->isOpponent;
    }
}

void CameraDirector::Update() {
    GameController& b = battle_;
    // An interval of 0 or less turns the automatic swap off. Otherwise the focus goes from the
    // player to the opponent, and from anyone else, or no one, to the player.
    if (b.gameState == GameState::PLAYING && b.focusInterval > 0.f && b.focusTimer > b.focusInterval && b.mapData) {
        Character* player = b.mapData->myPlayer.get();
        b.FocusCharacter(b.focusedCharacter.get() == player ? b.mapData->opPlayer.get() : player);
    }
}

// ---------------------------------------------------------------- the camera on an object

void CameraDirector::FocusObject(eng::GameObject* object) {
    GameController& b = battle_;
    b.isFocusObject = true;
    // Holds UpdateFocusObject back while the camera is still travelling; otherwise it would snap
    // to the object at once.
    b.isFocusObjectReached = false;
    b.focusObject = object;
    if (b.background) eng::Tweens::Kill(b.background.get());
    eng::Camera* camera = b.mainCamera.get();
    if (!camera || !object) {
        // Nothing to move: following ends on the next frame's update.
        b.isFocusObjectReached = true;
        focusObjectElapsed_ = 0.f;
        return;
    }
    // A move still running (the way back from an earlier object) would fight this one.
    eng::Tweens::Kill(camera->gameObject());
    const glm::vec3 p = object->transform().position();
    eng::Ref<GameController> self(&b);
    eng::Ref<eng::GameObject> target(object);
    eng::DOMove(*camera, {p.x, p.y, -10.f}, 0.5f).OnComplete([self, target] {
        GameController* me = self.get();
        // The battle or its focus may have changed during the half second of travel, so a callback
        // for an earlier object is ignored.
        if (!me || !me->isFocusObject || me->focusObject.get() != target.get()) return;
        me->isFocusObjectReached = true;
        // Time counts from arrival, so a limit of 2 seconds does not include the 0.5 spent
        // travelling.
        me->cameraDirector().focusObjectElapsed_ = 0.f;
    });
}

void CameraDirector::SetTimeCameraFocusObject(float seconds) { battle_.focusObjectTime = seconds; }

void CameraDirector::UpdateFocusObject() {
    GameController& b = battle_;
    if (!b.isFocusObject || !b.isFocusObjectReached) return;
    eng::Camera* camera = b.mainCamera.get();
    eng::GameObject* object = b.focusObject.get();
    // A negative time follows without limit, until the object is gone.
    if (object && camera && (b.focusObjectTime < 0.f || focusObjectElapsed_ < b.focusObjectTime)) {
        focusObjectElapsed_ += eng::Time::deltaTime();
        const glm::vec3 p = object->transform().position();
        camera->transform().setPosition({p.x, p.y, -10.f});
        return;
    }
    // Time is up, or the object is gone: the camera goes back to the stage.
    b.isFocusObject = b.isFocusObjectReached = false;
    // A time limit applies to one focus; the next is unlimited unless SetTimeCameraFocusObject is
    // called again.
    b.focusObjectTime = -1.f;
    b.focusObject = nullptr;
    if (camera) eng::DOMove(*camera, {0.f, 0.f, -10.f}, 0.5f);
}

// ---- GameController's camera operations, forwarded to the CameraDirector

void GameController::SetMapZoom(float zoom, float seconds) { cameraDirector_->SetMapZoom(zoom, seconds); }
// These forwards do not test cameraDirector_, so it must exist before any of them is called.
void GameController::SetCameraZoom(float zoom, float seconds) { cameraDirector_->SetCameraZoom(zoom, seconds); }
eng::Routine GameController::IntroZoomCor() { return cameraDirector_->IntroZoomCor(); }
void GameController::FocusCharacter(Character* character) { cameraDirector_->FocusCharacter(character); }
void GameController::LockFocusCharacter() { cameraDirector_->LockFocusCharacter(); }
void GameController::UnlockFocusCharacter() { cameraDirector_->UnlockFocusCharacter(); }
void GameController::FocusObject(eng::GameObject* object) { cameraDirector_->FocusObject(object); }
void GameController::SetTimeCameraFocusObject(float seconds) { cameraDirector_->SetTimeCameraFocusObject(seconds); }
void GameController::UpdateFocusObject() { cameraDirector_->UpdateFocusObject(); }

}  // namespace bb
