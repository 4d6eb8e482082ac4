// Touch handling and judging of GameController: the per-frame touch dispatch, the hit search,
// the judge window and ratings, wrong taps, holds and their release, hit effects and the lane
// press animations.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/judge/BattleInput.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/lucky/LuckyItemManager.h"
#include "game/battle/stage/MapData.h"
#include "game/progression/MatchRecorder.h"
#include "game/battle/judge/TapAreaGroupButton.h"
#include "game/battle/props/TouchEffect.h"
#include "game/battle/judge/VoiceTrack.h"
#include "game/screens/SettingController.h"
#include "game/state/AppConstants.h"
#include "game/state/LevelController.h"

namespace bb {

namespace {

constexpr float kLanePressMove = 0.18f;   // how far a lane's receptor dips on a press
constexpr float kLanePressTime = 0.1f;    // seconds each way

float HalfNote() { return AppConstants::NOTE_SIZE / 2.f; }

// How far past its head a note still counts as under the line: half a note for a tap, the
// body less half a note for a hold.
float NoteReach(const BoxBase& box) { return std::max(HalfNote(), box.sizeY - HalfNote()); }

// Without a line object the line counts as lying at height 0.
float LineY(GameController& gc, bool isUpward) {
    eng::Transform* line = gc.GetPerfectArea(isUpward);
    return line ? line->position().y : 0.f;
}

BoxBase* NoteOf(eng::GameObject* object) { return object ? object->GetComponent<BoxBase>() : nullptr; }

// The held list of this frame; kept between frames so steady play allocates nothing.
std::vector<eng::Ref<BoxBase>>& HeldBuffer() {
    static std::vector<eng::Ref<BoxBase>> held;
    return held;
}

// The skin's press animation, when its receptor has one.
void SetPressAnimation(eng::GameObject* receptor, bool pressed, bool loop) {
    auto* animator = receptor->GetComponent<eng::Animator>();
    if (!animator) return;
    // Each parameter is looked up first, since a skin's animator may lack either of them.
    if (animator->HasParameter("Loop")) animator->SetBool("Loop", loop);
    if (pressed && animator->HasParameter("Press")) animator->SetTrigger("Press");
}

// A receptor's press: it dips `dip` units and, unless held, comes back.
void PressReceptor(eng::GameObject* receptor, float dip, bool loop, bool returnAfter) {
    if (!receptor) return;
    SetPressAnimation(receptor, true, loop);
    eng::Transform& t = receptor->transform();
    // Ends the move of an earlier press first; otherwise a quick second press would have two
    // tweens driving the same local y.
    eng::Tweens::Kill(receptor);
    // The way back ends at local y 0, so a receptor must rest there. A full dip and return takes
    // two kLanePressTime steps, 0.2 s.
    if (returnAfter) {
        eng::Sequence press = eng::Tweens::Sequence();
        press.Append(eng::DOLocalMoveY(t, dip, kLanePressTime));
        press.Append(eng::DOLocalMoveY(t, 0.f, kLanePressTime));
    } else {
        eng::DOLocalMoveY(t, dip, kLanePressTime);
    }
}

void ReleaseReceptor(eng::GameObject* receptor) {
    if (!receptor) return;
    SetPressAnimation(receptor, false, false);
    eng::Tweens::Kill(receptor);
    eng::DOLocalMoveY(receptor->transform(), 0.f, kLanePressTime);
}

eng::GameObject* Receptor(const std::vector<eng::Ref<eng::GameObject>>& list, int lane) {
    // Absorbs the -1 that GetLanePress gives when there are no anchors; the press and release
    // helpers ignore the null returned here.
    if (lane < 0 || static_cast<size_t>(lane) >= list.size()) return nullptr;
    return list[static_cast<size_t>(lane)].get();
}

}  // namespace

// ---------------------------------------------------------------- dispatch

void GameController::HandleTouch() {
    // Done before the branch, so the lane keys follow the current note direction on the pointer
    // path as well.
    BattleInput::UpdateLaneKeyPoints(*this);
    if (!BattleInput::hasTouchScreen) {
        BattleInput::HandlePointer(*this);
        return;
    }
    const std::vector<eng::Touch>& touches = eng::Input::touches();
    if (touches.empty()) {
        touchedBoxes.clear();
        return;
    }
    // Gathers the notes held in this frame while touchedBoxes still lists those of the last one.
    // Comparing the two after the loop shows which holds have lost their finger.
    std::vector<eng::Ref<BoxBase>>& held = HeldBuffer();
    held.clear();
    const eng::GameObject* container = GetBoxsContainer(isNoteDownToUp);
    const float containerY = container ? container->transform().localPosition().y : 0.f;

    for (size_t i = 0; i < touches.size(); ++i) {
        const eng::Touch& touch = touches[i];
        // A button over the highway takes its touch.
        if (eng::EventSystem::IsTouchOverUI(touch.fingerId)) continue;
        glm::vec3 world{0.f};
        if (!BattleInput::ScreenToWorld(*this, touch.position, world)) continue;
        const glm::vec3 point{world.x, std::abs(containerY - world.y), 0.f};
        const glm::vec2 sidePoint{world.x, world.y};
        const int index = static_cast<int>(i);

        switch (touch.phase) {
            case eng::TouchPhase::Began: {
                const std::vector<BoxBase*>& hits = getBoxTouched(point, false, false);
                if (!hits.empty()) {
                    // Taken out of the shared search buffer at once, so a later search cannot
                    // change which note this tap hit. The search result is sorted, so the front is
                    // the one note the tap goes to.
                    BoxBase* first = hits.front();
                    if (matchRecorder) matchRecorder->OnPressedLane(first->lane);
                    TouchBox(first, 0, point, sidePoint);
                    // Held even when the touch was above the press band: a hold may still follow it.
                    held.emplace_back(first);
                    BoxBase* partner = first->relationshipBox.get();
                    // A linked note is hit by the same tap only if it is still untouched and
                    // IsMustTouch asks for it.
                    if (partner && !partner->isTouched && partner->IsMustTouch()) {
                        TouchBox(partner, 0, point, sidePoint);
                        held.emplace_back(partner);
                    }
                }
                // `held` covers the fingers handled so far in this frame, so a note held by an
                // earlier finger also keeps this tap from counting as wrong.
                CheckMissPress(sidePoint, held);
                break;
            }
            case eng::TouchPhase::Moved:
            case eng::TouchPhase::Stationary: {
                // Searches long notes only, including ones already touched, which is how a hold
                // begun in an earlier frame is found again.
                const std::vector<BoxBase*>& hits = getBoxTouched(point, true, true);
                for (size_t h = 0; h < hits.size(); ++h) {
                    BoxBase* hit = hits[h];
                    HoldLongBox(hit, index, point);
                    held.emplace_back(hit);
                    if (BoxBase* partner = hit->relationshipBox.get()) {
                        HoldLongBox(partner, index, point);
                        // The finger covers both lanes of a linked pair: a partner hold it
                        // follows stays held with it, rather than ending below.
                        if (partner->canTouchLong && !partner->IsTouchEnd()) held.emplace_back(partner);
                    }
                }
                break;
            }
            case eng::TouchPhase::Ended:
            case eng::TouchPhase::Canceled: {
                // isHold lets the search return holds already touched and leaves out the wider
                // second pass, so lifting a finger acts only on notes right under the line.
                const std::vector<BoxBase*>& hits = getBoxTouched(point, false, true);
                for (size_t h = 0; h < hits.size(); ++h) {
                    BoxBase* hit = hits[h];
                    // Read before the release, so the partner is still reached should touchEnd
                    // drop the link.
                    BoxBase* partner = hit->relationshipBox.get();
                    ReleaseTouchedBox(hit, index);
                    if (partner) ReleaseTouchedBox(partner, index);
                }
                break;
            }
        }
    }

    // A hold whose finger slid off or lifted elsewhere ends where it is.
    for (size_t i = 0; i < touchedBoxes.size(); ++i) {
        // Notes let go in the Ended case are already off touchedBoxes, so they get no second
        // touchEnd here. Walking by index also copes with the list changing during touchEnd, where
        // an iterator might not.
        BoxBase* old = touchedBoxes[i].get();
        if (!old) continue;
        const int id = old->boxID;
        const bool stillHeld =
            std::any_of(held.begin(), held.end(), [id](const eng::Ref<BoxBase>& b) { return b && b->boxID == id; });
        if (!stillHeld) old->touchEnd();
    }
    // This frame's notes become the list to compare against next time, and the old vector's
    // storage goes back to the buffer for reuse.
    std::swap(touchedBoxes, held);
    held.clear();
}

// ---------------------------------------------------------------- search

const std::vector<BoxBase*>& GameController::getBoxTouched(glm::vec3 point, bool isLongOnly, bool isHold) {
    // The result is a member buffer, valid until the next call; copy out whatever must outlive
    // another search.
    std::vector<BoxBase*>& found = boxTouchedBuffer_;
    found.clear();
    // The finger may be anywhere along the lane: its height is replaced by the line's, so a note
    // is found by the finger's x and the note's own distance to the line.
    const glm::vec3 test{point.x, LineY(*this, isNoteDownToUp), point.z};

    // `loose` picks the wider test, from which notes marked isMustTouchExactly are left out. It
    // passes isHold as false, so notes already touched cannot match there.
    auto scan = [&](SceneObjectPool& pool, bool isLong, bool loose) {
        for (const eng::Ref<eng::GameObject>& object : pool.inUseObjects) {
            BoxBase* box = NoteOf(object.get());
            if (!box) continue;
            const bool hit = loose ? (!box->isMustTouchExactly && IsTouchNearBox(test, box, isLong, false))
                                   : IsTouchOnBox(test, box, isLong, isHold);
            if (hit) found.push_back(box);
        }
    };
    auto scanShort = [&](bool loose) {
        scan(boxSquarePool, false, loose);
        for (auto& [key, pool] : specialBoxPoolHash) scan(pool, false, loose);
    };

    if (!isLongOnly) scanShort(false);
    scan(boxSquareLongPool, true, false);
    // The wider pass runs only when the exact one found nothing, so a note right on the line is
    // never outranked by one merely close to it.
    if (!isHold && found.empty()) {
        if (!isLongOnly) scanShort(true);
        scan(boxSquareLongPool, true, true);
    }
    // Lower priority value first, then lower local height, then boxID. With equal priorities,
    // notes at heights 1.2 and 0.8 come out as 0.8, 1.2, and a tap takes the 0.8 one. The id
    // settles exact ties, which std::sort alone would leave in no fixed order.
    std::sort(found.begin(), found.end(), [](const BoxBase* a, const BoxBase* b) {
        if (a->priorityCheckTouch != b->priorityCheckTouch) return a->priorityCheckTouch < b->priorityCheckTouch;
        const float ya = a->GetLocalHeight(), yb = b->GetLocalHeight();
        if (ya != yb) return ya < yb;
        return a->boxID < b->boxID;
    });
    return found;
}

bool GameController::IsTouchOnBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) {
    if (!box || box->isOpponent) return false;
    // A touched note is spent for new taps; only a long note in a hold search may match again.
    if (!(isLong && isHold) && box->isTouched) return false;
    const glm::vec3 at = box->transform().position();
    if (std::abs(point.x - at.x) > BoxBase::SIZE_X) return false;
    // The note may sit half a note above the line and down to its reach below it. With a half note
    // of 0.5 and a hold of sizeY 3, the reach is max(0.5, 2.5) = 2.5, so a line at 0 matches note
    // positions from -2.5 to 0.5.
    return point.y >= at.y - HalfNote() && point.y <= at.y + NoteReach(*box);
}

