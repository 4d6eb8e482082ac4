#pragma once
// A scroll view: the content rect moves inside the viewport rect by dragging (with inertia),
// by the mouse wheel, or by setting the normalized position. Elastic movement lets the content
// be pulled past its ends and springs it back; clamped movement stops it at the ends.
// The content is expected to be a child of the viewport.
#include "engine/core/base/Event.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/layout/RectTransform.h"

namespace eng {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the scroll rect's own rect when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds the spring back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 30.f;   // canvas units per wheel step

    glm::vec2 velocity() const { return velocity_; }
    void setVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0.f); }

    // 0..1 per axis: 0 shows the left / bottom end of the content, 1 the right / top end.
    glm::vec2 normalizedPosition();
    void setNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

    // The normalized position, whenever the content moved or the sizes changed (once a frame
    // at most, after LateUpdate).
    Event<glm::vec2> onValueChanged;

    bool dragging() const { return dragging_; }

    // Content and viewport bounds in the viewport's space.
    Rect contentBounds();
    Rect viewBounds();

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* viewRect() const;
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalized(int axis, float value);
    bool ViewPoint(glm::vec2 screenPoint, glm::vec2& local) const;

    glm::vec2 velocity_{0.f};
    bool dragging_ = false;
    bool scrolling_ = false;
    glm::vec2 pointerStart_{0.f};
    glm::vec2 contentStart_{0.f};

    Rect viewBounds_;
    Rect contentBounds_;
    glm::vec2 prevPosition_{0.f};
    Rect prevViewBounds_;
    Rect prevContentBounds_;
    bool hasPrev_ = false;
};

}  // namespace eng
