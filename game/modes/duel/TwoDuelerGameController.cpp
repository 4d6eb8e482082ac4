/*
 * Runs a song as a duel on one screen: the lower half's notes move down to their line, the upper
 * half's move up to theirs. Loading builds a match with both sides' note totals; after that, hits,
 * ended holds and stray presses update it and then refresh the shared health bar. Position tests
 * use isNoteDownToUp to mirror their comparisons, while scoring asks IsSecondPlayersHalf, because
 * the first player may sit at either half. At the end the winner is decided, shown and recorded,
 * in that order.
 */
#include "game/modes/duel/TwoDuelerGameController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/tween/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/SpriteMask.h"
#include "engine/sdk/platform/Haptics.h"
#include "game/battle/flow/FlowServices.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/highway/NoteHighway.h"
#include "game/battle/hud/bars/TwoDuelerHealthBar.h"
#include "game/battle/judge/TapAreaController.h"
#include "game/battle/judge/VoiceTrack.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/modes/duel/TwoDuelerGameResult.h"
#include "game/modes/duel/TwoDuelerMatchRecorder.h"
#include "game/modes/duel/TwoDuelerPlayerStats.h"
#include "game/modes/duel/TwoDuelerTouches.h"
#include "game/music/events/EventHandler.h"
#include "game/music/playback/MusicController.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/services/analytics/AnalyticsHub.h"
#include "game/services/ads/BannerArea.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneNames.h"

