/*
 * Hands each clip to the sound service's effect pool; an empty list never asks for the service.
 */
#include "game/music/sound/PlaySoundOnEnable.h"

#include "game/music/sound/AudioManager2.h"

namespace bb {

void PlaySoundOnEnable::OnEnable() {
    if (listAudioClip.empty()) return;
    AudioManager2* sound = AudioManager2::Instance();
    if (!sound) return;
    for (const auto& clip : listAudioClip) sound->PlaySFX(clip, "");
}

}  // namespace bb
