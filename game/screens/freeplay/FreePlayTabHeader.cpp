/*
 * Gives a tab's icon its sprite when both exist, then fits the icon's height to the sprite.
 */
#include "game/screens/freeplay/FreePlayTabHeader.h"

#include "engine/ui/widgets/Image.h"
#include "game/state/ui/UiHelper.h"

namespace bb {

void FreePlayTabHeader::SetIcon(const std::shared_ptr<eng::Sprite>& sprite) {
    if (sprite && icon) icon->setSprite(sprite);
    UiHelper::FitHeightToSpriteAspect(icon.get());
}

}  // namespace bb
