/*
 * Switches a tab between its on and off looks and, through the group found among its parents at
 * start, clears the whole group before it comes on.
 */
#include "game/screens/freeplay/TabHeader.h"

#include "engine/ui/text/Text.h"
#include "game/screens/freeplay/TabController.h"
#include "game/state/common/AppConstants.h"

namespace bb {

void TabHeader::Start() {
    if (controller) return;
    for (eng::Transform* t = transform().parent(); t; t = t->parent())
        if (auto* group = t->gameObject()->GetComponent<TabController>()) {
            controller = group;
            break;
        }
}

void TabHeader::setActive(bool on) {
    // DisableAllTab calls setActive(false) on the group's tabs, this one included; with on false
    // this branch is skipped, so the calls do not loop.
    if (TabController* group = controller.get(); group && on && !active) group->DisableAllTab();
    active = on;
    for (auto& object : listObjActive)
        if (object) object->SetActive(on);
    if (objInActive) objInActive->SetActive(!on);
    if (eng::Text* label = text.get()) label->setColor(on ? AppConstants::MAIN_COLOR : eng::Colors::White);
}

}  // namespace bb