namespace bb {

namespace {

constexpr float kLanePressMove = 0.18f;  // how far a lane's receptor moves on a press
constexpr float kLanePressTime = 0.1f;   // seconds each way

float HalfNote() { return AppConstants::NOTE_SIZE / 2.f; }
// How far along its body from the head a note still counts as under the line.
float NoteReach(const BoxBase& box) { return std::max(HalfNote(), box.sizeY - HalfNote()); }
// A missing marker reads as height 0. The boundary tests compare this local height with a note's
// world height, so the markers' parents must add no offset or scale.
float LocalY(const eng::Ref<eng::GameObject>& o) { return o ? o->transform().localPosition().y : 0.f; }

// Without a level controller the first player gets seat 1, the lower half.
bool SelectPlayer1() {
    const LevelController* level = LevelController::ins.get();
    return !level || level->isSelectPlayer1;
}

// Names the song under the duel's own prefix, so its events stay apart from other modes; the song
// id falls back to 0 without a level controller.
std::string ProgressionName() {
    const LevelController* level = LevelController::ins.get();
    return AnalyticsEventNames::SongIndex(AnalyticsEventNames::PREFIX_TWO_DUELER, level ? level->currentSongId : 0);
}

// A lane outside the list gives null, which both the press and the release below ignore, so
// callers need not check the lane.
eng::GameObject* Receptor(const std::vector<eng::Ref<eng::GameObject>>& list, int lane) {
    if (lane < 0 || static_cast<std::size_t>(lane) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(lane)].get();
}

// A lane receptor's press: it moves `move` and, unless held, comes back.
void PressReceptor(eng::GameObject* receptor, float move, bool loop, bool returnAfter) {
    if (!receptor) return;
    if (auto* animator = receptor->GetComponent<eng::Animator>()) {
        // The parameters are looked up first because a receptor's animator may lack either of
        // them.
        if (animator->HasParameter("Loop")) animator->SetBool("Loop", loop);
        if (animator->HasParameter("Press")) animator->SetTrigger("Press");
    }
    eng::Transform& t = receptor->transform();
    // A press can come while the last one is still moving; the old tween has to stop or both would
    // write the same height.
    eng::Tweens::Kill(receptor);
    if (returnAfter) {
        eng::Sequence press = eng::Tweens::Sequence();
        // Both moves go to absolute heights, with 0 as the rest position, so quick repeated
        // presses cannot make the receptor drift. At 0.1 s each way a full press takes 0.2 s.
        press.Append(eng::DOLocalMoveY(t, move, kLanePressTime));
        press.Append(eng::DOLocalMoveY(t, 0.f, kLanePressTime));
    } else {
        eng::DOLocalMoveY(t, move, kLanePressTime);
    }
}

void ReleaseReceptor(eng::GameObject* receptor) {
    if (!receptor) return;
    if (auto* animator = receptor->GetComponent<eng::Animator>())
        if (animator->HasParameter("Loop")) animator->SetBool("Loop", false);
    // Stops a press still on its way, so the receptor returns from wherever it has got to.
    eng::Tweens::Kill(receptor);
    eng::DOLocalMoveY(receptor->transform(), 0.f, kLanePressTime);
}

// The hit units a hold's length is worth, counted as the chart's side totals count them.
int HoldUnits(const BoxBase& box) {
    // A tap is one unit; a hold is its length in note sizes, rounded up. A body of 2.5 note sizes
    // gives 3 units, and a very short hold still gives 1.
    if (!box.IsLongNote()) return 1;
    return std::max(1, static_cast<int>(std::ceil(box.sizeY / AppConstants::NOTE_SIZE)));
}

}  // namespace

// The helper receives a reference to a controller that is still being constructed, so its
// constructor may keep the reference but must not call into the duel yet.
TwoDuelerGameController::TwoDuelerGameController() : touches_(std::make_unique<TwoDuelerTouches>(*this)) {
    isTwoDuelerMode = true;
}
// Defined here because the unique_ptr needs the complete TwoDuelerTouches type to delete it.
TwoDuelerGameController::~TwoDuelerGameController() = default;

// ---------------------------------------------------------------- seats

std::string TwoDuelerGameController::GetFirstPlayerNumber() { return SelectPlayer1() ? "1" : "2"; }
std::string TwoDuelerGameController::GetSecondPlayerNumber() { return SelectPlayer1() ? "2" : "1"; }
// Seat 1 always plays the lower half. With isSelectPlayer1 set, the first player is "1" and the
// upper half is the second player's; without it, the first player is "2" and the upper half is
// theirs.
bool TwoDuelerGameController::IsSecondPlayersHalf(bool isUpward) { return isUpward == SelectPlayer1(); }

void TwoDuelerGameController::InitTapAreaOffsets() {
    // The two lines lie at equal distances either side of the centre, the lower one negative, so
    // neither player has a longer run.
    tapAreaOffsetY = -AppConstants::TWO_PLAYER_LINE_OFFSET;
    tapArea2OffsetY = AppConstants::TWO_PLAYER_LINE_OFFSET;
    baseSpeed = AppConstants::TWO_PLAYER_BASE_NOTE_SPEED;
}

// ---------------------------------------------------------------- loading and the match

eng::Routine TwoDuelerGameController::LoadMapData(SongPtr song) {
    eng::Routine load = GameController::LoadMapData(std::move(song));
    co_await load;
    // These steps must wait for the base load, because the match is built from the loaded song,
    // map and music. The bar follows the match because it shows the match's health.
    BuildMatch();
    UpdateHealthBar();
    UpdateEventHandler();
}

void TwoDuelerGameController::BuildMatch() {
    // Each side's totals are the notes the spawner gives that side's character: must-hit
    // sections, exchanged by the character swap and by the song's data swap.
    const LevelController* level = LevelController::ins.get();
    const bool characterSwap = level && level->isSwapCharacter;
    // The loaded song's own flag wins; the controller's is used only when there is no song.
    const bool dataSwap = currentSong ? currentSong->isDataSwap : isDataSwap;
    const MusicController* music = musicController.get();
    // Two swaps cancel each other, hence the inequality: with both flags set the sides stay as
    // charted, with just one they are exchanged. Without a music controller the totals are those
    // of an empty SongDetail.
    const SongDetail detail = music ? music->GetSongDetail(characterSwap != dataSwap, boxSpeed) : SongDetail{};
    Character* player = mapData ? mapData->myPlayer.get() : nullptr;
    Character* opponent = mapData ? mapData->opPlayer.get() : nullptr;
    auto first = std::make_shared<TwoDuelerPlayerStats>("Player " + GetFirstPlayerNumber(), "P" + GetFirstPlayerNumber(),
                                                        detail.PlayerNoteUnits, detail.PlayerNoteCount,
                                                        player ? player->icon : nullptr);
    auto second = std::make_shared<TwoDuelerPlayerStats>("Player " + GetSecondPlayerNumber(),
                                                         "P" + GetSecondPlayerNumber(), detail.OpponentNoteUnits,
                                                         detail.OpponentNoteCount, opponent ? opponent->icon : nullptr);
    // A new match replaces the old one, so counters start afresh with each load.
    match = std::make_shared<TwoDuelerMatch>(std::move(first), std::move(second));
}

void TwoDuelerGameController::UpdateHealthBar() {
    // A bar of another type is left alone. Before a match exists the bar stands at 0.5, an even
    // split.
    if (auto* bar = dynamic_cast<TwoDuelerHealthBar*>(healthBar.get()))
        bar->UpdateBar(match ? match->GetFirstPlayerHealth() : 0.5f);
}

void TwoDuelerGameController::UpdateEventHandler() {
    VOX::EventHandler* events = VOX::EventHandler::ins.get();
    if (!events) return;
    // Changes the shared handler's list in place: each event with a note tag loses its former type
    // and is flagged to be ignored for note generation, while untagged events stay as they are.
    // Running it twice gives the same list.
    for (VOX::NoteEventItem& item : events->noteEvents) {
        if (item.noteTag.empty()) continue;
        item.eventType = VOX::GameEventType::GENERATE_NOTE;
        item.ignoreGenerateNote = true;
    }
}

// Empty on purpose in effect: a map's own bar would not be driven from here, since UpdateHealthBar
// writes only to a TwoDuelerHealthBar.
void TwoDuelerGameController::LoadCustomHealthBar(MapData*) {}
void TwoDuelerGameController::LoadCustomTimeBar() {}

std::shared_ptr<MatchRecorder> TwoDuelerGameController::CreateMatchRecorder(const std::string& songId, int week,
                                                                            const std::string& weekId,
                                                                            DifficultMode difficulty) {
    auto record = std::make_shared<TwoDuelerMatchRecorder>();
    record->SongId = songId;
    record->Week = week;
    record->WeekId = weekId;
    record->Difficulty = difficulty;
    return record;
}

// ---------------------------------------------------------------- the two highways

eng::GameObject* TwoDuelerGameController::GetBoxsContainer(bool isUpward) {
    // Upward notes use the second set of objects throughout: container, start positions and tap
    // area. The three getters here must agree on that.
    return isUpward ? boxsContainer2.get() : boxsContainer.get();
}

const std::array<eng::Ref<eng::GameObject>, GameController::kLaneCount>& TwoDuelerGameController::GetDefaultBoxPos(
    bool isUpward) {
    return isUpward ? defaulBoxPos2 : defaulBoxPos;
}

eng::Transform* TwoDuelerGameController::GetPerfectArea(bool isUpward) {
    // Gives null when the half has no tap area; the position tests check this before they ask for
    // the line's height.
    const eng::Ref<eng::GameObject>& area = isUpward ? tTapArea2 : tTapArea;
    return area ? &area->transform() : nullptr;
}

void TwoDuelerGameController::MoveBoxsContainer() {
    GameController::MoveBoxsContainer();  // the lower half's, down
    if (!boxsContainer2) return;
    glm::vec3 p = boxsContainer2->transform().localPosition();
    // Computed from the song's moving time instead of added up per frame, so rounding does not
    // pile up. At speed 5 after 2 seconds the container stands at 10.
    p.y = boxSpeed * movingTime;
    boxsContainer2->transform().setLocalPosition(p);
    // NoteY may already have cached this container's matrix in the current frame; without the
    // reset it would go on returning heights from before the move.
    upperCacheFrame_ = -1;
}

void TwoDuelerGameController::ResetBoard(bool isClear) {
    GameController::ResetBoard(isClear);
    if (boxsContainer2) boxsContainer2->transform().setLocalPosition(glm::vec3(0.f));
    upperCacheFrame_ = -1;
}

void TwoDuelerGameController::ScaleToScreen(float oldCameraSize, float newCameraSize) {
    GameController::ScaleToScreen(oldCameraSize, newCameraSize);
    // Scales by the ratio of sizes, so going from 5 to 6 multiplies by 1.2; an old size of 0
    // leaves everything unchanged instead of dividing by it. The factor applies to current values,
    // so repeating a call scales again.
    const float r = oldCameraSize > 0.f ? newCameraSize / oldCameraSize : 1.f;
    if (bottom2Transform) bottom2Transform->transform().setLocalPosition(bottom2Transform->transform().localPosition() * r);
    if (eng::SpriteMask* mask = spriteMask.get()) {
        mask->transform().setLocalScale(mask->transform().localScale() * r);
        mask->transform().setLocalPosition(mask->transform().localPosition() * r);
    }
}

void TwoDuelerGameController::SetTapAreaLayers() {
    for (const eng::Ref<eng::GameObject>& area : {tTapArea, tTapArea2}) {
        if (!area) continue;
        if (auto* layers = area->GetComponent<TapAreaController>()) {
            layers->ChangeLayer1(99);
            layers->ChangeLayer2(98);
        }
    }
}

// ---------------------------------------------------------------- position tests, per half

float TwoDuelerGameController::NoteY(const BoxBase* box) {
    const eng::Transform& t = box->transform();
    const eng::Transform* parent = t.parent();
    // Only direct children of the upper container take the cached path, because their local
    // position is multiplied by that one matrix. Other notes go through BoxWorldY.
    if (!boxsContainer2 || parent != &boxsContainer2->transform()) return BoxWorldY(box);
    const long long frame = eng::Time::frameCount();
    // The matrix is computed once per frame and shared by all upper notes. Code that moves the
    // container must set upperCacheFrame_ to -1.
    if (upperCacheFrame_ != frame) {
        upperToWorld_ = parent->localToWorldMatrix();
        upperCacheFrame_ = frame;
    }
    return (upperToWorld_ * glm::vec4(t.localPosition(), 1.f)).y;
}

bool TwoDuelerGameController::isTriggerEnterBottom1(BoxBase* box) {
    if (!box) return false;
    // Mirrored tests on the note's head: an upper note has entered once it has risen to its
    // marker, a lower one once it has fallen to its own.
    return box->isNoteDownToUp ? LocalY(bottom2Transform) <= NoteY(box) : LocalY(bottom1Transform) >= NoteY(box);
}

bool TwoDuelerGameController::isTriggerExitBottom1(BoxBase* box) {
    if (!box) return false;
    const float y = NoteY(box);
    // The body trails behind the head, so its far end lies below an upper note and above a lower
    // one. With the lower marker at -4, a hold of length 3 enters with its head at -4 and leaves
    // at -7.
    return box->isNoteDownToUp ? LocalY(bottom2Transform) <= y - box->sizeY : LocalY(bottom1Transform) >= y + box->sizeY;
}

bool TwoDuelerGameController::isTriggerEnterTop(BoxBase* box) { return box && LocalY(topTransform) <= NoteY(box); }

bool TwoDuelerGameController::isTriggerPerfect(BoxBase* box) {
    if (!box || !GetPerfectArea(box->isNoteDownToUp)) return false;
    const float line = PerfectLineY(box->isNoteDownToUp);
    const float y = NoteY(box);
    // A note exactly on the line counts as having reached it.
    if (box->isNoteDownToUp ? line > y : line < y) return false;
    // This test has a side effect: reaching the line may turn the camera. The note's own flag
    // makes that happen once, although the test stays true for as long as the note is past the
    // line.
    OnBoxTriggerPrefectLine(box);
    return true;
}

bool TwoDuelerGameController::IsBoxPassTouchArea(BoxBase* box) {
    if (!box || !GetPerfectArea(box->isNoteDownToUp)) return false;
    // The whole body must clear the line, plus a tolerance that grows with the judge window. With
    // a note size of 1, a tap reaches 0.5 behind its head and a hold of length 4 reaches 3.5.
    const float reach = NoteReach(*box) + AppConstants::TOUCH_LINE_TOLERANCE * GetJudgeWindow();
    const float y = NoteY(box);
    return box->isNoteDownToUp ? PerfectLineY(true) < y - reach : y + reach < PerfectLineY(false);
}

bool TwoDuelerGameController::IsBoxOverLine(BoxBase* box, float margin) {
    if (!box || !GetPerfectArea(box->isNoteDownToUp)) return false;
    const float y = NoteY(box);
    // Looks at the head alone, unlike IsBoxPassTouchArea, so a hold is over the line while its
    // body can still be played. A larger margin asks for more travel past the line.
    return box->isNoteDownToUp ? y >= PerfectLineY(true) + margin : y <= PerfectLineY(false) - margin;
}

TouchState TwoDuelerGameController::GetTouchRating(BoxBase* box) {
    if (!box) return TouchState::BAD;
    const float window = GetJudgeWindow();
    // Only the distance counts, so early and late touches are rated alike. The windows are tried
    // from narrowest to widest and include their edges; beyond the last one the rating is BAD.
    const float off = std::abs(NoteY(box) - PerfectLineY(box->isNoteDownToUp));
    if (off <= PERFECT_WINDOW_RATE * window) return TouchState::PERFECT;
    if (off <= GOOD_WINDOW_RATE * window) return TouchState::GOOD;
    if (off <= COOL_WINDOW_RATE * window) return TouchState::COOL;
    return TouchState::BAD;
}

bool TwoDuelerGameController::IsTouchOnBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) {
    // A touched note is refused so it cannot be hit twice, except for a hold being held, which its
    // finger must find again each time.
    if (!box || (!(isLong && isHold) && box->isTouched)) return false;
    const glm::vec3 at = box->transform().position();
    if (std::abs(point.x - at.x) > BoxBase::SIZE_X) return false;
    // The area runs from half a note ahead of the head to the end of the body, which lies below an
    // upper note and above a lower one.
    if (box->isNoteDownToUp) return point.y <= at.y + HalfNote() && point.y >= at.y - NoteReach(*box);
    return point.y >= at.y - HalfNote() && point.y <= at.y + NoteReach(*box);
}

