/*
 * Takes one pooled note from set-up to its return: builds its sprites, lays out its tail, judges
 * it against the perfect line and reports hits, misses, score and healing. initBox has to come
 * before setScaleBox, because the tail's layout uses the sprite scale that initBox works out.
 * After that, one-way flags (isTouched, isTouchEnded, isTriggerMissed, isExitedBottom) keep those
 * steps from happening twice, until reset clears them for the next use. A hit enters at
 * touchedBox, passes through longTouchedBox while a hold is followed, and finishes in touchEnd.
 */
#include "game/battle/highway/BoxBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/NumberBounds.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/highway/NoteHighway.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/stage/content/MapData.h"
#include "game/music/events/EventHandler.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {

namespace {

// Lengths are sums of float products; 4.8 / 1.6 must count 3 notes, not 4.
// A count past the int range (a hold at the float limit) stops at its end.
int CeilCount(float value) { return eng::ClampToInt(static_cast<double>(std::ceil(value - 1e-4f))); }

// Gives 1 for a missing sprite or one without width, so callers can divide by the result.
// ApplyLaneSprites then scales by NOTE_SIZE itself instead of by infinity.
float SpriteWidth(const std::shared_ptr<eng::Sprite>& s) {
    const float w = s ? s->size().x : 0.f;
    return w > 1e-4f ? w : 1.f;
}

// The same fallback for heights: LayOutLine divides by this, so a body without a sprite gets a y
// scale of 1.
float SpriteHeight(const std::shared_ptr<eng::Sprite>& s) {
    const float h = s ? s->size().y : 0.f;
    return h > 1e-4f ? h : 1.f;
}

eng::SpriteRenderer* AddPart(eng::GameObject* parent, const char* name, int order) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<eng::SpriteRenderer>();
    renderer->sortingOrder = order;
    return renderer;
}

// A chart event may take over a note's hit or miss. Asked only when the scene has entries of
// that kind, so a plain battle builds no event record per note.
bool OfferEvent(VOX::GameEventType kind, const BoxBase& box) {
    // False tells the caller to carry on with the normal hit or miss, which is also the result
    // when there is no handler. True means the event has replaced it.
    VOX::EventHandler* handler = VOX::EventHandler::ins.get();
    if (!handler || !handler->HasEventsOf(kind)) return false;
    return handler->HandleEvent(kind, VOX::EventHandler::MakeEventData(box.animIndex, box.noteTag, !box.isOpponent));
}

}  // namespace

// ---------------------------------------------------------------- building

eng::GameObject* BoxBase::CreateNoteObject(eng::GameObject* parent, const NoteTemplate& noteTemplate,
                                           const std::string& name) {
    // A template that is not long leaves the line and clone references null, which is why the
    // later methods test each part before using it. The note has no controller yet, so it cannot
    // join a live list before setInfo.
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    auto* box = object->AddComponent<BoxBase>();
    box->iconSpriteList = noteTemplate.iconSpriteList;
    box->iconSpriteListOpponent = noteTemplate.iconSpriteListOpponent;
    box->lineSpriteList = noteTemplate.lineSpriteList;
    box->lineSpriteListOpponent = noteTemplate.lineSpriteListOpponent;
    box->lineEndSpriteList = noteTemplate.lineEndSpriteList;
    box->lineEndSpriteListOpponent = noteTemplate.lineEndSpriteListOpponent;
    box->opponentColor = noteTemplate.opponentColor;
    box->icon = AddPart(object, "icon", kHeadOrder);
    if (noteTemplate.isLong) {
        eng::GameObject* lineObject = eng::GameObject::Create("line", object);
        box->lineObj = lineObject;
        box->line = AddPart(lineObject, "body", kBodyOrder);
        box->lineEnd = AddPart(lineObject, "lineEnd", kBodyOrder);
        eng::GameObject* cloneObject = eng::GameObject::Create("cloneLine", object);
        box->cloneLineObj = cloneObject;
        box->lineClone = AddPart(cloneObject, "cloneBody", kBodyOrder);
        box->lineCloneEnd = AddPart(cloneObject, "cloneEnd", kBodyOrder);
        // Stays off until touchedBox hits a hold; up to then the real line is the one on show.
        cloneObject->SetActive(false);
    }
    return object;
}

void BoxBase::setInfo(GameController* owner, SceneObjectPool* homePool) {
    gameController = owner;
    pool = homePool;
    // OnEnable does nothing without a controller, so an object enabled before this call has missed
    // its listing and gets it here. isListed_ keeps a repeated call from adding the note twice.
    if (isActiveAndEnabled()) OnEnable();
}

