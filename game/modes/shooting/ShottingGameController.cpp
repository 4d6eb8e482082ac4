/*
 * Runs the shooting mode on top of the battle's GameController. Loading swaps the skin's receptors
 * for one tap line and places the configured gun; after that HandleTouch updates the aim, sends a
 * finger that is down to ShootNotesUnderSight and a lifted one to EndHeldNotes. Hits, holds and
 * releases go through TouchBox, HoldLongBox and ReleaseTouchedBox. gun_ may be null at any point:
 * SightPosition then answers from fallbackSight_, which ShootFrom must set before the notes are
 * tested.
 */
#include "game/modes/shooting/ShottingGameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/tween/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/RenderTweens.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/battle/flow/FlowServices.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/judge/BattleInput.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/setup/MapDataLoader.h"
#include "game/modes/shooting/GunController.h"
#include "game/modes/shooting/GunsConfig.h"
#include "game/music/playback/MusicController.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/services/analytics/AnalyticsHub.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/DelayedAction.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/storage/PlayerStats.h"

namespace bb {

namespace {

constexpr float kSightHalfWidth = 0.79f;  // world units either side of the sight
constexpr float kLineDimAlpha = 0.2f;
constexpr float kLinePulseTime = 1.f;

std::string ProgressionName() {
    // Without a LevelController the reports go out under song id 0 instead of failing.
    const LevelController* level = LevelController::ins.get();
    return AnalyticsEventNames::SongIndex(AnalyticsEventNames::PREFIX_SHOOTING, level ? level->currentSongId : 0);
}

BoxBase* NoteOf(const eng::Ref<eng::GameObject>& object) { return object ? object->GetComponent<BoxBase>() : nullptr; }

// The one filter for what the gun can touch: opponent notes and notes not shown are passed over
// when shooting and when ending holds. Null is accepted, since NoteOf returns it for a dead
// reference or an object without a BoxBase.
bool IsOwnShown(const BoxBase* box) { return box && !box->isOpponent && box->isShowNote; }

// A copy of a tree of pictures: names, places and sprite renderers.
eng::GameObject* CopyPictures(const eng::GameObject& source, eng::GameObject* parent) {
    eng::GameObject* copy = eng::GameObject::Create(source.name(), parent);
    const eng::Transform& from = source.transform();
    copy->transform().setLocalPosition(from.localPosition());
    copy->transform().setLocalRotation(from.localRotation());
    copy->transform().setLocalScale(from.localScale());
    // Sprite renderers are the one kind of component carried over, and the active flag is not
    // copied either, so the caller decides whether the copy shows.
    if (const auto* picture = source.GetComponent<eng::SpriteRenderer>()) {
        auto* renderer = copy->AddComponent<eng::SpriteRenderer>();
        renderer->sprite = picture->sprite;
        renderer->color = picture->color;
        renderer->sortingOrder = picture->sortingOrder;
        renderer->drawMode = picture->drawMode;
        renderer->size = picture->size;
    }
    // Children are created under the copy, not under the original's parent, so their local
    // positions, rotations and scales keep the same meaning at each depth.
    for (int i = 0; i < from.childCount(); ++i)
        if (const eng::Transform* child = from.GetChild(i)) CopyPictures(*child->gameObject(), copy);
    return copy;
}

}  // namespace

// Clearing the vector keeps its capacity, so a shot allocates only if it handles more than 64
// notes.
ShottingGameController::ShottingGameController() { handled_.reserve(64); }

GunController* ShottingGameController::Gun() const { return gun_.get(); }

void ShottingGameController::Start() {
    GameController::Start();
    if (LevelController* level = LevelController::ins.get()) level->gameMode = GameMode::FreePlayShottingGame;
}

void ShottingGameController::InitTapAreaOffsets() {
    tapAreaOffsetY = AppConstants::SHOOTING_TAP_LINE_Y;
    tapArea2OffsetY = AppConstants::PERFECT_LINE_OFFSET;
    baseSpeed = AppConstants::BASE_NOTE_SPEED;
}

// ---------------------------------------------------------------- no lane presses

void ShottingGameController::StartLoopTouchAnim(int, bool) {}
void ShottingGameController::StopLoopTouchAnime(int, bool) {}
void ShottingGameController::PlayTouchAnim(int, bool) {}

// ---------------------------------------------------------------- reports

void ShottingGameController::ReportSongStarted() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongStarted(ProgressionName());
}
void ShottingGameController::ReportSongFailed() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongFailed(ProgressionName(), score);
}
void ShottingGameController::ReportSongCompleted() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongCompleted(ProgressionName(), score);
}