bool TwoDuelerGameController::IsTouchNearBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) {
    if (!box || (!(isLong && isHold) && box->isTouched)) return false;
    const glm::vec3 at = box->transform().position();
    if (std::abs(point.x - at.x) > BoxBase::SIZE_X + BoxBase::EXTRA_X) return false;
    // Wider than IsTouchOnBox: extra width at the sides, and ahead of the head the tolerance takes
    // the place of the half note.
    const float tolerance = AppConstants::TOUCH_LINE_TOLERANCE * GetJudgeWindow();
    // A tap gets the tolerance on its trailing side too; a hold does not, because its body already
    // covers late touches.
    const float late = box->IsLongNote() ? 0.f : tolerance;
    if (box->isNoteDownToUp) return point.y <= at.y + tolerance && point.y >= at.y - late - NoteReach(*box);
    return point.y >= at.y - tolerance && point.y <= at.y + late + NoteReach(*box);
}

// ---------------------------------------------------------------- the camera

void TwoDuelerGameController::OnBoxTriggerPrefectLine(BoxBase* box) {
    // The flag set at the end lets each note steer the camera at most once.
    if (!box || box->isTriggerPerfect) return;
    if (mapData) {
        const float now = eng::Time::timeSinceLevelLoad();
        const bool intervalOk = now - lastFocusChangeTime > AppConstants::TWO_PLAYER_FOCUS_MIN_INTERVAL;
        BoxBase* next = box->nextBox.get();
        // The two halves run opposite ways: the gap to the next note is measured along the song.
        const bool nextFarEnough = next && (next->lineTime - box->lineTime) * boxSpeed > AppConstants::TWO_PLAYER_FOCUS_MIN_GAP;
        // Turns the camera to the side of the given note. The side and the time are stored even if
        // no singer is found, so the interval starts again either way.
        auto focus = [this, now](const BoxBase& on, const std::string& tag) {
            isFocusOnOpponent = on.isOpponent;
            if (Character* singer = mapData->FirstSinger(on.isOpponent, tag)) FocusCharacter(singer);
            lastFocusChangeTime = now;
        };
        // The first note sets the focus whatever the interval. Later the camera moves ahead to the
        // next note's side only if the gap is wide enough: notes 0.8 s apart at speed 5 are 4
        // units apart, and that is compared with the minimum.
        if (!box->previousBox || (next && next->isOpponent != box->isOpponent && nextFarEnough && intervalOk))
            focus(next ? *next : *box, box->noteTag);
        else if (box->isOpponent != isFocusOnOpponent && intervalOk)
            focus(*box, box->noteTag);
    }
    box->isTriggerPerfect = true;
}

