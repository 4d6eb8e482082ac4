/*
 * Registers the component as the shared instance on waking and hides both button groups; a group
 * left unassigned is simply skipped.
 */
#include "game/battle/judge/TapAreaGroupButton.h"

namespace bb {

void TapAreaGroupButton::Awake() {
    ins = this;
    SetGroupLeftActive(false);
    SetGroupRightActive(false);
}

void TapAreaGroupButton::SetGroupLeftActive(bool active) {
    if (groupButtonLeft) groupButtonLeft->SetActive(active);
}

void TapAreaGroupButton::SetGroupRightActive(bool active) {
    if (groupButtonRight) groupButtonRight->SetActive(active);
}

}  // namespace bb
