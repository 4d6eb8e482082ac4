#pragma once
// Recolours a sprite with one of its colours, picked at random on each ChangeColor.
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/image/Color.h"

namespace eng {
class SpriteRenderer;
}

namespace bb {

class ChangeMaterialColor : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> targetMaterial;
    std::vector<eng::Color> colors;

    void ChangeColor();
};

}  // namespace bb
