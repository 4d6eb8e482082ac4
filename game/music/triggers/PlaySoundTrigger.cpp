/*
 * Passes each clip that is set to the audio manager, if there is one.
 */
#include "game/music/triggers/PlaySoundTrigger.h"

#include "game/music/sound/AudioManager2.h"

namespace bb {

void PlaySoundTrigger::Trigger() {
    AudioManager2* sound = AudioManager2::Instance();
    if (!sound) return;
    for (const auto& clip : listAudioClip)
        if (clip) sound->PlaySFX(clip, "");
}

}  // namespace bb
