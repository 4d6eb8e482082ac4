#pragma once
// One selectable character as the selection screens list it: its id and its icon.
#include <memory>
#include <string>

#include "engine/core/scene/Object.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace bb {

class CharacterResource {
public:
    std::string id;
    eng::Ref<eng::SpriteRenderer> iconRenderer;
    std::shared_ptr<eng::Sprite> iconSprite;

    const std::string& Id() const { return id; }
    // The icon sprite, else the renderer's sprite, else none.
    std::shared_ptr<eng::Sprite> Icon() const {
        if (iconSprite) return iconSprite;
        if (iconRenderer) return iconRenderer->sprite;
        return nullptr;
    }
};

using CharacterResourcePtr = std::shared_ptr<CharacterResource>;

}  // namespace bb
