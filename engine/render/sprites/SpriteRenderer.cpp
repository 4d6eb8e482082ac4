#include "engine/render/sprites/SpriteRenderer.h"

#include <algorithm>
#include <limits>

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"

namespace eng {

namespace spritedraw {
void SpriteUv(const Sprite& sprite, glm::vec2& uvMin, glm::vec2& uvMax) {
    if (!sprite.texture || sprite.texture->width() <= 0 || sprite.texture->height() <= 0) {
        uvMin = {0.f, 0.f};
        uvMax = {1.f, 1.f};
        return;
    }
    glm::vec2 tex(sprite.texture->width(), sprite.texture->height());
    uvMin = glm::vec2(sprite.rect.x, sprite.rect.y) / tex;
    uvMax = glm::vec2(sprite.rect.x + sprite.rect.width, sprite.rect.y + sprite.rect.height) / tex;
}
}  // namespace spritedraw

namespace {

// Edges of the drawn area along one axis in the object's space, with the pivot at 0.
struct Span {
    float lo, hi;
};

Span Axis(float extent, float pivot, bool flip) {
    Span s{-pivot * extent, (1.f - pivot) * extent};
    if (flip) s = {-s.hi, -s.lo};
    return s;
}

}  // namespace

void SpriteRenderer::LocalCorners(glm::vec3 corners[4]) const {
    glm::vec2 extent{0.f}, pivot{0.5f};
    if (sprite) {
        extent = drawMode == SpriteDrawMode::Sliced ? size : sprite->size();
        pivot = sprite->pivot;
    }
    Span x = Axis(extent.x, pivot.x, flipX), y = Axis(extent.y, pivot.y, flipY);
    // Flipped, the quad's left edge shows the sprite's right edge: keep the corners in sprite
    // order so uvs stay attached to them.
    float left = flipX ? x.hi : x.lo, right = flipX ? x.lo : x.hi;
    float bottom = flipY ? y.hi : y.lo, top = flipY ? y.lo : y.hi;
    corners[0] = {left, bottom, 0.f};
    corners[1] = {right, bottom, 0.f};
    corners[2] = {right, top, 0.f};
    corners[3] = {left, top, 0.f};
}

Bounds SpriteRenderer::bounds() const {
    glm::vec3 local[4];
    LocalCorners(local);
    glm::mat4 m = transform().localToWorldMatrix();
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& c : local) {
        glm::vec3 w = glm::vec3(m * glm::vec4(c, 1.f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds::FromMinMax(lo, hi);
}

void SpriteRenderer::EmitDraws(const RenderView& view, DrawList& out) {
    if (!sprite || color.a <= 0.f) return;
    glm::vec3 local[4];
    LocalCorners(local);
    const glm::mat4 m = transform().localToWorldMatrix();
    glm::vec2 uvMin, uvMax;
    spritedraw::SpriteUv(*sprite, uvMin, uvMax);

    const bool sliced = drawMode == SpriteDrawMode::Sliced && sprite->border != glm::vec4(0.f);
    if (!sliced) {
        // The corners lie in the object's plane (z 0) on two edges each way: its x and y axes
        // scaled by those edges, plus its origin, are the numbers the whole product gives.
        const glm::vec4 left = m[0] * local[0].x, right = m[0] * local[1].x;
        const glm::vec4 bottom = m[1] * local[0].y, top = m[1] * local[2].y;
        const glm::vec4 world[4] = {(left + bottom) + m[3], (right + bottom) + m[3], (right + top) + m[3],
                                    (left + top) + m[3]};
        glm::vec2 screen[4];
        for (int i = 0; i < 4; ++i)
            if (!view.ToScreen(glm::vec3(world[i]), screen[i])) return;
        DrawList::SetQuad(out.AddCommand(sprite->texture, gameObject()->name()), screen, uvMin, uvMax, color);
        return;
    }

    // Nine-slice: a 4x4 grid of vertices. Borders are sprite pixels turned to world units and
    // shrink together when the size is smaller than both borders.
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
    glm::vec4 b = sprite->border / ppu;  // left, bottom, right, top
    glm::vec2 drawn = glm::abs(size);
    float sx = (b.x + b.z) > drawn.x && (b.x + b.z) > 0 ? drawn.x / (b.x + b.z) : 1.f;
    float sy = (b.y + b.w) > drawn.y && (b.y + b.w) > 0 ? drawn.y / (b.y + b.w) : 1.f;
    // Fractions of the way across the quad where the grid lines sit.
    float fx[4] = {0.f, drawn.x > 0 ? b.x * sx / drawn.x : 0.f, drawn.x > 0 ? 1.f - b.z * sx / drawn.x : 1.f, 1.f};
    float fy[4] = {0.f, drawn.y > 0 ? b.y * sy / drawn.y : 0.f, drawn.y > 0 ? 1.f - b.w * sy / drawn.y : 1.f, 1.f};
    glm::vec2 rectPx(sprite->rect.width, sprite->rect.height);
    glm::vec2 uvSpan = uvMax - uvMin;
    // uv fractions of the borders within the sprite rect (v runs top-down).
    float ux[4] = {0.f, rectPx.x > 0 ? sprite->border.x / rectPx.x : 0.f,
                   rectPx.x > 0 ? 1.f - sprite->border.z / rectPx.x : 1.f, 1.f};
    float uyFromBottom[4] = {0.f, rectPx.y > 0 ? sprite->border.y / rectPx.y : 0.f,
                             rectPx.y > 0 ? 1.f - sprite->border.w / rectPx.y : 1.f, 1.f};

    DrawCommand& cmd = out.AddCommand(sprite->texture, gameObject()->name());
    cmd.vertices.resize(16);
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            // Bilinear between the (already flipped) corners keeps flips and pivots in one place.
            glm::vec3 bottom = local[0] + (local[1] - local[0]) * fx[i];
            glm::vec3 top = local[3] + (local[2] - local[3]) * fx[i];
            glm::vec3 p = bottom + (top - bottom) * fy[j];
            Vertex& v = cmd.vertices[static_cast<size_t>(j * 4 + i)];
            if (!view.ToScreen(glm::vec3(m * glm::vec4(p, 1.f)), v.position)) {
                out.Truncate(out.commands().size() - 1);
                return;
            }
            v.color = color;
            v.uv = {uvMin.x + uvSpan.x * ux[i], uvMax.y - uvSpan.y * uyFromBottom[j]};
        }
    }
    cmd.indices.clear();
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            int bl = j * 4 + i, br = bl + 1, tl = bl + 4, tr = tl + 1;
            cmd.indices.insert(cmd.indices.end(), {bl, br, tr, bl, tr, tl});
        }
    }
}

}  // namespace eng