// ---------------------------------------------------------------- hits and misses

bool TwoDuelerGameController::IsPressLine(float) { return true; }

void TwoDuelerGameController::TouchBox(BoxBase* box, int, glm::vec3, glm::vec2) {
    if (!box) return;
    const bool upper = box->isNoteDownToUp;
    const eng::GameObject* container = GetBoxsContainer(upper);
    // The first value is the signed distance from note to line, and its sign means opposite
    // things: positive is early for an upper note but late for a lower one.
    box->touchedBox(PerfectLineY(upper) - NoteY(box), container ? container->transform().localPosition().y : 0.f);
    lastTouchedBox = box;
}

void TwoDuelerGameController::TruePressButton(bool) {
    // Brings the voice back after HandleMissNote has muted it.
    SetVoiceVolume(musicController.get(), 1.f);
    eng::Haptics::Instance().Impact(eng::HapticImpact::Medium);
    focusTimer = 0.f;
}

void TwoDuelerGameController::HandleTouchSuccessNote(BoxBase* box) {
    if (!box) return;
    const TouchState rating = GetTouchRating(box);
    // The rating is stored on the note before the match and the effect are handled, so both follow
    // the same judgement.
    box->touchState = rating;
    if (match) {
        const int count = box->TotalTouchedNotes();
        if (IsSecondPlayersHalf(box->isNoteDownToUp))
            match->AddSecondPlayerHit(count, rating);
        else
            match->AddFirstPlayerHit(count, rating);
    }
    // The effect is placed at the line's height, not the note's, so it appears on the receptor
    // even when the touch was early or late.
    addTouchEffect(box, {box->transform().position().x, PerfectLineY(box->isNoteDownToUp), 0.f}, box->lane,
                   box->touchEffTemplate.get());
    UpdateHealthBar();
}

