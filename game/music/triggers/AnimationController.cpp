/*
 * Finds the animator on its own object and plays clips on it by name.
 */
#include "game/music/triggers/AnimationController.h"

#include "game/music/triggers/RandomPicker.h"

namespace bb {

void AnimationController::Start() { animator_ = gameObject()->GetComponent<eng::Animator>(); }

void AnimationController::PlayRandomAnimation() {
    if (auto index = RandomPicker::Generator().Pick(animationClips)) PlayAnimation(animationClips[*index]);
}

void AnimationController::PlayAnimation(const std::string& clip) {
    // Looked up again here because a call may come before Start has run.
    if (!animator_) animator_ = gameObject()->GetComponent<eng::Animator>();
    if (animator_) animator_->Play(clip);
}

}  // namespace bb
