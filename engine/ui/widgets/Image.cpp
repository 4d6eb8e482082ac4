/*
 * Turns a sprite, a texture or a plain colour into draw commands over a layout rect.
 * Image::Populate first settles the drawn rect, then takes one of three paths: a stretched quad, a
 * 4 by 4 vertex grid for nine-slicing, or a partial shape cut by the fill amount. Local positions
 * run from the bottom left while texture coordinates run from the top left, so code that builds
 * its own vertices flips v. RawImage needs none of these steps and sends its whole rect with its
 * own uv rectangle.
 */
#include "engine/ui/widgets/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/GameObject.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;

struct UvBox {
    glm::vec2 min{0.f}, max{1.f};  // top-left origin
};

UvBox SpriteUv(const Sprite* sprite) {
    if (!sprite || !sprite->texture || sprite->texture->width() <= 0 || sprite->texture->height() <= 0) return {};
    const float w = static_cast<float>(sprite->texture->width());
    const float h = static_cast<float>(sprite->texture->height());
    const IntRect& r = sprite->rect;
    return {{static_cast<float>(r.x) / w, static_cast<float>(r.y) / h},
            {static_cast<float>(r.x + r.width) / w, static_cast<float>(r.y + r.height) / h}};
}

// A point given as 0..1 of the drawn rect (bottom-left origin), as a vertex.
Vertex At(const RectTransform::Layout& layout, const Rect& r, const UvBox& uv, glm::vec2 t, const Color& color) {
    Vertex v;
    v.position = RectTransform::Apply(layout.toScreen, r.min() + t * r.size());
    v.color = color;
    // v runs against t.y: t.y 0 is the bottom edge and takes uv.max.y, t.y 1 is the top and takes
    // uv.min.y. With v from 0.25 to 0.75, t.y 0.25 gives 0.75 - 0.5 * 0.25 = 0.625.
    v.uv = {uv.min.x + (uv.max.x - uv.min.x) * t.x, uv.max.y + (uv.min.y - uv.max.y) * t.y};
    return v;
}

// Where a ray from the centre of the unit square at `angle` leaves it.
glm::vec2 SquareEdge(float angle) {
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    // Stretches the direction until its larger component covers half a side. At 45 degrees both
    // components are about 0.707, so reach is about 0.707 and the point is the corner (1, 1). The
    // larger component of a unit vector is never near zero, so the division holds.
    const float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    glm::vec2 p = glm::vec2(0.5f) + d * reach;
    // Keep exact edges exact: cos(pi/2) is not quite 0.
    for (int i = 0; i < 2; ++i) {
        for (float snap : {0.f, 0.5f, 1.f})
            if (std::abs(p[i] - snap) < 1e-5f) p[i] = snap;
    }
    return p;
}

}  // namespace

// NaN and both infinities become 0 before the clamp, which would let a NaN through to the vertex
// positions.
void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(std::isfinite(amount) ? amount : 0.f, 0.f, 1.f); }

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform& rt = rectTransform();
    // The upper anchor moves onto the lower one, so the size delta set next is the whole size and
    // not an addition to a stretched span.
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta({static_cast<float>(sprite_->rect.width), static_cast<float>(sprite_->rect.height)});
}