void TwoDuelerGameController::HandleEndTouchSuccessNote(BoxBase* box) {
    if (!box || !match || !box->IsLongNote()) return;
    // The head's hit counted the rating; the hold's units come now. Held to its tail it earns
    // its whole length: the hit test lets go of a hold half a note before its tail, and the
    // last frame's step is not measured yet. Let go early, as far as it was held.
    const int whole = HoldUnits(*box);
    // With a note size of 1, speed 5 and a frame of 0.02 s, 0.6 is forgiven: a hold of length 4
    // held for 3.5 counts as complete and earns 4 units.
    const float forgiven = HalfNote() + boxSpeed * static_cast<float>(eng::Time::deltaTime());
    const bool heldToTail = box->IsHoldPassedLine() || box->maxHoldDistance + forgiven >= box->sizeY;
    // The cap keeps a hold let go early from earning more than its whole length.
    const int units = heldToTail ? whole : std::min(box->TotalTouchedNotes(), whole);
    ITwoDuelerPlayerStats& stats = IsSecondPlayersHalf(box->isNoteDownToUp) ? match->SecondPlayer() : match->FirstPlayer();
    // Added to the hits directly, because AddHit would count a rating for this note a second time.
    stats.SetHits(stats.Hits() + units);
    UpdateHealthBar();
}

