#pragma once
// Tiny types that several screens share.
#include "engine/core/scene/Component.h"

namespace bb {

// A marker placed on sprite objects in built scenes; it has no behaviour of its own.
class sprite : public eng::Component {};

}  // namespace bb