void BoxBase::OnEnable() {
    GameController* gc = gameController.get();
    if (!gc || isListed_) return;
    gc->noteHighway().AddLiveNote(this);
    isListed_ = true;
}

void BoxBase::OnDisable() { Unlist(); }

void BoxBase::OnDestroy() { Unlist(); }

// Reached from both OnDisable and OnDestroy; the flag makes the second call do nothing.
void BoxBase::Unlist() {
    if (!isListed_) return;
    isListed_ = false;
    // A controller already gone took its list with it.
    if (GameController* gc = gameController.get()) gc->noteHighway().RemoveLiveNote(this);
}

// ---------------------------------------------------------------- set-up

void BoxBase::initBox(int newBoxID, int newNum, int newLane, int newAnimIndex, bool opponent, bool showNote,
                      const std::string& tag, float newSpeed, float /*tempo*/, glm::vec3 localPosition,
                      float startTime, int newNoteId) {
    // Has to come first: reset also zeroes num and speed, which are written below.
    reset();
    ignoreTouch = false;

    boxID = newBoxID;
    num = newNum;
    speed = newSpeed;
    // The lane indexes the per-lane sprite lists, so a value outside 0..3 is pulled to the nearest
    // lane: 5 becomes 3, -1 becomes 0. animIndex is not clamped and reaches the singers as given.
    lane = std::clamp(newLane, 0, 3);
    animIndex = newAnimIndex;
    noteTag = tag;
    noteId = newNoteId;
    isOpponent = opponent;
    isShowNote = showNote;
    noteStartTime = startTime;
    transform().setLocalPosition(localPosition);

    // The head shows again at the next fixed step, as a freshly spawned note's always did.
    clearOnFixedStep_ = true;
    // Needs lane, isOpponent and isShowNote from above. It also reads isNoteDownToUp, which
    // initBox does not set, so the direction must already be this note's own or the two-player
    // mask is chosen for the wrong half.
    ApplyLaneSprites();
    ShowCloneLine(false);
}

void BoxBase::FixedUpdate() {
    if (!clearOnFixedStep_) return;
    clearOnFixedStep_ = false;
    // The touch flags were cleared by initBox; clearing them again here would undo a hit that
    // landed before this step (and score the note twice).
    if (!isTouched) ShowPart(icon, isShowNote);
}

void BoxBase::ApplyLaneSprites() {
    const size_t k = static_cast<size_t>(lane);
    // One flag picks both the sprites and the tint, so an opponent's note drawn like the player's
    // is white too. Without a controller an opponent's note gets the opponent's look.
    const bool playerLook = !isOpponent || (gameController && gameController->IsOpNoteSameWithPlayer());
    const LaneSprites& heads = playerLook ? iconSpriteList : iconSpriteListOpponent;
    const LaneSprites& bodies = playerLook ? lineSpriteList : lineSpriteListOpponent;
    const LaneSprites& ends = playerLook ? lineEndSpriteList : lineEndSpriteListOpponent;

    // Heads are drawn NOTE_SIZE wide whatever the skin's pixel size; bodies and caps keep the
    // same proportion to the head.
    const float scale = AppConstants::NOTE_SIZE / SpriteWidth(heads[k]);
    if (icon) {
        // An empty slot for the lane keeps the sprite the renderer already has instead of blanking
        // it.
        if (heads[k]) icon->sprite = heads[k];
        icon->transform().setLocalScale({scale, scale, 1.f});
    }
    auto setPart = [&](const eng::Ref<eng::SpriteRenderer>& part, const LaneSprites& list) {
        if (part && list[k]) part->sprite = list[k];
    };
    setPart(line, bodies);
    setPart(lineEnd, ends);
    setPart(lineClone, bodies);
    setPart(lineCloneEnd, ends);
    // Kept for LayOutLine, which runs again each time a held tail gets shorter.
    partScale_ = scale;

    // The opponent's notes share the highway in the opponent's colour, as the tutorial says.
    const eng::Color tint = playerLook ? eng::Colors::White : OpponentTint();
    for (const eng::Ref<eng::SpriteRenderer>* part : {&icon, &line, &lineEnd, &lineClone, &lineCloneEnd})
        if (*part) (*part)->color = tint;

    ShowPart(icon, isShowNote);
    ShowPart(line, isShowNote);
    ShowPart(lineEnd, isShowNote);

    // Two players share the screen: each half shows only the notes moving its way.
    eng::SpriteMaskInteraction mask = eng::SpriteMaskInteraction::None;
    if (gameController && gameController->isTwoDuelerMode)
        mask = isNoteDownToUp ? eng::SpriteMaskInteraction::VisibleInsideMask
                              : eng::SpriteMaskInteraction::VisibleOutsideMask;
    for (const eng::Ref<eng::SpriteRenderer>* part : {&icon, &line, &lineEnd, &lineClone, &lineCloneEnd})
        if (*part) (*part)->maskInteraction = mask;
}