// ---------------------------------------------------------------- loading

eng::Routine ShottingGameController::LoadTapArea() {
    // The skin's notes; its receptors give way to the one tap line.
    eng::Routine skin = GameController::LoadTapArea();
    // The base load has to finish first: the receptors removed below are read from the loader it
    // fills.
    co_await skin;
    MapDataLoader& loader = Loader();
    MusicController* music = musicController.get();
    if (eng::GameObject* receptors = loader.tTapArea.get()) {
        if (music) music->RemoveFromTickList(receptors);
        receptors->SetActive(false);
        eng::Object::Destroy(receptors);
    }
    if (mapData && mapData->tapArea && mapData->tapArea->transform().parent()) mapData->tapArea->SetActive(false);
    if (!gDefaultTapArea) {
        eng::Log::Error("ShottingGameController :: the scene has no default tap area");
        co_return;
    }
    if (mapData) mapData->tapArea = gDefaultTapArea;
    // The line in play is a copy because the pulse below keeps changing its alpha; the template
    // keeps its own colour.
    eng::GameObject* line = CopyPictures(*gDefaultTapArea, gameObject());
    line->transform().setLocalRotation({1.f, 0.f, 0.f, 0.f});
    // This is a world position, so the line lies at tapAreaOffsetY whatever the height of this
    // object. UseGun later reads the y back from the line to put the sight on it.
    line->transform().setPosition({transform().position().x, tapAreaOffsetY, 0.f});
    line->SetActive(false);
    // The same object stands in for the receptors and for the perfect area, so code that reads
    // either one from the loader gets the line.
    loader.tTapArea = line;
    loader.perfectArea = line;
    tTapArea = line;
    tapAreaSprite = line->GetComponentInChildren<eng::SpriteRenderer>(true);
    if (eng::SpriteRenderer* picture = tapAreaSprite.get()) {
        // One cycle takes two seconds, one down to an alpha of 0.2 and one back to 1, and repeats
        // without end. The line is set as the target to tie the tween to the object it fades.
        eng::Sequence pulse = eng::Tweens::Sequence();
        pulse.Append(eng::DOFade(*picture, kLineDimAlpha, kLinePulseTime));
        pulse.Append(eng::DOFade(*picture, 1.f, kLinePulseTime));
        pulse.SetLoops(-1);
        pulse.SetTarget(line);
    }
    if (music) music->AddToTickList(line);
    co_await eng::WaitFrame{};
}

eng::Routine ShottingGameController::LoadMapData(SongPtr song) {
    eng::Routine stage = GameController::LoadMapData(std::move(song));
    // The stage is loaded before the gun is placed, since PlaceGun and UseGun read mapData, the
    // camera and the tap line.
    co_await stage;
    std::shared_ptr<const GunsConfig> config = GunsConfig::Load();
    const GunTemplate* gun = config ? config->GetGunByID(PlayerStats::currentGunId()) : nullptr;
    // GetGunByID falls back to the first gun, so null here means no config or an empty list, not
    // an unknown id. The mode stays playable: gun_ remains null and ShootFrom makes a sight from
    // the touch.
    if (!gun) {
        eng::Log::Warning("ShottingGameController :: no gun configured; the sight is the touch's own x at the tap line");
        co_return;
    }
    PlaceGun(*gun);
}

void ShottingGameController::PlaceGun(const GunTemplate& gun) {
    eng::GameObject* parent = gunContainerTrans ? gunContainerTrans.get() : gameObject();
    GunController* placed = gun.Instantiate(parent);
    eng::Transform& root = placed->transform();
    root.setPosition({0.f, 0.f, 0.f});
    root.setLocalScale({1.f, 1.f, 1.f});
    UseGun(*placed);
    placed->gameObject()->SetActive(false);
    // A frame later, once the stage has begun its start: the start animations keep it hidden.
    eng::Ref<ShottingGameController> self(this);
    StartRoutine(DelayedAction::InvokeAfter(eng::Time::deltaTime(), [self] {
        ShottingGameController* me = self.get();
        // Without start animations nothing else would bring the gun up, so it is shown here. With
        // them it stays hidden until StartAfterIntro.
        if (me && (!me->mapData || me->mapData->listStartAnimation.empty())) me->ShowGun(true);
    }));
}