void TwoDuelerGameController::HandleMissNote(BoxBase* box) {
    if (!box) return;
    // Muted before the map is checked, so the voice drops out even without characters; the next
    // good press restores it.
    SetVoiceVolume(musicController.get(), 0.f);
    if (!mapData) return;
    // The same seat rule as IsSecondPlayersHalf, negated: myPlayer stands for the first player's
    // half, opPlayer for the second's.
    Character* singer = box->isNoteDownToUp != SelectPlayer1() ? mapData->myPlayer.get() : mapData->opPlayer.get();
    if (singer) singer->MissNote(box->lane);
}

void TwoDuelerGameController::CheckMissPress(glm::vec2 point, const std::vector<eng::Ref<BoxBase>>& held) {
    // A finger that is on a note has not missed.
    if (!held.empty()) return;
    const int lane = GetLanePress(point.x);
    if (lane < 0 || lane >= static_cast<int>(defaulBoxPos.size())) return;
    // The screen's centre divides the halves, and height 0 itself belongs to the upper one.
    const bool upper = point.y >= 0.f;
    // An untouched note that has just gone past excuses the press, so one late attempt is not
    // punished twice.
    if (HasPassedUntouchedNote(upper)) return;
    MissPressButton(lane, upper);
}

bool TwoDuelerGameController::HasPassedUntouchedNote(bool isUpward) {
    for (BoxBase* box : noteHighway().LiveNotes())
        if (box->isNoteDownToUp == isUpward && !box->isTouched && IsBoxPassTouchArea(box)) {
            eng::Log::Info("have box miss press " + box->gameObject()->name());
            return true;
        }
    return false;
}

