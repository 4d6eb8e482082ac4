/*
 * Starts the particles before looking at the sound name, so an object with no sound named still
 * gets its burst.
 */
#include "game/battle/props/PlayOnEnable.h"

#include "engine/render/sprites/ParticleEmitter.h"
#include "game/music/sound/AudioManager2.h"

namespace bb {

void PlayOnEnable::OnEnable() {
    if (auto* particles = GetComponent<eng::ParticleEmitter>()) particles->Play();
    if (soundFx.empty()) return;
    if (AudioManager2* sound = AudioManager2::Instance()) sound->PlaySFX(soundFx);
}

}  // namespace bb