void ShottingGameController::UseGun(GunController& gun) {
    if (eng::GameObject* sight = gun.gunSightTrans.get()) {
        const glm::vec3 at = sight->transform().position();
        // Only the height changes; x and z stay as the gun had them. Without a tap line the height
        // comes from tapAreaOffsetY, the value the line itself would be placed at.
        sight->transform().setPosition({at.x, tTapArea ? tTapArea->transform().position().y : tapAreaOffsetY, at.z});
    }
    const float size = mainCamera ? mainCamera->orthographicSize : baseCameraSize;
    // The range is centred on x = 0 and as wide as orthographicSize: a size of 10 gives -5 to 5.
    // Without a camera baseCameraSize takes its place.
    gun.SetGunPosXConfig(-size / 2.f, size / 2.f);
    gun.viewCamera = mainCamera;
    gun_ = &gun;
}

void ShottingGameController::ShowGun(bool show) {
    if (GunController* gun = gun_.get()) gun->gameObject()->SetActive(show);
}

void ShottingGameController::StartAfterIntro() {
    GameController::StartAfterIntro();
    ShowGun(true);
}

eng::Routine ShottingGameController::GoToHomeCor() {
    co_await eng::WaitRealtime{1.0};
    if (LevelController* level = LevelController::ins.get()) level->eventId.clear();
    flow::AfterMainInterstitial([] { eng::SceneManager::LoadScene(SCENE_LEVEL_SELECT_SHOTTING_GAME); });
}

// ---------------------------------------------------------------- the sight

glm::vec3 ShottingGameController::SightPosition() const {
    if (const GunController* gun = gun_.get(); gun && gun->gunSightTrans) return gun->gunSightTrans->transform().position();
    return fallbackSight_;
}

bool ShottingGameController::IsBoxUnderSight(BoxBase* box) {
    if (!box) return false;
    const glm::vec3 s = SightPosition();
    const float x = box->transform().position().x, y = BoxWorldY(box);
    const float half = AppConstants::NOTE_SIZE / 2.f;
    // The window reaches half a note below the note's y, and above it by half a note or by sizeY,
    // whichever is larger. A short note thus gets an even window, while a hold counts along its
    // whole length: if NOTE_SIZE were 1, a hold at y = 2 with sizeY 5 would be under a sight
    // between 1.5 and 7.
    return std::abs(s.x - x) <= kSightHalfWidth && y - half <= s.y && s.y <= y + std::max(half, box->sizeY);
}

bool ShottingGameController::IsBoxUnderWideSight(BoxBase* box) {
    if (!box) return false;
    const glm::vec3 s = SightPosition();
    const float x = box->transform().position().x, y = BoxWorldY(box);
    // Faster notes move further between two frames, so the margin grows with the speed. With
    // sightMargin at 0.3 it is 0.3 at the base speed and 0.6 at twice that, and stops at 1 from
    // about 3.3 times on. Sideways it is added to kSightHalfWidth, giving 1.09 at the base speed;
    // vertically it takes the place of the half note.
    const float a = std::clamp(sightMargin * boxSpeed / AppConstants::BASE_NOTE_SPEED, 0.f, 1.f);
    return std::abs(s.x - x) <= kSightHalfWidth + a && y - a <= s.y && s.y <= y + std::max(a, box->sizeY);
}

// ---------------------------------------------------------------- touches

void ShottingGameController::ShootFrom(glm::vec2 screenPoint) {
    if (!gun_) {
        glm::vec3 world{0.f};
        hasFallbackSight_ = BattleInput::ScreenToWorld(*this, screenPoint, world);
        // Only the touch's x is used; the height is the tap line's, as it would be for a gun's
        // sight. When the point can't be turned into a world position, nothing is fired this time.
        fallbackSight_ = {world.x, tTapArea ? tTapArea->transform().position().y : tapAreaOffsetY, 0.f};
        if (!hasFallbackSight_) return;
    }
    ShootNotesUnderSight();
}

void ShottingGameController::HandleTouch() {
    BattleInput::UpdateLaneKeyPoints(*this);
    // The aim is updated before any shot, so the notes are tested against this frame's sight and
    // not the last one's.
    if (GunController* gun = gun_.get()) gun->UpdateAim();
    if (!BattleInput::hasTouchScreen) {
        // A held button shoots again on each call, which is what keeps holds going; the notes'
        // isTouched flag stops a short note from being hit twice.
        if (eng::Input::GetMouseButton(0))
            ShootFrom(eng::Input::mousePosition());
        else if (eng::Input::GetMouseButtonUp(0))
            EndHeldNotes();
        return;
    }
    const std::vector<eng::Touch>& touches = eng::Input::touches();
    if (touches.empty()) {
        // A lift the battle did not see (it came in a pause) still ends the holds it held.
        EndHeldNotes();
        return;
    }
    // Only the first touch in the list decides between shooting and ending; lifting another finger
    // ends no hold.
    const eng::Touch& first = touches.front();
    if (first.phase == eng::TouchPhase::Ended || first.phase == eng::TouchPhase::Canceled)
        EndHeldNotes();
    else
        ShootFrom(first.position);
}

