/*
 * Sets one named trigger on its animators, unless the name contains "flash" in lower case and the
 * flash light setting is off.
 */
#include "game/music/triggers/AnimationTrigger.h"

#include "game/screens/SettingController.h"
#include "game/state/common/CommonHelpers.h"

namespace bb {

void AnimationTrigger::Trigger() {
    if (triggerName.find("flash") != std::string::npos && !SettingController::isFlashLightEnable()) return;
    for (const auto& animator : animators)
        if (animator && CommonHelpers::HasAnimatorParameter(triggerName, animator.get()))
            animator->SetTrigger(triggerName);
}

}  // namespace bb
