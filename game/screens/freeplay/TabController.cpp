#include "game/screens/freeplay/TabController.h"

#include "game/screens/freeplay/TabHeader.h"

namespace bb {

void TabController::Start() {
    if (!tabs.empty()) return;
    for (TabHeader* tab : gameObject()->GetComponentsInChildren<TabHeader>(true)) tabs.emplace_back(tab);
}

void TabController::DisableAllTab() {
    // A copy: a tab's handlers may touch the list.
    std::vector<eng::Ref<TabHeader>> all = tabs;
    for (auto& tab : all)
        if (tab) tab->setActive(false);
}

}  // namespace bb
