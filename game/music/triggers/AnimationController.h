#pragma once
// Plays one of a set of clips on its object's animator: a state named after the clip.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/animation/Animator.h"

namespace bb {

class AnimationController : public eng::Component {
public:
    std::vector<std::string> animationClips;

    // A clip chosen uniformly from animationClips; nothing when there is none.
    void PlayRandomAnimation();
    void PlayAnimation(const std::string& clip);

protected:
    void Start() override;

private:
    eng::Ref<eng::Animator> animator_;
};

}  // namespace bb
