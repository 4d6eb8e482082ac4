#include "game/music/sound/SoundManager.h"

#include "engine/storage/Prefs.h"

namespace bb {

void SoundManager::Awake() {
    Singleton<SoundManager>::Awake();
    SFX = gameObject()->AddComponent<eng::AudioSource>();
    if (!mainMixer) mainMixer = &eng::AudioMixer::Of(world());
}

void SoundManager::Start() { Sounds(eng::Prefs::GetInt(SOUND_KEY, 1) == 1); }

void SoundManager::Sounds(bool on) {
    if (!mainMixer) return;
    // The switch is 0 dB when on and the -80 dB floor when off. Our mixer takes linear gains:
    // 0 dB is a gain of 1, and -80 dB, meant as silence, is 0.
    mainMixer->SetFloat(MUSIC_VOLUME_PARAMETER, on ? 1.f : 0.f);
}

void SoundManager::BitSound() {
    const std::shared_ptr<eng::AudioClip>& clip = bitCounter != 0 ? blop : blip;
    if (clip && SFX) SFX->PlayOneShot(clip);
    bitCounter = bitCounter >= 3 ? 0 : bitCounter + 1;
}

}  // namespace bb