Rect Image::DrawnRect(const Rect& r) const {
    if (!preserveAspect || !sprite_ || sprite_->rect.width <= 0 || sprite_->rect.height <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    const float spriteAspect = static_cast<float>(sprite_->rect.width) / static_cast<float>(sprite_->rect.height);
    const float rectAspect = r.width / r.height;
    Rect out = r;
    // The rect's pivot lies at the local origin; the shrunk side keeps it in place.
    const glm::vec2 pivot{-r.x / r.width, -r.y / r.height};
    // The side that is too long shrinks. A 200x100 sprite in a 100x100 rect with y at -50 has
    // aspect 2 against 1 and pivot.y 0.5: the height becomes 50 and y becomes -50 + 50 * 0.5 =
    // -25, still centred on the pivot.
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y = r.y + (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteAspect;
        out.x = r.x + (r.width - out.width) * pivot.x;
    }
    return out;
}

void Image::Populate(DrawList& out, const RectTransform::Layout& layout, const Color& color) {
    const Rect r = DrawnRect(layout.rect);
    // Sliced without a sprite, or with an all-zero border, falls through to the plain quad.
    // PopulateSliced uses the sprite unchecked and relies on this test.
    const bool sliced = type == Type::Sliced && sprite_ && sprite_->border != glm::vec4(0.f);
    if (sliced) {
        PopulateSliced(out, layout, r, color);
    } else if (type == Type::Filled) {
        PopulateFilled(out, layout, r, color);
    } else {
        const UvBox uv = SpriteUv(sprite_.get());
        AddRectQuad(out, layout, r, sprite_ ? sprite_->texture : nullptr, uv.min, uv.max, color);
    }
}

void Image::PopulateSliced(DrawList& out, const RectTransform::Layout& layout, const Rect& r, const Color& color) {
    const glm::vec4 border = glm::max(sprite_->border, glm::vec4(0.f));  // left, bottom, right, top
    const float sw = static_cast<float>(std::max(1, sprite_->rect.width));
    const float sh = static_cast<float>(std::max(1, sprite_->rect.height));
    // Borders wider than the rect shrink together.
    const float fitX = border.x + border.z > r.width && border.x + border.z > 0 ? r.width / (border.x + border.z) : 1.f;
    const float fitY = border.y + border.w > r.height && border.y + border.w > 0 ? r.height / (border.y + border.w) : 1.f;
    // Grid columns from the left edge of the rect. Borders of 30 and 30 in a rect 40 wide get fitX
    // 2/3, giving 0, 20, 20, 40: the middle column closes up instead of the borders crossing.
    const float xs[4] = {0.f, border.x * fitX, r.width - border.z * fitX, r.width};
    const float ys[4] = {0.f, border.y * fitY, r.height - border.w * fitY, r.height};
    // The texture cuts use the full border, not the shrunk one, so a squeezed corner still shows
    // the sprite's whole corner. They are fractions of the sprite's rect and are mapped into its
    // part of the texture below.
    const float us[4] = {0.f, border.x / sw, 1.f - border.z / sw, 1.f};
    const float vs[4] = {0.f, border.y / sh, 1.f - border.w / sh, 1.f};
    const UvBox uv = SpriteUv(sprite_.get());

    DrawCommand cmd;
    cmd.texture = sprite_->texture;
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            Vertex v;
            v.position = RectTransform::Apply(layout.toScreen, {r.x + xs[i], r.y + ys[j]});
            v.color = color;
            v.uv = {uv.min.x + (uv.max.x - uv.min.x) * us[i], uv.max.y + (uv.min.y - uv.max.y) * vs[j]};
            cmd.vertices.push_back(v);
        }
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Vertices were stored row by row from the bottom, four to a row, so a + 1 is the
            // right neighbour and a + 4 the one above. The first cell gives triangles 0, 1, 5 and
            // 0, 5, 4; neighbouring cells share vertices.
            const int a = j * 4 + i;
            cmd.indices.insert(cmd.indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
        }
    }
    out.commands().push_back(std::move(cmd));
}

