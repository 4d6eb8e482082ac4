/*
 * Turns one frame's touches into judging calls on the duel controller. HandleTouch first refreshes
 * the screen points of both players' lane keys, then takes each touch to a world point, finds the
 * notes under it through getBoxTouched and calls the press, hold or release operation for its
 * phase. While doing so it gathers the notes still held this frame; the closing pass compares them
 * with duel_.touchedBoxes from the frame before and ends the ones no finger holds any more. The
 * sign of y splits the two players throughout, for the note search as well as for partner notes.
 */
#include "game/modes/duel/TwoDuelerTouches.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/render/camera/Camera.h"
#include "engine/ui/input/EventSystem.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/highway/NoteHighway.h"
#include "game/battle/judge/BattleInput.h"
#include "game/modes/duel/TwoDuelerGameController.h"

namespace bb {

// Each point joins two sources: x from the lane's upper anchor and y from the upper tap line. An
// arrow key therefore acts as a finger exactly on the line of its lane. Without a camera or a line
// the points set earlier stay as they are.
void TwoDuelerTouches::UpdateArrowKeyPoints() {
    eng::Camera* camera = duel_.mainCamera ? duel_.mainCamera.get() : eng::Camera::main();
    eng::Transform* line = duel_.GetPerfectArea(true);
    if (!camera || !line) return;
    const float lineY = line->position().y;
    for (int lane = 0; lane < GameController::kLaneCount; ++lane) {
        const eng::GameObject* anchor = duel_.defaulBoxPos2[static_cast<std::size_t>(lane)].get();
        if (!anchor) continue;
        const glm::vec3 screen = camera->WorldToScreenPoint({anchor->transform().position().x, lineY, 0.f});
        eng::Input::SetArrowKeyPoint(lane, {screen.x, screen.y});
    }
}

// The result is a reference to the one shared buffer touched_, so it holds only until the next
// call. With isLongOnly the short notes are skipped; with isHold the second, looser pass is
// skipped.
const std::vector<BoxBase*>& TwoDuelerTouches::getBoxTouched(glm::vec3 point, bool isLongOnly, bool isHold) {
    std::vector<BoxBase*>& found = touched_;
    found.clear();
    // The half decides the line; only x decides the lane, and the windows are the line's.
    const bool upper = point.y >= 0.f;
    // The finger's own height is dropped once the half is known: a press at (1.2, 3.0) is tested
    // at x 1.2 on the upper line, just as a press at (1.2, 0.5) is.
    const glm::vec3 test{point.x, duel_.PerfectLineY(upper), point.z};
    // The highway's own list of the notes on it: no search of the pools per press. The hold
    // pool's notes are the long ones; tap and tagged notes are judged as short.
    const std::vector<BoxBase*>& live = duel_.noteHighway().LiveNotes();
    // A note of the other half or of the other length is passed over first. The loose pass uses
    // the wider nearness test and leaves out notes marked isMustTouchExactly, which only the exact
    // pass can find.
    auto scan = [&](bool isLong, bool loose) {
        for (BoxBase* box : live) {
            if (box->isNoteDownToUp != upper || (box->pool == &duel_.boxSquareLongPool) != isLong) continue;
            const bool hit = loose ? (!box->isMustTouchExactly && duel_.IsTouchNearBox(test, box, isLong, false))
                                   : duel_.IsTouchOnBox(test, box, isLong, isHold);
            if (hit) found.push_back(box);
        }
    };
    if (!isLongOnly) scan(false, false);
    scan(true, false);
    // Nearness is a fallback for a press that hit nothing exactly, so a near note never competes
    // with an exact one. Holds and releases get no such help.
    if (!isHold && found.empty()) {
        if (!isLongOnly) scan(false, true);
        scan(true, true);
    }
    // Equal priorities: the note nearest its line first (the highest above, the lowest below).
    std::sort(found.begin(), found.end(), [upper](const BoxBase* a, const BoxBase* b) {
        // The lower number comes first, and a press takes only the front note. Within one
        // priority, heights 2.1 and 1.4 in the upper half give 2.1 first; -2.1 and -1.4 in the
        // lower half give -2.1 first. The boxID settles what is left, so the order does not depend
        // on the sort.
        if (a->priorityCheckTouch != b->priorityCheckTouch) return a->priorityCheckTouch < b->priorityCheckTouch;
        const float ya = a->GetLocalHeight(), yb = b->GetLocalHeight();
        if (ya != yb) return upper ? ya > yb : ya < yb;
        return a->boxID < b->boxID;
    });
    return found;
}

void TwoDuelerTouches::HandleTouch() {
    BattleInput::UpdateLaneKeyPoints(duel_);  // D F J K: the lower half's lanes
    UpdateArrowKeyPoints();
    const std::vector<eng::Touch>& touches = eng::Input::touches();
    if (touches.empty()) {
        duel_.touchedBoxes.clear();
        return;
    }
    std::vector<eng::Ref<BoxBase>>& held = held_;
    held.clear();
    // A partner note counts only on the same half: the two halves are two players.
    auto partnerOf = [](BoxBase* box) -> BoxBase* {
        BoxBase* partner = box->relationshipBox.get();
        return partner && partner->isNoteDownToUp == box->isNoteDownToUp ? partner : nullptr;
    };
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const eng::Touch& touch = touches[i];
        // A touch skipped here or by a failed world conversion adds nothing to held, so a hold
        // whose finger slides onto the UI is ended by the closing pass.
        if (eng::EventSystem::IsTouchOverUI(touch.fingerId)) continue;
        glm::vec3 world{0.f};
        if (!BattleInput::ScreenToWorld(duel_, touch.position, world)) continue;
        const glm::vec3 point{world.x, world.y, 0.f};
        const glm::vec2 sidePoint{world.x, world.y};
        const int index = static_cast<int>(i);
        switch (touch.phase) {
            case eng::TouchPhase::Began: {
                // Each press answers for itself: one player's hit never covers the other's fault.
                heldByTouch_.clear();
                const std::vector<BoxBase*>& hits = duel_.getBoxTouched(point, false, false);
                if (!hits.empty()) {
                    BoxBase* first = hits.front();
                    duel_.TouchBox(first, 0, point, sidePoint);
                    heldByTouch_.emplace_back(first);
                    BoxBase* partner = partnerOf(first);
                    // The press also takes the partner, but only when it is still untouched and
                    // due to be touched; otherwise it would be hit twice or too early.
                    if (partner && !partner->isTouched && partner->IsMustTouch()) {
                        duel_.TouchBox(partner, 0, point, sidePoint);
                        heldByTouch_.emplace_back(partner);
                    }
                }
                held.insert(held.end(), heldByTouch_.begin(), heldByTouch_.end());
                // Runs for every press, with an empty list when nothing was hit, and must follow
                // the hits so that it knows which notes this press took.
                duel_.CheckMissPress(sidePoint, heldByTouch_);
                break;
            }
            case eng::TouchPhase::Moved:
            case eng::TouchPhase::Stationary: {
                const std::vector<BoxBase*>& hits = duel_.getBoxTouched(point, true, true);
                for (BoxBase* hit : hits) {
                    duel_.HoldLongBox(hit, index, point);
                    held.emplace_back(hit);
                    if (BoxBase* partner = partnerOf(hit)) {
                        duel_.HoldLongBox(partner, index, point);
                        // A partner that can no longer be held, or has reached its end, is not
                        // listed as held, so the closing pass may end it.
                        if (partner->canTouchLong && !partner->IsTouchEnd()) held.emplace_back(partner);
                    }
                }
                break;
            }
            case eng::TouchPhase::Ended:
            case eng::TouchPhase::Canceled: {
                const std::vector<BoxBase*>& hits = duel_.getBoxTouched(point, false, true);
                for (BoxBase* hit : hits) {
                    // Read before the release, so that releasing the first note cannot change
                    // which partner is found. Neither note joins held here: unless another finger
                    // holds them, the closing pass sees them as let go.
                    BoxBase* partner = partnerOf(hit);
                    duel_.ReleaseTouchedBox(hit, index);
                    if (partner) duel_.ReleaseTouchedBox(partner, index);
                }
                break;
            }
        }
    }
    // A hold whose finger slid off or lifted elsewhere ends where it is.
    for (const eng::Ref<BoxBase>& ref : duel_.touchedBoxes) {
        BoxBase* old = ref.get();
        if (!old) continue;
        const int id = old->boxID;
        const bool stillHeld =
            std::any_of(held.begin(), held.end(), [id](const eng::Ref<BoxBase>& b) { return b && b->boxID == id; });
        if (!stillHeld) old->touchEnd();
    }
    // This frame's notes become the list the next frame compares against, and the old list's
    // storage comes back as the buffer to fill.
    std::swap(duel_.touchedBoxes, held);
    held.clear();
}

}  // namespace bb
