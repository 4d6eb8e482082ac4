#pragma once
// Small layout helpers for interface images.
namespace eng {
class Image;
}

namespace bb {

class UiHelper {
public:
    UiHelper() = delete;
    // Sets the image rect's height from its width and its sprite's aspect (width unchanged).
    static void FitHeightToSpriteAspect(eng::Image* image);
};

}  // namespace bb
