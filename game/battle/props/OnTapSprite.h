#pragma once
// A stage sprite the player can press (a prop, a button drawn on the stage). A touch, or the
// pointer, that goes down inside the sprite's box presses it until that finger lifts. While a
// sprite in the lower half of the screen (world height 0 or below, the press band) is held,
// the battle takes no note touches, so pressing it is never a wrong tap. On an interface piece
// (no sprite renderer) the piece's rect is what is pressed.
#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace bb {

class OnTapSprite;

// Components of `messageObject` that derive from this hear of the presses.
class OnTapSpriteReceiver {
public:
    virtual ~OnTapSpriteReceiver() = default;
    virtual void OnTapSpriteDown(OnTapSprite* /*sprite*/) {}
    virtual void OnTapSpriteUp(OnTapSprite* /*sprite*/) {}
};

class OnTapSprite : public eng::Component {
public:
    eng::Event<> onTap;
    eng::Event<> onTapUp;
    // Asks the battle to stop (true) or resume (false) taking note touches.
    eng::Event<bool> onNoteTouchesBlocked;
    eng::Ref<eng::GameObject> messageObject;

    bool isPressed() const { return finger_ >= 0; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool IsUnder(glm::vec2 screenPoint) const;
    void Press();
    void Release();

    int finger_ = -1;  // the finger holding it, -1 when free
};

}  // namespace bb
