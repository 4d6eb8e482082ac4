#pragma once
// Images: a sprite (or plain colour) over the rect, whole, nine-sliced or partly filled; and
// raw textures with a uv rectangle.
#include <memory>

#include "engine/render/sprites/Sprite.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/layout/Graphic.h"

namespace eng {

class Image : public Graphic {
public:
    enum class Type {
        Simple,  // the sprite stretched over the rect
        Sliced,  // nine-slice by the sprite's border: corners keep their size, edges stretch
        Filled,  // part of the sprite by fillAmount
    };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Values of fillOrigin for each fill method.
    struct OriginHorizontal {
        enum : int { Left = 0, Right = 1 };
    };
    struct OriginVertical {
        enum : int { Bottom = 0, Top = 1 };
    };
    struct Origin360 {
        enum : int { Bottom = 0, Right = 1, Top = 2, Left = 3 };
    };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Shrinks the drawn area to the sprite's aspect, held at the pivot.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    // The rect takes the sprite's size in pixels (one pixel per canvas unit), anchors together.
    void SetNativeSize();

protected:
    void Populate(DrawList& out, const RectTransform::Layout& layout, const Color& color) override;

private:
    Rect DrawnRect(const Rect& r) const;
    void PopulateSliced(DrawList& out, const RectTransform::Layout& layout, const Rect& r, const Color& color);
    void PopulateFilled(DrawList& out, const RectTransform::Layout& layout, const Rect& r, const Color& color);

    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.f;
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;  // null draws plain colour
    // The part of the texture shown, in uv units with the texture's top-left origin.
    Rect uvRect{0.f, 0.f, 1.f, 1.f};

    // The rect takes the texture's size in pixels, anchors together.
    void SetNativeSize();

protected:
    void Populate(DrawList& out, const RectTransform::Layout& layout, const Color& color) override;
};

}  // namespace eng
