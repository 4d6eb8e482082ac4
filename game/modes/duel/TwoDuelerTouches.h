#pragma once
// The duel's touches: each frame's presses, holds and releases turned into hits and wrong
// presses on the half they fall on, the note search of a half, and the lane keys of the two
// players (D F J K on the lower half's line, the arrow keys on the upper one's). A part of the
// duel's controller: every judging operation it asks for goes through the controller, so the
// duel's own replacements run. It keeps the buffers of the search and the held notes, so steady
// play allocates nothing.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene/Object.h"

namespace bb {

class BoxBase;
class TwoDuelerGameController;

class TwoDuelerTouches {
public:
    explicit TwoDuelerTouches(TwoDuelerGameController& duel) : duel_(duel) {}

    void HandleTouch();
    // The notes under a point of a half (y >= 0: the upper one), judged at that half's line.
    const std::vector<BoxBase*>& getBoxTouched(glm::vec3 point, bool isLongOnly, bool isHold);
    void UpdateArrowKeyPoints();

private:
    TwoDuelerGameController& duel_;
    std::vector<BoxBase*> touched_;               // getBoxTouched's list
    std::vector<eng::Ref<BoxBase>> held_;         // the notes held this frame, swapped with touchedBoxes
    std::vector<eng::Ref<BoxBase>> heldByTouch_;  // the notes one press took
};

}  // namespace bb