void Image::PopulateFilled(DrawList& out, const RectTransform::Layout& layout, const Rect& r, const Color& color) {
    if (fillAmount_ <= 0.f) return;
    const UvBox uv = SpriteUv(sprite_.get());
    std::shared_ptr<const Texture> texture = sprite_ ? sprite_->texture : nullptr;

    if (fillMethod != FillMethod::Radial360) {
        // The filled part as 0..1 of the rect, then its texture coordinates.
        glm::vec2 from{0.f}, to{1.f};
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Origin 1 is the right or the top; other values fill from the left or the bottom. An
        // amount of 0.25 from the right leaves from.x at 0.75 and to.x at 1.
        if (fillOrigin == 1)
            from[axis] = 1.f - fillAmount_;
        else
            to[axis] = fillAmount_;
        const Vertex a = At(layout, r, uv, from, color), b = At(layout, r, uv, to, color);
        const Rect part{r.x + from.x * r.width, r.y + from.y * r.height, (to.x - from.x) * r.width,
                        (to.y - from.y) * r.height};
        // a is the lower left corner and b the upper right, while the quad takes its top-left uv
        // first, as in Populate. So the smaller v comes from b and the larger from a.
        AddRectQuad(out, layout, part, std::move(texture), {a.uv.x, b.uv.y}, {b.uv.x, a.uv.y}, color);
        return;
    }

    // A fan from the centre over the swept part of the edge, worked in the unit square so the
    // quarters are the rect's quarters whatever its aspect.
    static constexpr float kOriginAngle[4] = {-kPi / 2, 0.f, kPi / 2, kPi};  // bottom, right, top, left
    // The clamp keeps the table read in range when fillOrigin holds some other number.
    const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 2.f * kPi * fillAmount_;
    // Angles grow counter-clockwise because local y points up, so clockwise is the negative
    // direction.
    const float dir = fillClockwise ? -1.f : 1.f;

    DrawCommand cmd;
    cmd.texture = std::move(texture);
    cmd.vertices.push_back(At(layout, r, uv, {0.5f, 0.5f}, color));
    cmd.vertices.push_back(At(layout, r, uv, SquareEdge(start), color));
    // The corners passed on the way: they sit at odd multiples of 45 degrees.
    const float quarter = kPi / 2;
    const float startSteps = (start - kPi / 4) / quarter;  // corner k is at pi/4 + k * quarter
    // The first corner beyond the start in the direction of travel; the small offset steps past a
    // corner the start would sit on. From the bottom, startSteps is -1.5: clockwise gives k = -2,
    // the bottom-left corner at -135 degrees, and the other way gives k = -1, the bottom-right one
    // at -45.
    int k = fillClockwise ? static_cast<int>(std::floor(startSteps - 1e-4f))
                          : static_cast<int>(std::ceil(startSteps + 1e-4f));
    for (;; k += fillClockwise ? -1 : 1) {
        const float corner = kPi / 4 + static_cast<float>(k) * quarter;
        const float travelled = (corner - start) * dir;
        // The tolerance leaves out a corner that coincides with the end of the sweep, since the
        // end point is added after the loop. At an amount of 0.125 the end is itself a corner and
        // is stored once. A full turn passes four corners.
        if (travelled >= sweep - 1e-5f) break;
        cmd.vertices.push_back(At(layout, r, uv, SquareEdge(corner), color));
    }
    cmd.vertices.push_back(At(layout, r, uv, SquareEdge(start + dir * sweep), color));
    // Vertex 0 is the centre, and each triangle joins it to two neighbouring edge points. A full
    // turn has 7 vertices and so 5 triangles.
    for (int i = 1; i + 1 < static_cast<int>(cmd.vertices.size()); ++i) cmd.indices.insert(cmd.indices.end(), {0, i, i + 1});
    out.commands().push_back(std::move(cmd));
}

// ---------------------------------------------------------------- RawImage

void RawImage::SetNativeSize() {
    if (!texture) return;
    RectTransform& rt = rectTransform();
    rt.setAnchorMax(rt.anchorMin());
    // Only the shown part counts: a texture 256 wide with a uvRect width of 0.5 makes the rect 128
    // wide.
    rt.setSizeDelta({static_cast<float>(texture->width()) * uvRect.width,
                     static_cast<float>(texture->height()) * uvRect.height});
}

void RawImage::Populate(DrawList& out, const RectTransform::Layout& layout, const Color& color) {
    AddRectQuad(out, layout, layout.rect, texture, uvRect.min(), uvRect.max(), color);
}

}  // namespace eng
