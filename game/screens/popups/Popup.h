#pragma once
// A panel that jumps between a hidden and a shown place, each given by a layout marker's
// anchored position. Only ReShow waits: 0.2 s hidden before it shows again.
#include "engine/core/Core.h"

namespace eng {
class RectTransform;
}

namespace bb {

class Popup : public eng::Component {
public:
    static constexpr double kReShowPause = 0.2;

    eng::Ref<eng::RectTransform> hidePos;
    eng::Ref<eng::RectTransform> showPos;
    // The panel object; the popup's own when not set.
    eng::Ref<eng::GameObject> popup;

    eng::Ref<eng::RectTransform> rect;
    bool isShown = false;

    void init();
    void showPopup();
    void hidePopup();
    // Hides, waits kReShowPause, shows.
    eng::Routine ReShow();
    void MoveGuiElement(float x, float y);
    bool isShow() const { return isShown; }

protected:
    void Start() override;

private:
    bool initialised_ = false;
};

}  // namespace bb