void TwoDuelerGameController::MissPressButton(int lane, bool isUpward) {
    PlayTouchAnim(lane, isUpward);
    // The receptor has already reacted by now; without a match only the counting is left out.
    if (match) {
        if (IsSecondPlayersHalf(isUpward))
            match->AddSecondPlayerMiss();
        else
            match->AddFirstPlayerMiss();
    }
    UpdateHealthBar();
}

// ---------------------------------------------------------------- lane animations, per half

void TwoDuelerGameController::StartLoopTouchAnim(int lane, bool isUpward) {
    // Each half has its own receptor list, and a press moves towards that half's screen edge: up
    // for the upper, down for the lower. The receptor stays there until StopLoopTouchAnime.
    PressReceptor(Receptor(isUpward ? listNoteTargetEffect : listTouchEffect, lane),
                  isUpward ? kLanePressMove : -kLanePressMove, true, false);
}

void TwoDuelerGameController::StopLoopTouchAnime(int lane, bool isUpward) {
    ReleaseReceptor(Receptor(isUpward ? listNoteTargetEffect : listTouchEffect, lane));
}

void TwoDuelerGameController::PlayTouchAnim(int lane, bool isUpward) {
    PressReceptor(Receptor(isUpward ? listNoteTargetEffect : listTouchEffect, lane),
                  isUpward ? kLanePressMove : -kLanePressMove, false, true);
}

