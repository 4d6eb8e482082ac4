#pragma once
// The app-tracking consent step: nothing to ask on this platform.
#include "engine/core/Core.h"

namespace bb {

class AppTrackingController : public eng::Component {
public:
    void StartTracking() {}

protected:
    void Awake() override {}
};

}  // namespace bb
