#pragma once
// A component that draws straight in screen pixels after the cameras (the UI canvases).
#include "engine/core/scene/Component.h"
#include "engine/core/scene/ComponentList.h"
#include "engine/render/backend/DrawList.h"

namespace eng {

class ScreenSpaceDrawer : public Component {
public:
    ScreenSpaceDrawer() { ListIn(ComponentListSlot<ScreenSpaceDrawer>()); }

    // Lower orders draw first; equal orders keep creation order.
    virtual int screenDrawOrder() const { return 0; }
    virtual void CollectScreenDraws(DrawList& out) = 0;
};

}  // namespace eng