// Falls back to white when there is no stage or no singer. The colour is read while the note is
// being set up, so a later change of the singer's bar colour does not reach notes already on the
// highway.
eng::Color BoxBase::OpponentTint() const {
    if (opponentColor) return *opponentColor;
    const GameController* gc = gameController.get();
    const MapData* stage = gc ? gc->mapData.get() : nullptr;
    if (!stage) return eng::Colors::White;
    // The opponent's singer: the stage's, or the player's own side when the sides are swapped.
    const bool swapped = LevelController::ins && LevelController::ins->isSwapCharacter;
    const Character* singer = swapped ? stage->myPlayer.get() : stage->opPlayer.get();
    return singer ? singer->healthBarColor : eng::Colors::White;
}

void BoxBase::ShowPart(const eng::Ref<eng::SpriteRenderer>& part, bool shown) {
    if (part) part->setEnabled(shown);
}

// The limit is inclusive: a size of 2.8 makes a hold, 2.79 a tap. The note itself stays at scale 1
// in both cases, and the length is carried by the line object alone.
void BoxBase::setScaleBox(float size, int /*newNum*/) {
    if (size >= LONG_NOTE_MIN_SIZE) {
        SetScaleBoxForLongNote(size);
        return;
    }
    sizeY = size;
    transform().setLocalScale({1.f, 1.f, 1.f});
    // An object that was a hold in its last use still has its line active.
    if (lineObj) lineObj->SetActive(false);
}

// Without a line object only the size is recorded. The note still counts as a hold, since
// IsLongNote looks at sizeY and not at the parts.
void BoxBase::SetScaleBoxForLongNote(float size) {
    sizeY = size;
    transform().setLocalScale({1.f, 1.f, 1.f});
    if (!lineObj) return;
    lineObj->SetActive(true);
    LayOutLine(lineObj.get(), line.get(), lineEnd.get(), size);
}

// Serves both the falling tail and the clone of a held one. Parts switched off here for lack of
// length stay off when a later call passes a longer one; ShowPart has to bring them back.
void BoxBase::LayOutLine(eng::GameObject* lineObject, eng::SpriteRenderer* body, eng::SpriteRenderer* endCap,
                         float length) {
    if (!lineObject) return;
    if (length <= 1e-4f) {
        // Nothing left to draw; a zero scale would also make the line's matrix singular.
        if (body) body->setEnabled(false);
        if (endCap) endCap->setEnabled(false);
        return;
    }
    // The line object carries the length (and the direction: negative for a rising note), so
    // the body covers one unit of it from the near end and the cap sits at that unit's end.
    const float direction = isNoteDownToUp ? -1.f : 1.f;
    lineObject->transform().setLocalScale({1.f, direction * length, 1.f});
    if (body) {
        body->transform().setLocalPosition({0.f, 0.f, 0.f});
        body->transform().setLocalScale({partScale_, 1.f / SpriteHeight(body->sprite), 1.f});
    }
    // The parent stretches y by the length, so the cap divides it out again to keep its shape.
    // With length 4 and partScale_ 0.5 the local y scale is 0.125, and 0.125 * 4 gives 0.5, the
    // same as x.
    if (endCap) {
        endCap->transform().setLocalPosition({0.f, 1.f, 0.f});
        endCap->transform().setLocalScale({partScale_, partScale_ / length, 1.f});
    }
}

void BoxBase::ShowCloneLine(bool shown) {
    if (cloneLineObj) cloneLineObj->SetActive(shown);
}

bool BoxBase::IsLongNote(int /*num*/, float size) { return size >= LONG_NOTE_MIN_SIZE; }

// ---------------------------------------------------------------- geometry

float BoxBase::GetHeight() const { return transform().position().y; }

float BoxBase::GetLocalHeight() const { return transform().localPosition().y; }

float BoxBase::getTopAnchor() const { return GetHeight() + sizeY; }