// The same test as IsTouchOnBox with more room: EXTRA_X to the sides and a tolerance along the
// lane. Keep the opponent and touched checks of the two in step, or the second pass could return
// notes the first one refuses.
bool GameController::IsTouchNearBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) {
    if (!box || box->isOpponent) return false;
    if (!(isLong && isHold) && box->isTouched) return false;
    const glm::vec3 at = box->transform().position();
    if (std::abs(point.x - at.x) > BoxBase::SIZE_X + BoxBase::EXTRA_X) return false;
    // Scaled by the judge window, so the extra distance grows with note speed up to the window's
    // cap.
    const float tolerance = AppConstants::TOUCH_LINE_TOLERANCE * GetJudgeWindow();
    // A late tap may still find a tap note; a hold's head must not be caught after its reach.
    const float late = box->IsLongNote() ? 0.f : tolerance;
    // With a tolerance of 0.3, a half note of 0.5 and the line at 0, a tap note matches from -0.8
    // to 0.8, while a hold with a reach of 2.5 matches from -2.5 to 0.8.
    return point.y >= at.y - tolerance && point.y <= at.y + late + NoteReach(*box);
}

// The press band is the part of the world at or below y = 0; touches above it neither hit notes
// nor count as wrong taps.
bool GameController::IsPressLine(float worldY) { return worldY <= 0.f; }

