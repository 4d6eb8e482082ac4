#pragma once
// Plays the animations of a set of objects from their start: all of them, or a random few.
#include <vector>

#include "engine/core/scene/Object.h"
#include "engine/render/animation/Animator.h"
#include "game/music/events/DoTrigger.h"

namespace bb {

class AnimationClipTrigger : public DoTrigger {
public:
    // Each plays its own default state from the start.
    std::vector<eng::Ref<eng::Animator>> animations;
    int numAnimationRandom = 0;  // below 1: all of them

    void Trigger() override;

    // The state an animator plays when played as a whole: its default, else its first.
    static void PlayDefault(eng::Animator& animator);
};

}  // namespace bb
