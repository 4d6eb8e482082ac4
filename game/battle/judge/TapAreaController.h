#pragma once
// The sprites of a tap area in two sets, so the modes that stack two highways can put one
// tap area's pieces over or under the other's notes.
#include <vector>

#include "engine/core/Core.h"

namespace eng {
class SpriteRenderer;
}

namespace bb {

class TapAreaController : public eng::Component {
public:
    std::vector<eng::Ref<eng::SpriteRenderer>> sNotesLayer1, sNotesLayer2;

    // The drawing order of every sprite of a set.
    void ChangeLayer1(int order);
    void ChangeLayer2(int order);
};

}  // namespace bb
