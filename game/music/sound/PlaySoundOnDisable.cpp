#include "game/music/sound/PlaySoundOnDisable.h"

#include "game/music/sound/AudioManager2.h"

namespace bb {

void PlaySoundOnDisable::OnDisable() {
    // The world takes every object down when the game quits; that is no moment to make the
    // sound service or to play anything.
    if (listAudioClip.empty() || world().isQuitting()) return;
    AudioManager2* sound = AudioManager2::Instance();
    if (!sound) return;
    for (const auto& clip : listAudioClip) sound->PlaySFX(clip, "");
}

}  // namespace bb
