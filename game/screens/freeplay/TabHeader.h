#pragma once
// One tab of a tab group, or a two-state toggle on its own (the favourite star of a song row).
// Its objects show its state and its text takes the main colour while active.
#include <vector>

#include "engine/core/Core.h"

namespace eng {
class Text;
}

namespace bb {

class TabController;

class TabHeader : public eng::Component {
public:
    bool active = false;
    std::vector<eng::Ref<eng::GameObject>> listObjActive;
    eng::Ref<eng::GameObject> objInActive;
    eng::Ref<eng::Text> text;  // optional
    // The group found among the parents at start, if any.
    eng::Ref<TabController> controller;

    // Turning on an inactive tab of a group first turns every tab of the group off.
    void setActive(bool on);

protected:
    void Start() override;
};

}  // namespace bb