void TwoDuelerGameController::PlayTouchAnimMiss(int lane, bool isUpward) { PlayTouchAnim(lane, isUpward); }

// ---------------------------------------------------------------- touches (TwoDuelerTouches)

void TwoDuelerGameController::HandleTouch() { touches_->HandleTouch(); }

const std::vector<BoxBase*>& TwoDuelerGameController::getBoxTouched(glm::vec3 point, bool isLongOnly, bool isHold) {
    return touches_->getBoxTouched(point, isLongOnly, isHold);
}

// ---------------------------------------------------------------- the song's flow

void TwoDuelerGameController::StartAfterIntro() {
    GameController::StartAfterIntro();
    // Called after the base start, so a banner shown during that call is hidden as well;
    // ResumeGame keeps the same order.
    flow::HideBanner();
    // Both players' lanes reach the screen's edges: nothing is kept clear at the bottom.
    if (BannerArea* area = BannerArea::ins.get()) area->Hide();
}

void TwoDuelerGameController::ResumeGame() {
    GameController::ResumeGame();
    flow::HideBanner();
}

void TwoDuelerGameController::EndAnimationEnd() {
    flow::StopMenuMusic();
    isReadyToStart = true;
    if (mapData) flow::PlayMenuMusic(mapData->musicInst);
    LevelController* level = LevelController::ins.get();
    if (level) level->ResetBoostEffect();
    flow::ShowBanner();
    if (level && level->gameMode == GameMode::FreePlay) {
        // The controller may be gone when the callback runs, so it holds a Ref and shows the
        // result only if that still resolves.
        eng::Ref<GameController> self(this);
        flow::AfterMainInterstitial([self] {
            if (GameController* me = self.get()) me->ShowGameResult();
        });
        // Without this return the result would be shown and recorded twice in free play.
        return;
    }
    ShowGameResult();
}

void TwoDuelerGameController::ShowGameResult() {
    if (match) {
        // Must come before Show, so that the panel receives a match whose result is settled.
        match->DecideResult();
        if (twoDuelerGameResult) twoDuelerGameResult->Show(*match);
    }
    // Runs without a match or a panel too, so the finished game is still recorded.
    RecordAndPushFinishedGame();
}

eng::Routine TwoDuelerGameController::GoToHomeCor() {
    // Real time, so a stopped game clock cannot hold up the way out.
    co_await eng::WaitRealtime{1.0};
    // Cleared before the scene changes, so the duel flag does not carry over into what is loaded
    // next.
    if (LevelController* level = LevelController::ins.get()) level->isModeTwoDueler = false;
    // Captures nothing, so it can run after this controller has been destroyed.
    flow::AfterMainInterstitial([] {
        std::string scene = SceneNames::SCENE_LEVEL_SELECT_TWO_DUELER;
        // If the duel's level select is not among the world's scenes, the home scene is loaded, so
        // leaving still leads somewhere.
        if (!eng::World::Current().HasScene(scene)) {
            eng::Log::Warning("TwoDuelerGameController :: no scene " + scene + ", going home");
            scene = SceneNames::SCENE_HOME;
        }
        eng::SceneManager::LoadScene(scene);
    });
}

void TwoDuelerGameController::OnReplayButtonClicked() { LoadScene(SceneNames::SCENE_GAME_TWO_DUELER); }

void TwoDuelerGameController::ReportSongStarted() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongStarted(ProgressionName());
}
void TwoDuelerGameController::ReportSongFailed() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongFailed(ProgressionName(), score);
}
void TwoDuelerGameController::ReportSongCompleted() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongCompleted(ProgressionName(), score);
}

void TwoDuelerGameController::OnDestroy() {
    // The next battle's arrow keys press its own lanes again.
    eng::Input::ClearArrowKeyPoints();
    GameController::OnDestroy();
}

}  // namespace bb