float BoxBase::getTopAnchorLocal() const { return GetLocalHeight() + sizeY + 0.1f; }

// The line for this note's own direction, in world height; 0 when there is no controller or no
// perfect area.
float BoxBase::PerfectLineY() const {
    if (!gameController) return 0.f;
    eng::Transform* perfect = gameController->GetPerfectArea(isNoteDownToUp);
    return perfect ? perfect->position().y : 0.f;
}

// Compares the far end with the line, on the side the note travels from. For a falling hold of
// length 4.8 and a line at -3, the head has to reach -7.8; for a rising one and a line at 3, it
// has to reach 7.8.
bool BoxBase::IsHoldPassedLine() const {
    const float lineY = PerfectLineY();
    if (isNoteDownToUp) return lineY <= GetHeight() - sizeY;
    return lineY >= GetHeight() + sizeY + OFFSET_Y_END_LONG_NOTE;
}

// ---------------------------------------------------------------- per frame

void BoxBase::UpdateOnHighway() {
    GameController* gc = gameController.get();
    if (!gc || !gc->isPlaying() || isBoxTouchFail || !isListed_) return;
    if (gc->isTwoDuelerMode) {
        HandleUpdateForTwoDuelerMode();
        return;
    }
    // The flag goes up before the check, so a note is examined for a miss once, even if the check
    // then finds it was touched or an event takes it over.
    if (!isTriggerMissed && gc->IsBoxPassTouchArea(this)) {
        isTriggerMissed = true;
        CheckMissPlayer();
    }
    // An exited note has been handed back by endMoving, so nothing below may work on it any more.
    if (ExitedBottom(*gc)) return;
    if (isMustTouch) {
        // The controller is asked first, so the call runs for the player's notes as well, though
        // only the opponent's act on the answer. For those, touchedBox returns false on later
        // frames, and longTouchedBox then follows the hold by the distance moved since the hit.
        if (gc->isTriggerPerfect(this) && isOpponent) {
            const eng::GameObject* container = gc->GetBoxsContainer(isNoteDownToUp);
            touchedBox(0.f, container ? container->transform().localPosition().y : 0.f);
            if (IsLongNote() && isTouched) longTouchedBox(std::abs(startTouchPositionY - GetHeight()));
        }
    }
    // An opponent's hold is ended inside longTouchedBox; this last check is for the player's
    // holds.
    if (isOpponent) return;
    if (IsLongNote() && isTouched && IsHoldPassedLine()) touchEnd();
}

// Acts once per use of the note, so endMoving counts it as passed only once from here.
bool BoxBase::ExitedBottom(GameController& gc) {
    if (isExitedBottom || !gc.isTriggerExitBottom1(this)) return false;
    isExitedBottom = true;
    if constexpr (AppConstants::IS_TEST_MODE) {
        // In test mode a hold that is still held counts as followed to its full length. touchEnd
        // still ignores a note that was not touched.
        maxHoldDistance = sizeY;
        touchEnd();
    }
    endMoving();
    return true;
}

// Here the opponent's notes are not played automatically: both sides wait for a touch, both can be
// missed, and a held hold of either side is ended by the last check.
void BoxBase::HandleUpdateForTwoDuelerMode() {
    GameController* gc = gameController.get();
    if (!gc) return;
    if (!isTriggerMissed && gc->IsBoxPassTouchArea(this)) {
        isTriggerMissed = true;
        HandleMissNote();
    }
    if (ExitedBottom(*gc)) return;
    if (isMustTouch) gc->isTriggerPerfect(this);
    if (IsLongNote() && isTouched && IsHoldPassedLine()) touchEnd();
}

// Unlike CheckMissPlayer, this does not look at the side and offers no chart event.
void BoxBase::HandleMissNote() {
    GameController* gc = gameController.get();
    if (!gc || isTouched || !gc->isPlaying() || !isMustTouch) return;
    gc->HandleMissNote(this);
}

void BoxBase::CheckMissPlayer() {
    GameController* gc = gameController.get();
    if (!gc || isTouched || isOpponent || !isMustTouch || ignoreTouch || !gc->isPlaying()) return;
    if (OfferEvent(VOX::GameEventType::MISS_NOTE, *this)) return;
    // A hold weighs more than a tap: one that is five NOTE_SIZE long gives 2.5, rounded up to 3
    // misses, subject to the upper limit in calculateLength.
    gc->MissNote(lane, static_cast<float>(IsLongNote() ? calculateLength(sizeY) : 1));
}

// ---------------------------------------------------------------- hits

