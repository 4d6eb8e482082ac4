#pragma once
// Draws a sprite at its object's transform: the sprite's pivot sits at the object's origin and
// the world matrix (position, rotation, scale) places the quad. Flips mirror the sprite about
// its pivot.
#include <memory>

#include "engine/render/camera/Bounds.h"
#include "engine/render/image/Color.h"
#include "engine/render/sprites/Renderer2D.h"
#include "engine/render/sprites/Sprite.h"

namespace eng {

enum class SpriteDrawMode {
    Simple,  // the sprite at its own size
    Sliced,  // nine-slice at `size`: the borders keep their size, the middle stretches
};

class SpriteRenderer : public Renderer2D {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Colors::White;  // multiplies the texture, alpha included
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    glm::vec2 size{1.f, 1.f};  // world units, Sliced only

    // The drawn quad's box in world space (centre at the origin with no sprite).
    Bounds bounds() const;

    void EmitDraws(const RenderView& view, DrawList& out) override;

    // The quad's corners in the object's space (bottom-left, bottom-right, top-right, top-left
    // as seen unflipped), flips applied.
    void LocalCorners(glm::vec3 corners[4]) const;
};

// Helpers shared by the sprite-like renderers.
namespace spritedraw {
// uv rectangle (top-left origin) of a sprite's rect in its texture.
void SpriteUv(const Sprite& sprite, glm::vec2& uvMin, glm::vec2& uvMax);
}  // namespace spritedraw

}  // namespace eng
