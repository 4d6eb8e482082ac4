#pragma once
// A canvas draws the interface under its object straight in screen pixels, after the cameras.
// Its rect is the whole screen in canvas units (screen pixels / scale factor, from a
// CanvasScaler on the same object). Graphics draw depth-first in hierarchy order, so later
// siblings and children are on top; inactive objects and everything under them are skipped.
// A canvas under another canvas is drawn and hit-tested on its own, by its own sorting order.
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/backend/DrawList.h"
#include "engine/render/backend/ScreenSpaceDrawer.h"
#include "engine/ui/layout/RectTransform.h"

namespace eng {

class Graphic;

// Picks the canvas's scale factor from the screen size.
class CanvasScaler : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize,    // `scaleFactor` as given
        ScaleWithScreenSize,  // the screen against `referenceResolution`
    };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;
    glm::vec2 referenceResolution{800.f, 600.f};
    // 0 follows the width, 1 the height; in between blends them (on a log scale, so a screen
    // twice as wide and half as tall keeps scale 1 at 0.5).
    float matchWidthOrHeight = 0.f;

    float ComputeScaleFactor() const;
};

// Fades and gates a subtree: alpha multiplies down the tree; `interactable` false turns the
// selectables below off; `blocksRaycasts` false lets pointers through to what is behind.
class CanvasGroup : public Component {
public:
    CanvasGroup() { MarkKind(ComponentKindBit<CanvasGroup>()); }

    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class Canvas : public ScreenSpaceDrawer {
public:
    Canvas() { MarkKind(ComponentKindBit<Canvas>()); }

    // Higher orders draw later (on top) and are hit-tested first.
    int sortingOrder = 0;

    int screenDrawOrder() const override { return sortingOrder; }
    void CollectScreenDraws(DrawList& out) override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's size in canvas units.
    glm::vec2 size() const;
    RectTransform& rectTransform() const;

    // The topmost raycast target under a screen point (a fresh layout pass), or null.
    Graphic* Raycast(glm::vec2 screenPoint) const;
    // The same inside a pass already begun with RectTransform::BeginPass().
    Graphic* RaycastInPass(glm::vec2 screenPoint) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawNode(GameObject& go, float alpha, std::optional<ClipRect> clip, DrawList& out, bool root) const;
    Graphic* HitNode(GameObject& go, glm::vec2 p, bool root) const;

    mutable Ref<RectTransform> rect_;
};

}  // namespace eng
