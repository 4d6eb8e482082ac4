#include "game/battle/props/OnTapSprite.h"

#include "engine/input/Input.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/ui/layout/RectTransform.h"

namespace bb {

bool OnTapSprite::IsUnder(glm::vec2 screenPoint) const {
    const auto* renderer = GetComponent<eng::SpriteRenderer>();
    // An interface piece (a letter button of a panel) is pressed inside its rect.
    if (!renderer)
        if (const auto* rect = GetComponent<eng::RectTransform>()) {
            const eng::Rect box = rect->GetScreenBounds();
            return screenPoint.x >= box.x && screenPoint.x <= box.x + box.width && screenPoint.y >= box.y &&
                   screenPoint.y <= box.y + box.height;
        }
    const eng::Camera* camera = eng::Camera::main();
    if (!renderer || !renderer->sprite || !camera) return false;
    const eng::Bounds box = renderer->bounds();
    const float depth = box.center.z - camera->transform().position().z;
    const glm::vec3 p = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
    const glm::vec3 lo = box.min(), hi = box.max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

void OnTapSprite::Update() {
    for (const eng::Touch& touch : eng::Input::touches()) {
        if (finger_ < 0 && touch.phase == eng::TouchPhase::Began && IsUnder(touch.position)) {
            finger_ = touch.fingerId;
            Press();
        } else if (finger_ >= 0 && touch.fingerId == finger_ &&
                   (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled)) {
            finger_ = -1;
            Release();
        }
    }
}

// Hidden while held: the finger can no longer lift off it, so the notes are let go now.
void OnTapSprite::OnDisable() {
    if (finger_ < 0) return;
    finger_ = -1;
    onNoteTouchesBlocked.Invoke(false);
}

void OnTapSprite::Press() {
    eng::Log::Info("Sprite Clicked Down" + gameObject()->name());
    onTap.Invoke();
    if (messageObject)
        for (OnTapSpriteReceiver* receiver : messageObject->GetComponents<OnTapSpriteReceiver>()) receiver->OnTapSpriteDown(this);
    if (transform().position().y <= 0.f) onNoteTouchesBlocked.Invoke(true);
    // (A medium haptic impulse when vibration is on joins here once the game has haptics.)
}

void OnTapSprite::Release() {
    eng::Log::Info("Sprite Clicked Up" + gameObject()->name());
    onTapUp.Invoke();
    if (messageObject)
        for (OnTapSpriteReceiver* receiver : messageObject->GetComponents<OnTapSpriteReceiver>()) receiver->OnTapSpriteUp(this);
    onNoteTouchesBlocked.Invoke(false);
}

}  // namespace bb
