#pragma once
// The older sound component: a switch for the mixer's music level and a beat blip.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "game/state/scene/Singleton.h"

namespace bb {

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr const char* SOUND_KEY = "Sound";
    // The mixer parameter of the music group's level, a linear gain.
    static constexpr const char* MUSIC_VOLUME_PARAMETER = "MusicVolume";

    eng::Ref<eng::AudioSource> SFX;
    eng::AudioMixer* mainMixer = nullptr;  // the world's mixer unless set
    std::shared_ptr<eng::AudioClip> blip;
    std::shared_ptr<eng::AudioClip> blop;
    int bitCounter = 0;

    void Sounds(bool on);
    // blip on every fourth call, blop on the others.
    void BitSound();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace bb