// ---------------------------------------------------------------- hits

void GameController::TouchBox(BoxBase* box, int /*touchIndex*/, glm::vec3 /*worldPoint*/, glm::vec2 screenSidePoint) {
    // A tap above the band leaves the note untouched and the listeners silent, though HandleTouch
    // still puts the note on its held list.
    if (!box || !IsPressLine(screenSidePoint.y)) return;
    if (!box->isOpponent) {
        const eng::GameObject* container = GetBoxsContainer(box->isNoteDownToUp);
        // The signed offset from the line: positive once the note's height is below it, negative
        // while it is still above.
        box->touchedBox(LineY(*this, box->isNoteDownToUp) - box->GetHeight(),
                        container ? container->transform().localPosition().y : 0.f);
    }
    // Set before the listeners run, so one that reads lastTouchedBox sees this note. An opponent's
    // note gets this far too, just without touchedBox.
    lastTouchedBox = box;
    if (onTouchBox.HasListeners()) onTouchBox.Invoke(box);
}

void GameController::HoldLongBox(BoxBase* box, int /*touchIndex*/, glm::vec3 /*point*/) {
    // Callers pass whatever the search or a link gives them; notes that cannot be followed as
    // holds drop out here.
    if (!box || !box->canTouchLong) return;
    // The sign turns with the note's direction: height 1 with the line at 3 gives 2 for a downward
    // note and -2 for an upward one.
    const float distance = box->isNoteDownToUp ? box->GetHeight() - LineY(*this, true)
                                               : LineY(*this, false) - box->GetHeight();
    box->longTouchedBox(distance);
}

