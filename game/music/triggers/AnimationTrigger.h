#pragma once
// Sets one animator trigger on a set of animators. Triggers named with "flash" are lights the
// player may switch off in the settings.
#include <string>
#include <vector>

#include "engine/core/scene/Object.h"
#include "engine/render/animation/Animator.h"
#include "game/music/events/DoTrigger.h"
#include "game/music/playback/ITickable.h"

namespace bb {

class AnimationTrigger : public DoTrigger {
public:
    std::vector<eng::Ref<eng::Animator>> animators;
    std::string triggerName;

    // Animators without a parameter of that name are left alone.
    void Trigger() override;
};

// An animation trigger fired on every beat of the clock it is listed in.
class AnimationTick : public AnimationTrigger, public ITickable {
public:
    void Tick(int) override { Trigger(); }
};

}  // namespace bb
