#pragma once
// A group of tabs: at most one is on. The tabs are the headers among its children at start,
// unless a subclass has set them.
#include <vector>

#include "engine/core/Core.h"

namespace bb {

class TabHeader;

class TabController : public eng::Component {
public:
    std::vector<eng::Ref<TabHeader>> tabs;

    void DisableAllTab();

protected:
    void Start() override;
};

}  // namespace bb
