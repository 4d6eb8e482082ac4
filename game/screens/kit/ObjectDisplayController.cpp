#include "game/screens/kit/ObjectDisplayController.h"

namespace bb {

void ObjectDisplayController::Show() { Set(true); }

void ObjectDisplayController::Hide() { Set(false); }

void ObjectDisplayController::Set(bool shown) {
    gameObject()->SetActive(shown);
    // Gone objects are skipped: a list may outlive what it names.
    for (auto& object : listObjectsEnable)
        if (object) object->SetActive(shown);
    for (auto& object : listObjectsDisable)
        if (object) object->SetActive(!shown);
}

}  // namespace bb
