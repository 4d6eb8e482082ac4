#pragma once
// Marks on one object of a stage's start, end or lose animation list: whether the player may
// skip it and whether it has been run.
#include "engine/core/Core.h"

namespace bb {

class InGameAnimationControl : public eng::Component {
public:
    bool canIgnore = true;
    bool isPlayed = false;
};

}  // namespace bb
