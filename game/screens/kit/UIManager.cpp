/*
 * Fires the menu's close trigger and reactivates the game interface without waiting for the
 * animation.
 */
#include "game/screens/kit/UIManager.h"

#include "engine/render/animation/Animator.h"

namespace bb {

void UIManager::CloseMenu() {
    if (menuAnim) menuAnim->SetTrigger("Close");
    if (gameUI) gameUI->SetActive(true);
}

void UIManager::ShowHUD(bool) {}

}  // namespace bb
