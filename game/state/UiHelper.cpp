/*
 * Matches an image's height to its sprite's proportions.
 */
#include "game/state/UiHelper.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace bb {

void UiHelper::FitHeightToSpriteAspect(eng::Image* image) {
    if (!image || !image->sprite()) return;
    const eng::IntRect& r = image->sprite()->rect;
    // Guards the division below. A 200x100 sprite on a rect 300 wide gives a height of 150.
    if (r.width <= 0 || r.height <= 0) return;
    eng::RectTransform* rect = &image->rectTransform();
    float width = rect->rect().width;
    rect->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, width * static_cast<float>(r.height) / static_cast<float>(r.width));
}

}  // namespace bb