template <class F> void BoxBase::ForEachSinger(F&& f) const {
    // The rule of MapData::GetMyPlayer / GetOpPlayer (tagged singers, else the side's main
    // one), walked in place: a hit must not build a list.
    const MapData* stage = gameController ? gameController->mapData.get() : nullptr;
    if (!stage) return;
    const auto& tagged = isOpponent ? stage->opPlayers : stage->myPlayers;
    const eng::Ref<Character>& main = isOpponent ? stage->opPlayer : stage->myPlayer;
    bool any = false;
    if (!noteTag.empty()) {
        for (const eng::Ref<Character>& singer : tagged) {
            if (!singer) continue;
            if (singer->tag == noteTag || std::find(singer->tags.begin(), singer->tags.end(), noteTag) != singer->tags.end()) {
                f(*singer);
                any = true;
            }
        }
    }
    // The main singer stands in only when no tagged one matched, so an unknown tag still gets a
    // voice.
    if (!any && main) f(*main);
}

// The order matters: the rating has to be known before touchEnd, because calculateScore reads
// touchState, and isTouched has to be set before it, because touchEnd ignores an untouched note. A
// tap ends within this call, while a hold stays open for longTouchedBox.
bool BoxBase::touchedBox(float newTouchOffset, float containerY) {
    if (isTouched) return false;
    GameController* gc = gameController.get();
    if (!gc) return false;
    gc->TruePressButton(isOpponent);
    if (!OfferEvent(VOX::GameEventType::TOUCHED_NOTE, *this)) gc->HandleTouchSuccessNote(this);

    ShowPart(icon, false);
    isTouched = true;
    touchOffset = newTouchOffset;
    startTouchPositionY = GetHeight();
    containerYAtTouch = containerY;

    // Only the player's notes in the one-player mode are rated here. The effect is placed on the
    // perfect line, not at the note, which may be a little off it.
    if (!gc->isTwoDuelerMode && !isOpponent && !isRatingShown) {
        touchState = gc->PlayBoxTouchedEffectText(this);
        if (touchState == TouchState::PERFECT)
            gc->addTouchEffect(this, {transform().position().x, PerfectLineY(), 0.f}, animIndex, touchEffTemplate.get());
        isRatingShown = true;
    }

    const bool drivesLanes = !isOpponent || gc->isTwoDuelerMode;
    if (IsLongNote()) {
        canTouchLong = true;
        ShowPart(line, false);
        ShowPart(lineEnd, false);
        if (isShowNote && cloneLineObj) {
            ShowCloneLine(true);
            if (lineObj) {
                cloneLineObj->transform().setLocalPosition(lineObj->transform().localPosition());
                cloneLineObj->transform().setLocalScale(lineObj->transform().localScale());
            }
            LayOutLine(cloneLineObj.get(), lineClone.get(), lineCloneEnd.get(), sizeY);
            // Needed on reuse: LayOutLine may have switched the clone's parts off when the last
            // hold ran out.
            ShowPart(lineClone, true);
            ShowPart(lineCloneEnd, true);
        }
        ForEachSinger([this](Character& singer) { singer.SingLongStart(animIndex); });
        if (drivesLanes) gc->StartLoopTouchAnim(lane, isNoteDownToUp);
        // Started before ending: a hold hit already past its end must stop what it started.
        if (IsHoldPassedLine()) touchEnd();
    } else {
        ForEachSinger([this](Character& singer) { singer.Sing(animIndex); });
        if (drivesLanes) gc->PlayTouchAnim(lane, isNoteDownToUp);
        touchEnd();
    }
    return true;
}

// The longest distance is kept, so a smaller one passed later cannot lower the score. The clone is
// pinned to the perfect line and drawn with what is left: a hold of 6 followed for 2 shows 4.
void BoxBase::longTouchedBox(float distance) {
    if (isTouchEnded || !IsLongNote()) return;
    GameController* gc = gameController.get();
    if (!gc) return;
    maxHoldDistance = std::max(maxHoldDistance, distance);

    const float lineY = PerfectLineY();
    // Repeats the hit effect along a perfect hold. With distances of 2.9, 3.1, 6.0 and 6.2 it
    // plays at 3.1 and again at 6.2, since the next one has to exceed 3.1 + 3.
    if ((!isOpponent || gc->isTwoDuelerMode) && touchState == TouchState::PERFECT &&
        distance > lastHoldEffectDistance + SIZE_Y_SHOW_EFFECT) {
        lastHoldEffectDistance = distance;
        gc->addTouchEffect(this, {transform().position().x, lineY, 0.f}, animIndex, touchEffTemplate.get());
    }

    if (cloneLineObj && cloneLineObj->activeSelf()) {
        eng::Transform& clone = cloneLineObj->transform();
        const glm::vec3 at = clone.position();
        clone.setPosition({at.x, lineY, at.z});
        LayOutLine(cloneLineObj.get(), lineClone.get(), lineCloneEnd.get(), std::max(0.f, sizeY - distance));
    }
    if (IsHoldPassedLine()) touchEnd();
}

