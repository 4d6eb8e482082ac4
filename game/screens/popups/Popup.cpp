/*
 * Shows and hides a panel by moving its rect onto a marker; hiding leaves the object active. Key
 * handling follows along: showing enables a KeyFocus on the same object and hiding disables it.
 * Showing, hiding and moving each call init first, because rect is not set before it.
 */
#include "game/screens/popups/Popup.h"

#include "engine/ui/input/KeyFocus.h"
#include "engine/ui/layout/RectTransform.h"

namespace bb {

void Popup::Start() {
    init();
    if (!popup) popup = gameObject();
}

void Popup::init() {
    // Once: a screen may show the popup before its first frame, and Start must not undo that.
    if (initialised_) return;
    initialised_ = true;
    rect = eng::RectTransform::Of(gameObject());
    isShown = false;
}

void Popup::showPopup() {
    init();
    if (!popup) popup = gameObject();
    // A panel still inactive wakes here; without a marker it stays where it is.
    if (!popup->activeSelf()) popup->SetActive(true);
    if (showPos) rect->setAnchoredPosition(showPos->anchoredPosition());
    isShown = true;
    if (auto* keys = GetComponent<eng::KeyFocus>()) keys->setEnabled(true);
}

void Popup::hidePopup() {
    init();
    if (hidePos) rect->setAnchoredPosition(hidePos->anchoredPosition());
    isShown = false;
    if (auto* keys = GetComponent<eng::KeyFocus>()) keys->setEnabled(false);
}

eng::Routine Popup::ReShow() {
    hidePopup();
    co_await eng::WaitSeconds{kReShowPause};
    showPopup();
}

void Popup::MoveGuiElement(float x, float y) {
    init();
    rect->setAnchoredPosition({x, y});
}

}  // namespace bb
