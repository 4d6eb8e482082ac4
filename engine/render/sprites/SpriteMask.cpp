/*
 * Turns a mask's sprite quad into a pixel rectangle: pivot-relative corners go through the
 * object's world matrix, then the view, and the box around the four screen points is the result.
 */
#include "engine/render/sprites/SpriteMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/ComponentList.h"
#include "engine/core/scene/Transform.h"

namespace eng {

SpriteMask::SpriteMask() { ListIn(ComponentListSlot<SpriteMask>()); }

std::optional<ClipRect> SpriteMask::ScreenRect(const RenderView& view) const {
    if (!sprite) return std::nullopt;
    glm::vec2 extent = sprite->size();
    // An extent of (2, 1) with pivot (0.5, 0) spans (-1, 0) to (1, 1).
    glm::vec2 lo = -sprite->pivot * extent, hi = (1.f - sprite->pivot) * extent;
    const glm::vec3 local[4] = {{lo.x, lo.y, 0.f}, {hi.x, lo.y, 0.f}, {hi.x, hi.y, 0.f}, {lo.x, hi.y, 0.f}};
    const glm::mat4 m = transform().localToWorldMatrix();
    glm::vec2 smin(0.f), smax(0.f);
    for (int i = 0; i < 4; ++i) {
        glm::vec2 s;
        if (!view.ToScreen(glm::vec3(m * glm::vec4(local[i], 1.f)), s)) return std::nullopt;
        smin = i == 0 ? s : glm::min(smin, s);
        smax = i == 0 ? s : glm::max(smax, s);
    }
    // Whole pixels, so the inside and outside pieces tile the screen without seams.
    float x0 = std::round(smin.x), y0 = std::round(smin.y), x1 = std::round(smax.x), y1 = std::round(smax.y);
    // Width comes from the rounded edges: 10.4 to 20.6 gives x 10, width 11.
    return ClipRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