void GameController::ReleaseTouchedBox(BoxBase* box, int /*touchIndex*/) {
    if (!box) return;
    box->touchEnd();
    lastTouchedBox.reset();
    // Takes out each entry of this note, as two fingers can list it twice. This shifts the list,
    // so a caller must not be iterating touchedBoxes itself; HandlePointer walks a copy.
    std::erase_if(touchedBoxes, [box](const eng::Ref<BoxBase>& b) { return b.get() == box; });
}

void GameController::TruePressButton(bool /*isOpponent*/) {
    SetVoiceVolume(musicController.get(), 1.f);
    // (A medium haptic here on a player's hit once the device has haptics.)
    focusTimer = 0.f;
}

// ---------------------------------------------------------------- wrong taps

void GameController::CheckMissPress(glm::vec2 point, const std::vector<eng::Ref<BoxBase>>& held) {
    // A lucky pickup takes the tap first, at the perfect line's height; taking one is a press.
    if (LuckyItemManager* lucky = LuckyItemManager::ins.get(); lucky && IsPressLine(point.y)) {
        // Asked even when a note was hit. Taking a pickup ends the check, so that tap reaches
        // neither the recorder here nor the wrong-tap penalty.
        if (lucky->HandleTouch({point.x, LineY(*this, isNoteDownToUp), 0.f}, isNoteDownToUp)) {
            PlayTouchAnim(GetLanePress(point.x), isNoteDownToUp);
            return;
        }
    }
    // Past this point the tap hit nothing and lies in the press band, so it is a candidate for a
    // wrong tap.
    if (!held.empty() || !IsPressLine(point.y)) return;
    const int lane = GetLanePress(point.x);
    if (lane < 0 || lane >= kLaneCount) return;
    // Recorded before the pardon below, so a forgiven tap still appears as a press of its lane.
    if (matchRecorder) matchRecorder->OnPressedLane(lane);
    // A tap just after a miss counts for that miss, not as a new fault.
    if (HasMissPressBox(point)) return;
    MissPressButton(lane, isNoteDownToUp);
}

// Looks at the notes in play on every lane, not just the tapped one: a single player's note that
// went past untouched is enough to pardon the tap.
bool GameController::HasMissPressBox(glm::vec2 /*point*/) {
    eng::GameObject* missed = nullptr;
    ForEachNoteObjectInUse([&](eng::GameObject* object) {
        // The walk cannot be broken off from inside the callback, so the objects after the first
        // find are merely skipped.
        if (missed) return;
        BoxBase* box = NoteOf(object);
        if (box && !box->isOpponent && !box->isTouched && IsBoxPassTouchArea(box)) missed = object;
    });
    if (!missed) return false;
    eng::Log::Info("have box miss press " + missed->name());
    return true;
}

