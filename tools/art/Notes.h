#pragma once
// A note skin's atlas frames, per lane (left, down, up, right):
//   arrow-<lane>             tap and hold note head
//   hold-<lane>              hold body, stretched along the highway
//   hold-end-<lane>          hold end cap; its round end is the far one (top)
//   receptor-<lane>          the tap area's target, idle
//   pressed-<lane>_0000..1   the target while pressed
//   splash-<lane>_0000..3    the hit effect
#include <string>
#include <vector>

#include "Atlas.h"
#include "Style.h"

namespace art {

extern const char* const kNoteLaneNames[4];

std::vector<Frame> DrawNoteSkinFrames(const NoteSkinStyle& style);

}  // namespace art
