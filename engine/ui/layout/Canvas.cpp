/*
 * Turns the object tree under a canvas into draws and answers which graphic lies under a point.
 * Both jobs are recursive walks from the canvas's object that read the same component kinds:
 * DrawNode goes front to back through children and components, HitNode goes backwards, so the
 * first hit is the last thing drawn. CollectScreenDraws and Raycast begin a layout pass before
 * walking, while RaycastInPass relies on its caller having done so. Enabling and disabling keep
 * the event system's list of canvases in step.
 */
#include "engine/ui/layout/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Screen.h"
#include "engine/core/tween/TweenManager.h"
#include "engine/input/Input.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/layout/Graphic.h"
#include "engine/ui/layout/RectMask2D.h"

namespace eng {

// Blends the two ratios as logarithms. With an 800x600 reference, a 1600x600 screen and a match of
// 0.5, the logs are 1 and 0, the blend is 0.5 and the scale is about 1.41.
float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    const glm::ivec2 screen = Screen::size();
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    // A screen side of zero gives minus infinity here, and the result may be 0 or NaN;
    // Canvas::scaleFactor turns both into 1.
    const float logWidth = std::log2(static_cast<float>(screen.x) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.y) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// ---------------------------------------------------------------- Canvas

void Canvas::Awake() { rectTransform().SetCanvasRoot(this); }

void Canvas::OnEnable() {
    // The systems the event system and its handlers reach for are made before it: a system made
    // while the world steps through its systems would pull the list from under that loop.
    world().GetSystem<Input>();
    world().GetSystem<TweenManager>();
    world().GetSystem<EventSystem>().RegisterCanvas(this);
}

void Canvas::OnDisable() { world().GetSystem<EventSystem>().UnregisterCanvas(this); }

RectTransform& Canvas::rectTransform() const {
    if (!rect_) rect_ = RectTransform::Of(gameObject());
    return *rect_;
}

// The result is finite and above zero whatever the scaler computes, and 1 when the scaler is
// missing or disabled.
float Canvas::scaleFactor() const {
    const auto* scaler = gameObject()->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.f;
    const float s = scaler->ComputeScaleFactor();
    return std::isfinite(s) && s > 0.f ? s : 1.f;
}

glm::vec2 Canvas::size() const { return rectTransform().rect().size(); }

void Canvas::CollectScreenDraws(DrawList& out) {
    if (!isActiveAndEnabled()) return;
    RectTransform::BeginPass();
    DrawNode(*gameObject(), 1.f, std::nullopt, out, true);
}

// Alpha and clip are passed by value, so a group or mask affects its own object and what is below
// it, not its siblings. Groups of 0.5 inside 0.5 draw at 0.25.
void Canvas::DrawNode(GameObject& go, float alpha, std::optional<ClipRect> clip, DrawList& out, bool root) const {
    if (go.IsDestroyed() || !go.activeSelf()) return;
    bool graphics = false;
    for (const auto& owned : go.components()) {
        Component* c = owned.get();
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (!root && c->HasKind(ComponentKindBit<Canvas>())) return;  // draws itself
        if (c->HasKind(ComponentKindBit<CanvasGroup>())) {
            alpha *= std::clamp(static_cast<CanvasGroup*>(c)->alpha, 0.f, 1.f);
        } else if (c->HasKind(ComponentKindBit<RectMask2D>())) {
            ClipRect r = static_cast<RectMask2D*>(c)->passClip();
            clip = clip ? IntersectClip(*clip, r) : r;
        }
        graphics = graphics || c->HasKind(ComponentKindBit<Graphic>());
    }
    // Nothing under a clear group or an empty mask shows.
    if (alpha <= 0.f || (clip && (clip->width <= 0.f || clip->height <= 0.f))) return;
    // Most objects of an interface only hold others: their components need no second look.
    if (graphics) {
        // Drawing waits for the first loop to finish, so a group or mask listed after a graphic on
        // the same object still applies to it.
        for (const auto& owned : go.components()) {
            if (owned->IsDestroyed() || !owned->enabled()) continue;
            if (owned->HasKind(ComponentKindBit<Graphic>())) static_cast<Graphic*>(owned.get())->Draw(out, alpha, clip);
        }
    }
    for (Transform* child : go.transform().children()) DrawNode(*child->gameObject(), alpha, clip, out, false);
}

Graphic* Canvas::Raycast(glm::vec2 screenPoint) const {
    RectTransform::BeginPass();
    return RaycastInPass(screenPoint);
}

Graphic* Canvas::RaycastInPass(glm::vec2 screenPoint) const {
    if (!isActiveAndEnabled()) return nullptr;
    return HitNode(*gameObject(), screenPoint, true);
}

// The first loop can rule out the whole subtree before any child is tried. Alpha is not read in
// this walk, so fading a group to 0 does not by itself let pointers through.
Graphic* Canvas::HitNode(GameObject& go, glm::vec2 p, bool root) const {
    if (go.IsDestroyed() || !go.activeSelf()) return nullptr;
    const auto& comps = go.components();
    for (const auto& owned : comps) {
        Component* c = owned.get();
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (!root && c->HasKind(ComponentKindBit<Canvas>())) return nullptr;
        if (c->HasKind(ComponentKindBit<CanvasGroup>())) {
            if (!static_cast<CanvasGroup*>(c)->blocksRaycasts) return nullptr;
        } else if (c->HasKind(ComponentKindBit<RectMask2D>())) {
            // A point outside the mask also misses children that extend past it, matching how they
            // are clipped when drawn.
            if (!ClipContains(static_cast<RectMask2D*>(c)->passClip(), p)) return nullptr;
        }
    }
    // Children are drawn over their parent, and later ones over earlier ones.
    const auto& children = go.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* g = HitNode(*(*it)->gameObject(), p, false)) return g;
    // The object's own graphics come after its children, last component first, the reverse of
    // DrawNode.
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        if ((*it)->IsDestroyed() || !(*it)->enabled()) continue;
        if (!(*it)->HasKind(ComponentKindBit<Graphic>())) continue;
        auto* g = static_cast<Graphic*>(it->get());
        if (g->raycastTarget && g->IsRaycastHit(p)) return g;
    }
    return nullptr;
}

}  // namespace eng