// Finds the smallest distance to an anchor, then the first lane at that distance. With anchors at
// -1.5, -0.5, 0.5 and 1.5, x = 0.3 gives lane 2, and x = 0 ties between lanes 1 and 2 and gives 1.
// There is no outer limit, so a tap far to the side goes to the nearest lane; -1 means there were
// no anchors.
int GameController::GetLanePress(float worldX) {
    const auto& anchors = GetDefaultBoxPos(isNoteDownToUp);
    float best = std::numeric_limits<float>::infinity();
    for (const auto& anchor : anchors)
        if (anchor) best = std::min(best, std::abs(worldX - anchor->transform().position().x));
    for (size_t lane = 0; lane < anchors.size(); ++lane)
        if (anchors[lane] && std::abs(worldX - anchors[lane]->transform().position().x) == best)
            return static_cast<int>(lane);
    return -1;
}

void GameController::MissPressButton(int lane, bool isUpward) {
    // The receptor dips before the exemptions are checked, so a tap that costs nothing still shows
    // on the lane.
    PlayTouchAnim(lane, isUpward);
    const LevelController* level = LevelController::ins.get();
    if (level && level->isGhostTapping) return;
    const LuckyItemManager* lucky = LuckyItemManager::ins.get();
    if (lucky && lucky->IsNotLoseHpWhenTouchWrong()) return;
    // Without map data a wrong tap costs 1.
    MissNote(lane, static_cast<float>(mapData ? mapData->hpReduceWhenPressWrong : 1));
}

// ---------------------------------------------------------------- judging

float GameController::GetJudgeWindow() {
    // The fallback also keeps a zero or negative baseSpeed out of the division below.
    const float base = baseSpeed > 0.f ? baseSpeed : AppConstants::BASE_NOTE_SPEED;
    // Judging measures distance, so the window grows with speed to leave the same time: speed 6
    // over base 8 gives 0.75, if the cap allows it. Beyond the cap, faster notes leave less time.
    return std::min(AppConstants::MAX_JUDGE_WINDOW, boxSpeed / base);
}

TouchState GameController::GetTouchRating(BoxBase* box) {
    if (!box) return TouchState::BAD;
    const float window = GetJudgeWindow();
    // The absolute distance, so early and late hits rate alike.
    const float off = std::abs(box->GetHeight() - LineY(*this, box->isNoteDownToUp));
    // Tested from the tightest window outwards, so the three rates must rise from PERFECT to COOL.
    // A distance exactly on a limit earns the better rating. With a window of 0.75, a note 0.3 off
    // is compared at 0.3 / 0.75 = 0.4 of the window.
    if (off <= PERFECT_WINDOW_RATE * window) return TouchState::PERFECT;
    if (off <= GOOD_WINDOW_RATE * window) return TouchState::GOOD;
    if (off <= COOL_WINDOW_RATE * window) return TouchState::COOL;
    return TouchState::BAD;
}

bool GameController::IsBoxPassTouchArea(BoxBase* box) {
    if (!box) return false;
    const eng::GameObject* area = tTapArea.get();
    const float areaY = area ? area->transform().position().y : LineY(*this, box->isNoteDownToUp);
    // The note's whole reach plus the tolerance must be below the tap area, so a hold counts as
    // passed only after its body has gone by. Height -2 with reach 0.5 and tolerance 0.3 gives
    // -1.2, which is past an area at 0.
    return box->GetHeight() + NoteReach(*box) + AppConstants::TOUCH_LINE_TOLERANCE * GetJudgeWindow() < areaY;
}

// ---------------------------------------------------------------- effects

