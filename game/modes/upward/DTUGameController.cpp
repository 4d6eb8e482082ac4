/*
 * Mirrors the battle's geometry for notes that rise to the upper tap line. A note's position is
 * its head, the leading upper end, and its length hangs below, so each test compares heights in
 * the opposite sense to falling notes. The trigger and pass tests follow a note along its way,
 * while getBoxTouched answers a press by running IsTouchOnBox and then, if need be, IsTouchNearBox
 * over the pools. LineY is the height they share.
 */
#include "game/modes/upward/DTUGameController.h"

#include <algorithm>
#include <cmath>

#include "game/battle/highway/BoxBase.h"
#include "game/battle/judge/TapAreaController.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/services/analytics/AnalyticsHub.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {

namespace {

float HalfNote() { return AppConstants::NOTE_SIZE / 2.f; }
// How far below its head a rising note still counts as under the line.
float NoteReach(const BoxBase& box) { return std::max(HalfNote(), box.sizeY - HalfNote()); }
float LocalY(const eng::Ref<eng::GameObject>& o) { return o ? o->transform().localPosition().y : 0.f; }

// The three song reports share this name, so a start and its end are filed under the same song.
// Without a level the id is 0.
std::string ProgressionName() {
    const LevelController* level = LevelController::ins.get();
    return AnalyticsEventNames::SongIndex(AnalyticsEventNames::PREFIX_NOTE_UP, level ? level->currentSongId : 0);
}

// Opponent notes can't be taken. A note already touched is refused, except a long one while the
// press is being held, which has to be found again.
bool MayTake(const BoxBase& box, bool isLong, bool isHold) {
    return !box.isOpponent && ((isLong && isHold) || !box.isTouched);
}

}  // namespace

float DTUGameController::LineY() { return PerfectLineY(true); }

void DTUGameController::ReportSongStarted() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongStarted(ProgressionName());
}
void DTUGameController::ReportSongFailed() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongFailed(ProgressionName(), score);
}
void DTUGameController::ReportSongCompleted() {
    AnalyticsHub::Instance().CustomGameEvents().OnSongCompleted(ProgressionName(), score);
}

eng::Transform* DTUGameController::GetPerfectArea(bool) { return tTapArea2 ? &tTapArea2->transform() : nullptr; }

// Must name the same area as GetPerfectArea, or the line and the object standing for it would
// part.
void DTUGameController::InitPerfectArea() { perfectArea = tTapArea2; }

void DTUGameController::SetTapAreaLayers() {
    // Restacks tTapArea, not the tTapArea2 that the tests here measure against.
    if (!tTapArea) return;
    if (auto* area = tTapArea->GetComponent<TapAreaController>()) {
        area->ChangeLayer1(106);
        area->ChangeLayer2(105);
    }
}

// ---------------------------------------------------------------- the mirrored tests

bool DTUGameController::isTriggerEnterBottom1(BoxBase* box) {
    return box && LocalY(bottom1Transform) <= BoxWorldY(box);
}

bool DTUGameController::isTriggerEnterTop(BoxBase* box) { return box && LocalY(topTransform) <= BoxWorldY(box); }

bool DTUGameController::isTriggerExitBottom1(BoxBase* box) {
    // The tail is sizeY below the head, so this turns true once the whole note is above the mark.
    // With the mark at -6, a note of length 4 passes when its head reaches -2.
    return box && LocalY(bottom1Transform) <= BoxWorldY(box) - box->sizeY;
}

// More than a test: each call that returns true also runs OnBoxTriggerPrefectLine for the note.
bool DTUGameController::isTriggerPerfect(BoxBase* box) {
    if (!box || !tTapArea2 || LineY() > BoxWorldY(box)) return false;
    OnBoxTriggerPrefectLine(box);
    return true;
}

bool DTUGameController::IsBoxOverLine(BoxBase* box, float margin) {
    // A positive margin asks the head to be that much above the line, a negative one accepts it
    // earlier.
    return box && tTapArea2 && BoxWorldY(box) >= LineY() + margin;
}