// Works in two passes: notes under the strict sight are served first and remembered in handled_,
// then the wide sight takes what is left. Without that memory, a hold first touched in the strict
// pass could be held again in the wide pass of the same call.
void ShottingGameController::ShootNotesUnderSight() {
    std::vector<BoxBase*>& handled = handled_;
    // The raw pointers are good for this call only. Notes come from pools, so an entry left from
    // an earlier shot could match a reused note and make it be skipped.
    handled.clear();
    GunController* gun = gun_.get();
    auto isHandled = [&handled](const BoxBase* box) {
        return std::find(handled.begin(), handled.end(), box) != handled.end();
    };
    auto eachShort = [this](auto&& f) {
        for (const eng::Ref<eng::GameObject>& o : boxSquarePool.inUseObjects)
            if (BoxBase* box = NoteOf(o); IsOwnShown(box)) f(box);
        for (auto& [key, pool] : specialBoxPoolHash)
            for (const eng::Ref<eng::GameObject>& o : pool.inUseObjects)
                if (BoxBase* box = NoteOf(o); IsOwnShown(box)) f(box);
    };
    auto eachHold = [this](auto&& f) {
        for (const eng::Ref<eng::GameObject>& o : boxSquareLongPool.inUseObjects)
            if (BoxBase* box = NoteOf(o); IsOwnShown(box)) f(box);
    };
    const glm::vec3 zero{0.f};
    bool isFiringHold = false;

    // The strict sight first.
    eachShort([&](BoxBase* box) {
        const bool under = IsBoxUnderSight(box);
        // isTouched makes a short note fire once, however many frames it stays under the sight.
        if (under && !box->isTouched) {
            TouchBox(box, 0, zero, {});
            if (gun) gun->PlayShotEff();
            handled.push_back(box);
        } else if (!under && box->isTouched) {
            ReleaseTouchedBox(box, 0);
            handled.push_back(box);
        }
    });
    eachHold([&](BoxBase* box) {
        // A hold outside the strict sight is left alone here, not released: it may still be under
        // the wide one, and only the wide pass lets holds go.
        if (!IsBoxUnderSight(box)) return;
        if (box->isTouched) {
            HoldLongBox(box, 0, zero);
        } else {
            TouchBox(box, 0, zero, {});
            if (gun) gun->PlayShotEffLoop();
        }
        // A hold held here is being fired too: a hold slipping off below must not stop its loop.
        isFiringHold = true;
        handled.push_back(box);
    });

    // Then the sight widened by the speed, for what the strict one left.
    eachShort([&](BoxBase* box) {
        if (isHandled(box)) return;
        const bool under = IsBoxUnderWideSight(box);
        if (under && !box->isTouched) {
            TouchBox(box, 0, zero, {});
            if (gun) gun->PlayShotEff();
        } else if (!under && box->isTouched) {
            ReleaseTouchedBox(box, 0);
        }
    });
    eachHold([&](BoxBase* box) {
        if (isHandled(box)) return;
        if (IsBoxUnderWideSight(box)) {
            if (box->isTouched) {
                HoldLongBox(box, 0, zero);
            } else {
                TouchBox(box, 0, zero, {});
                // The shot loop is shared by the holds, so it isn't started again when another
                // hold is already firing.
                if (gun && !isFiringHold) gun->PlayShotEffLoop();
            }
            isFiringHold = true;
        } else if (box->isTouched && !box->isTouchEnded) {
            ReleaseTouchedBox(box, 0);
            // Say hold A is under the strict sight while hold B has slipped out of the wide one. A
            // has already set isFiringHold, so B is released but the loop plays on for A.
            if (gun && !isFiringHold) gun->StopShotEffLoop();
        }
    });
}

void ShottingGameController::EndHeldNotes() {
    GunController* gun = gun_.get();
    for (const eng::Ref<eng::GameObject>& o : boxSquareLongPool.inUseObjects) {
        BoxBase* box = NoteOf(o);
        // HandleTouch comes here on each touch-screen frame without a touch, so holds that have
        // already ended must be skipped or they would be released again and again. Short notes are
        // not looked at, as they live in other pools.
        if (!IsOwnShown(box) || !box->isTouched || box->isTouchEnded) continue;
        ReleaseTouchedBox(box, 0);
        if (gun) gun->StopShotEffLoop();
    }
}

}  // namespace bb
