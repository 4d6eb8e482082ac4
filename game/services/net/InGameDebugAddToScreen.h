#pragma once
// The on-screen debug console's hook: there is none in this build.
#include "engine/core/Core.h"

namespace bb {

class InGameDebugAddToScreen : public eng::Component {};

}  // namespace bb
