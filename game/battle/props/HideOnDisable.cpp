#include "game/battle/props/HideOnDisable.h"

namespace bb {

void HideOnDisable::OnDisable() {
    eng::GameObject* object = gameObject();
    // Also called when the object itself is hidden or goes: nothing more to do then.
    if (object->IsDestroyed() || !object->activeSelf()) return;
    object->SetActive(false);
}

}  // namespace bb