void BoxBase::touchEnd() {
    if (isTouchEnded || !isTouched) return;
    // Set first: scoring reaches the HUD and the bus, and nothing there may end it twice.
    isTouchEnded = true;
    GameController* gc = gameController.get();
    if (gc) {
        // Only the player's notes score, using the hold distance collected so far.
        if (!isOpponent) gc->AddScore(calculateScore());
        if (IsLongNote()) {
            // Only the side that started the lane's loop stops it: an opponent's hold ending must
            // not cut the player's own hold on that lane.
            if (!isOpponent || gc->isTwoDuelerMode) gc->StopLoopTouchAnime(lane, isNoteDownToUp);
            gc->HandleEndTouchSuccessNote(this);
            ForEachSinger([this](Character& singer) { singer.SingLongEnd(animIndex); });
            // A hold heals one less than its weight: followed for three NOTE_SIZE it weighs 2 and
            // heals 1, and one let go at once weighs 1 and heals nothing.
            if (!isOpponent && gc->healthBar) gc->healthBar->Increase(std::max(0, calculateLength(maxHoldDistance) - 1));
        }
    }
    ShowCloneLine(false);
}

// Has no guard of its own, so each call counts one more passed note; ExitedBottom supplies the
// guard for the per-frame path.
void BoxBase::endMoving() {
    ShowPart(icon, false);
    ShowCloneLine(false);
    GameController* gc = gameController.get();
    if (gc) gc->countBoxPass(!isOpponent);
    // The pool belongs to the controller: without it the object just goes out of sight.
    if (gc && pool)
        pool->Return(gameObject(), false);
    else
        gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- worth

int BoxBase::calculateLength(float length) {
    // Two NOTE_SIZE of length make one unit, rounded up, and even a length of 0 gives 1. The inner
    // max keeps the clamp's upper bound from falling below its lower one.
    const int count = CeilCount(length / AppConstants::NOTE_SIZE * 0.5f);
    return std::clamp(count, 1, std::max(1, AppConstants::MAX_HOLD_LENGTH));
}

// A hold earns its followed length in notes plus bonus and difficulty, without the speed boost:
// 2.5 notes, bonus 2 and difficulty 1 give 3 + 2 + 1 = 6. A tap is boosted and then cut to a whole
// number: (2 + 1 + 1) * 1.2 = 4.8 gives 4.
int BoxBase::calculateScore() const {
    GameController* gc = gameController.get();
    const int bonus = gc ? gc->GetScoreTouchedBonus(touchState) : 0;
    const LevelController* level = LevelController::ins.get();
    const int difficulty = static_cast<int>(level ? level->gameDifficultMode : DifficultMode::normal);
    if (IsLongNote()) return CeilCount(maxHoldDistance / AppConstants::NOTE_SIZE) + bonus + difficulty;
    const float boost = level ? level->GetBoostSpeedRate() : 1.f;
    return static_cast<int>(static_cast<float>(bonus + difficulty + 1) * boost);
}

// A hold that was hit but not followed counts 0 here, while a tap counts 1 whether or not it was
// touched.
int BoxBase::TotalTouchedNotes() const {
    return IsLongNote() ? CeilCount(maxHoldDistance / AppConstants::NOTE_SIZE) : 1;
}

// The length, lane and side keep their old values until initBox and setScaleBox write them again.
// The listing flag is left alone too, because it follows the object's enabled state and not the
// note.
void BoxBase::reset() {
    isTouched = false;
    canTouchLong = false;
    isRatingShown = false;
    num = 0;
    speed = 0.f;
    touchOffset = 0.f;
    containerYAtTouch = 0.f;
    maxHoldDistance = 0.f;
    isTouchEnded = false;
    isLastBox = false;
    lastHoldEffectDistance = 0.f;
    relationshipBox.reset();
    isTriggerMissed = false;
    isExitedBottom = false;
    isTriggerPerfect = false;
}

}  // namespace bb