void GameController::addTouchEffect(BoxBase* box, glm::vec3 position, int lane, const ObjectTemplate* effectTemplate) {
    if (!SettingController::IsShowNoteSplash()) return;
    // The note's own effect, else the battle's, else the built-in burst. (The stage's tapEffect
    // is a scene object, not a template, so it cannot be copied from.)
    std::shared_ptr<ObjectTemplate> effect;
    // The raw pointer serves only for comparison; the shared pointer comes from the note, which
    // keeps the template owned. A pointer that is not the note's own falls through to the
    // defaults.
    if (effectTemplate && box && box->touchEffTemplate.get() == effectTemplate) effect = box->touchEffTemplate;
    if (!effect) effect = touchEffectTemplate;
    if (!effect) effect = TouchEffect::DefaultTemplate();

    // One pool per template, found by its template (its key is the effect's id).
    SceneObjectPool* effectPool = nullptr;
    for (auto& [id, pool] : touchEffectPoolHash)
        if (pool.templateObject == effect) effectPool = &pool;
    eng::GameObject* object = effectPool ? effectPool->Get() : nullptr;
    if (!object) {
        // Created before its pool, since the pool's key comes from the new object's id, and a
        // failed creation then leaves no empty pool behind.
        object = effect->Instantiate(worldGame.get());
        if (!object) return;
        if (!effectPool) {
            const TouchEffect* made = object->GetComponent<TouchEffect>();
            // An effect object without a TouchEffect is filed under "default"; a second such
            // template becomes "default+".
            std::string key = made ? made->id : std::string("default");
            // Two templates with one id are kept apart.
            while (touchEffectPoolHash.count(key) != 0) key += "+";
            effectPool = &touchEffectPoolHash[key];
            effectPool->templateObject = effect;
        }
        // A freshly made object did not come from Get, so it has to be entered as in use by hand.
        effectPool->AddInUse(object);
    }
    object->transform().setPosition(position);
    if (auto* touchEffect = object->GetComponent<TouchEffect>()) {
        // The direction is set before Play, so the effect starts out facing the right way.
        touchEffect->SetEffectDirection(box ? box->isNoteDownToUp : isNoteDownToUp);
        touchEffect->Play(lane);
        touchEffect->ReleaseToPoolAfter(effectPool, this, touchEffect->time);
    } else {
        // With no TouchEffect there is no duration to read, so the controller itself returns the
        // object after one second.
        StartRoutine(ReleaseToPoolAfter(effectPool, object, 1.f));
    }
}

// ---------------------------------------------------------------- lane animations

void GameController::PlayTouchAnim(int lane, bool isUpward) {
    // The receptor moves down 0.18 units; for upward notes the target moves up by the same amount.
    PressReceptor(Receptor(listTouchEffect, lane), -kLanePressMove, false, true);
    if (isUpward) PressReceptor(Receptor(listNoteTargetEffect, lane), kLanePressMove, false, true);
}

void GameController::StartLoopTouchAnim(int lane, bool isUpward) {
    // No return move is queued, so the receptor stays pressed until StopLoopTouchAnime lets it go.
    PressReceptor(Receptor(listTouchEffect, lane), -kLanePressMove, true, false);
    if (isUpward) PressReceptor(Receptor(listNoteTargetEffect, lane), kLanePressMove, true, false);
}

void GameController::StopLoopTouchAnime(int lane, bool /*isUpward*/) {
    ReleaseReceptor(Receptor(listTouchEffect, lane));
    // Released whatever the direction, so a target raised before the direction changed still comes
    // down; one at rest just moves from 0 to 0.
    ReleaseReceptor(Receptor(listNoteTargetEffect, lane));
}

void GameController::PlayTouchAnimMiss(int lane, bool /*isUpward*/) {
    PressReceptor(Receptor(listTouchEffect, lane), -kLanePressMove, false, true);
}

void GameController::CheckAndUpdateTapAreaButtonGroup() {
    TapAreaGroupButton* groups = TapAreaGroupButton::ins.get();
    if (!groups) return;
    // Linked notes near the tap line light the button group of their half of the highway.
    bool left = false, right = false;
    auto look = [&](SceneObjectPool& pool) {
        for (auto& o : pool.inUseObjects) {
            BoxBase* box = o ? o->GetComponent<BoxBase>() : nullptr;
            // Unlinked notes light nothing, however near the line they are.
            if (!box || !box->relationshipBox) continue;
            const float y = box->transform().position().y;
            // Both ends are excluded: a linked note at y = 0.5 lights its group, one at exactly 1
            // does not yet. Lanes 0 and 1 count as left, higher ones as right.
            if (!(y > -3.f && y < 1.f)) continue;
            (box->lane <= 1 ? left : right) = true;
        }
    };
    look(boxSquarePool);
    look(boxSquareLongPool);
    // Both groups are set on each call, so a group goes dark once no linked note is left in range.
    groups->SetGroupLeftActive(left);
    groups->SetGroupRightActive(right);
}

}  // namespace bb
