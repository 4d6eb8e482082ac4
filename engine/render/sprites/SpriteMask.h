#pragma once
// A mask for sprites that ask for one (Renderer2D::maskInteraction). Masks are rectangles: a
// mask covers the screen-space bounding rectangle of its sprite's quad, snapped to whole pixels,
// whatever the sprite's shape or transparency. Every active mask in the world applies to every
// renderer with a mask interaction: VisibleInsideMask draws only inside the union of the masks,
// VisibleOutsideMask only outside all of them. The mask itself draws nothing.
#include <memory>
#include <optional>

#include "engine/core/scene/Component.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/backend/DrawList.h"
#include "engine/render/sprites/Sprite.h"

namespace eng {

class SpriteMask : public Component {
public:
    SpriteMask();

    std::shared_ptr<Sprite> sprite;

    // The covered rectangle in screen pixels for one camera; nullopt with no sprite or when a
    // corner is behind a perspective camera.
    std::optional<ClipRect> ScreenRect(const RenderView& view) const;
};

}  // namespace eng
