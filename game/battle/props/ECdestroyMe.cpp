/*
 * Adds up frame time and destroys its own object at the limit, unless that is already destroyed.
 */
#include "game/battle/props/ECdestroyMe.h"

namespace bb {

void ECdestroyMe::Update() {
    if (gameObject()->IsDestroyed()) return;
    elapsed += eng::Time::deltaTime();
    if (elapsed >= deathtimer) eng::Object::Destroy(gameObject());
}

}  // namespace bb
