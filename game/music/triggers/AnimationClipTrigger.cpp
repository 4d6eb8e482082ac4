/*
 * Starts animators at time zero: the whole list in order, or the front of a shuffled copy, so that
 * a random few are different entries.
 */
#include "game/music/triggers/AnimationClipTrigger.h"

#include <algorithm>

#include "game/music/triggers/RandomPicker.h"

namespace bb {

void AnimationClipTrigger::PlayDefault(eng::Animator& animator) {
    const auto& controller = animator.controller();
    // Without a controller or states there is nothing to play, and front() below needs one state.
    if (!controller || controller->states.empty()) return;
    const std::string& state = controller->defaultState.empty() ? controller->states.front().name
                                                                : controller->defaultState;
    animator.Play(state, 0.f);
}

void AnimationClipTrigger::Trigger() {
    if (numAnimationRandom < 1) {
        for (const auto& animation : animations)
            if (animation) PlayDefault(*animation);
        return;
    }
    std::vector<eng::Ref<eng::Animator>> list = animations;
    RandomPicker::Shuffle(list);
    // Capped to stay inside the list: 5 wanted from 3 entries gives 3.
    numAnimationRandom = std::min(numAnimationRandom, static_cast<int>(list.size()));
    for (int i = 0; i < numAnimationRandom; ++i)
        if (const auto& animation = list[static_cast<std::size_t>(i)]) PlayDefault(*animation);
}

}  // namespace bb
