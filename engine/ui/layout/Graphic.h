#pragma once
// Base of everything a canvas draws: a colour, a rect and whether it catches the pointer.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/scene/Component.h"
#include "engine/core/scene/ComponentList.h"
#include "engine/render/image/Color.h"
#include "engine/render/backend/DrawList.h"
#include "engine/ui/layout/RectTransform.h"

namespace eng {

class Canvas;

class Graphic : public Component {
public:
    Graphic() { MarkKind(ComponentKindBit<Graphic>()); }

    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    // Catches pointers (and so hides what is behind it from them), drawn or not.
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    Canvas* canvas() const { return rectTransform().canvas(); }

    // A multiplier over the colour that selectables lay on their target graphic; white when none.
    const Color& tint() const { return tint_; }
    void setTint(const Color& c) { tint_ = c; }

    // In screen pixels, inside a layout pass.
    virtual bool IsRaycastHit(glm::vec2 screenPoint) const;

    // Adds this graphic's draws; `alpha` comes from the canvas groups above, `clip` from masks.
    void Draw(DrawList& out, float alpha, const std::optional<ClipRect>& clip);

protected:
    // `color` is the colour with the tint and alpha applied.
    virtual void Populate(DrawList& out, const RectTransform::Layout& layout, const Color& color) = 0;

    // A quad over `local` (in rect() space) showing the texture's uv rectangle (top-left origin).
    static DrawCommand& AddRectQuad(DrawList& out, const RectTransform::Layout& layout, const Rect& local,
                                    std::shared_ptr<const Texture> texture, glm::vec2 uvMin, glm::vec2 uvMax,
                                    const Color& color);

private:
    Color color_ = Colors::White;
    Color tint_ = Colors::White;
    mutable Ref<RectTransform> rect_;
};

}  // namespace eng
