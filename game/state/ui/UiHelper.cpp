/*
 * Creates and sizes interface rects for screens built in code. Button builds on Place for its rect
 * and on Label for its caption, and Label in turn builds on Stretched.
 */
#include "game/state/ui/UiHelper.h"

#include "engine/core/Core.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"

namespace bb {

// Height is width times the sprite's height over its width: a 200 by 100 sprite in a rect 300 wide
// gets a height of 150. A missing image or sprite, or an empty sprite rect, leaves the size as it
// was, which also keeps the division from meeting zero.
void UiHelper::FitHeightToSpriteAspect(eng::Image* image) {
    if (!image || !image->sprite()) return;
    const eng::IntRect& r = image->sprite()->rect;
    if (r.width <= 0 || r.height <= 0) return;
    eng::RectTransform* rect = &image->rectTransform();
    float width = rect->rect().width;
    rect->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, width * static_cast<float>(r.height) / static_cast<float>(r.width));
}

// Both anchors are the same point, so the rect does not stretch with its parent and `size` is its
// actual size.
eng::RectTransform* UiHelper::Place(eng::GameObject* parent, const std::string& name, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rect = eng::RectTransform::Of(go);
    rect->SetAnchors(anchor, anchor);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
    return rect;
}

eng::Button* UiHelper::Button(eng::GameObject* parent, const std::string& name, const std::string& text,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const eng::Color& colour,
                              int fontSize, eng::Text** label) {
    eng::GameObject* go = Place(parent, name, anchor, position, size)->gameObject();
    auto* face = go->AddComponent<eng::Image>();
    face->setColor(colour);
    auto* button = go->AddComponent<eng::Button>();
    button->targetGraphic = face;
    // The caption ignores the pointer, so a press on the text reaches the face below it, which is
    // the button's target graphic.
    eng::Text* caption = Label(go, "Label", text, fontSize);
    caption->bold = true;
    if (label) *label = caption;
    return button;
}

eng::GameObject* UiHelper::Stretched(eng::GameObject* parent, const std::string& name) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    eng::RectTransform::Of(go)->StretchToParent();
    return go;
}

eng::Text* UiHelper::Label(eng::GameObject* parent, const std::string& name, const std::string& text, int size,
                           eng::TextAnchor alignment) {
    auto* label = Stretched(parent, name)->AddComponent<eng::Text>();
    label->setText(text);
    label->setFontSize(size);
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

}  // namespace bb