bool DTUGameController::IsBoxPassTouchArea(BoxBase* box) {
    if (!box || !tTapArea2) return false;
    // Missed once even the tail has left the line by more than the tolerance. With a note size of
    // 1, a length of 4 and a scaled tolerance of 0.3, the head must be over 3.8 above the line.
    return LineY() < BoxWorldY(box) - NoteReach(*box) - AppConstants::TOUCH_LINE_TOLERANCE * GetJudgeWindow();
}

bool DTUGameController::IsPressLine(float worldY) { return worldY >= 0.f; }

// ---------------------------------------------------------------- the note search

bool DTUGameController::IsTouchOnBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) {
    if (!box || !MayTake(*box, isLong, isHold)) return false;
    const glm::vec3 at = box->transform().position();
    if (std::abs(point.x - at.x) > BoxBase::SIZE_X) return false;
    // The band runs from half a note above the head's centre down to the tail. With a note size of
    // 1 and a length of 4, that is +0.5 to -3.5.
    return point.y <= at.y + HalfNote() && point.y >= at.y - NoteReach(*box);
}

bool DTUGameController::IsTouchNearBox(glm::vec3 point, BoxBase* box, bool isLong, bool isHold) {
    if (!box || !MayTake(*box, isLong, isHold)) return false;
    const glm::vec3 at = box->transform().position();
    if (std::abs(point.x - at.x) > BoxBase::SIZE_X + BoxBase::EXTRA_X) return false;
    const float tolerance = AppConstants::TOUCH_LINE_TOLERANCE * GetJudgeWindow();
    // A late tap may still find a tap note; a hold's head must not be caught after its reach.
    const float late = box->IsLongNote() ? 0.f : tolerance;
    // A line above the head means the note is still coming, so the upper bound is the early side
    // and the lower one the late side. With a note size of 1 and a tolerance of 0.3, a tap note is
    // found from +0.3 to -0.8.
    return point.y <= at.y + tolerance && point.y >= at.y - late - NoteReach(*box);
}

const std::vector<BoxBase*>& DTUGameController::getBoxTouched(glm::vec3 point, bool isLongOnly, bool isHold) {
    // The result is this member list, so the next call overwrites it; a caller must finish with it
    // or copy it first.
    std::vector<BoxBase*>& found = touched_;
    found.clear();
    // Just the sideways position of the press counts. Its height is replaced by the line's, so
    // notes are judged by where they are relative to the line, not to the finger.
    const glm::vec3 test{point.x, LineY(), point.z};
    auto scan = [&](SceneObjectPool& pool, bool isLong, bool loose) {
        for (const eng::Ref<eng::GameObject>& object : pool.inUseObjects) {
            BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
            if (!box) continue;
            // The loose test passes false for isHold, so it can't pick up a note that was already
            // touched.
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
    // The wider search runs for a fresh press that hit nothing exactly, so a near note can't
    // compete with an exact one.
    if (!isHold && found.empty()) {
        if (!isLongOnly) scanShort(true);
        scan(boxSquareLongPool, true, true);
    }
    // Equal priorities: the note nearest the upper line, the highest, first.
    std::sort(found.begin(), found.end(), [](const BoxBase* a, const BoxBase* b) {
        if (a->priorityCheckTouch != b->priorityCheckTouch) return a->priorityCheckTouch < b->priorityCheckTouch;
        const float ya = a->GetLocalHeight(), yb = b->GetLocalHeight();
        if (ya != yb) return ya > yb;
        // The id settles full ties, because std::sort does not keep the order of equal elements.
        return a->boxID < b->boxID;
    });
    return found;
}

void DTUGameController::addTouchEffect(BoxBase* box, glm::vec3 position, int lane,
                                       const ObjectTemplate* effectTemplate) {
    AddTouchEffectFacing(box, position, lane, effectTemplate, false);
}

}  // namespace bb
