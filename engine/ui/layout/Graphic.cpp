/*
 * Draws and hit-tests one interface element from its cached layout. Both paths read passLayout(),
 * so they see layouts as checked in the current pass, and a value changed after that check shows
 * only once BeginPass() runs again. Draw settles the final colour and drops what cannot be seen
 * before Populate appends any commands; clip and label are put on those commands afterwards.
 */
#include "engine/ui/layout/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/GameObject.h"
#include "engine/ui/layout/RectMask2D.h"

namespace eng {

RectTransform& Graphic::rectTransform() const {
    if (!rect_) rect_ = RectTransform::Of(gameObject());
    return *rect_;
}

bool Graphic::IsRaycastHit(glm::vec2 screenPoint) const {
    const RectTransform::Layout& l = rectTransform().passLayout();
    // A rect scaled to nothing on either axis has no inverse matrix, so it is reported as not hit.
    if (std::abs(glm::determinant(l.toScreen)) < 1e-12f) return false;
    const glm::vec2 p = RectTransform::Apply(glm::inverse(l.toScreen), screenPoint);
    // A negative size puts max() below min(): x 5 with width -10 gives lo -5 and hi 5.
    const glm::vec2 lo = glm::min(l.rect.min(), l.rect.max()), hi = glm::max(l.rect.min(), l.rect.max());
    return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
}

void Graphic::Draw(DrawList& out, float alpha, const std::optional<ClipRect>& clip) {
    Color c = color_ * tint_;
    c.a *= alpha;
    if (c.a <= 0.f) return;
    const RectTransform::Layout& l = rectTransform().passLayout();
    if (clip) {
        // Nothing to draw outside the mask: lists scroll most of their rows out of it.
        const Rect b = RectTransform::ScreenBoundsOf(l);
        if (b.x + b.width < clip->x || b.y + b.height < clip->y || b.x > clip->x + clip->width ||
            b.y > clip->y + clip->height)
            return;
    }
    // The list may already hold other graphics' commands; only those from this index on get this
    // clip and label, however many Populate adds.
    const size_t first = out.commands().size();
    Populate(out, l, c);
    auto& cmds = out.commands();
    for (size_t i = first; i < cmds.size(); ++i) {
        cmds[i].clip = clip;
        cmds[i].label = gameObject()->name();
    }
}

DrawCommand& Graphic::AddRectQuad(DrawList& out, const RectTransform::Layout& layout, const Rect& local,
                                  std::shared_ptr<const Texture> texture, glm::vec2 uvMin, glm::vec2 uvMax,
                                  const Color& color) {
    glm::vec2 corners[4] = {RectTransform::Apply(layout.toScreen, local.min()),
                            RectTransform::Apply(layout.toScreen, {local.x + local.width, local.y}),
                            RectTransform::Apply(layout.toScreen, local.max()),
                            RectTransform::Apply(layout.toScreen, {local.x, local.y + local.height})};
    return out.AddQuad(std::move(texture), corners, uvMin, uvMax, color);
}

}  // namespace eng
