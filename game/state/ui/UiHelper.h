#pragma once
// Small layout helpers for interfaces built in code.
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/text/Text.h"

namespace eng {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace eng

namespace bb {

class UiHelper {
public:
    UiHelper() = delete;
    // Sets the image rect's height from its width and its sprite's aspect (width unchanged).
    static void FitHeightToSpriteAspect(eng::Image* image);
    // A child rect centred on a point of its parent (anchors 0..1), of a size.
    static eng::RectTransform* Place(eng::GameObject* parent, const std::string& name, glm::vec2 anchor,
                                     glm::vec2 position, glm::vec2 size);
    // A child rect that fills its parent.
    static eng::GameObject* Stretched(eng::GameObject* parent, const std::string& name);
    // A label over the whole of its parent; it never catches the pointer.
    static eng::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text, int size,
                            eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
    // A button placed like Place: a face of one colour and a bold label ("Label") over it,
    // handed back in `label` when asked for.
    static eng::Button* Button(eng::GameObject* parent, const std::string& name, const std::string& text,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const eng::Color& colour,
                               int fontSize, eng::Text** label = nullptr);
};

}  // namespace bb
