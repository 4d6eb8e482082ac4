#pragma once
// The app-wide sound service: one source for menu and stage music, and two pools of sources
// for short effects and voice lines. Clips are loaded by name from the built-in resources;
// the three volumes and the music loop flag live in the key-value store. Changing the music
// fades the old one out and the new one in, in unscaled time so a paused game still fades.
//
// The song of a battle does not play here but on the song clock's music player.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "game/state/scene/SingletonComponent.h"

namespace bb {

// Selects the resource folder of a clip.
enum class AudioClipKind : int {
    Background = 0,
    Voice = 1,
    SFX = 2,
};

struct AudioPrefKeys {
    static constexpr const char* BACKGROUND_FOLDER = "Audio/";
    static constexpr const char* SFX_FOLDER = "Audio/";
    static constexpr const char* VOICE_FOLDER = "Audio/";
    static constexpr const char* MUSIC_VOLUME_KEY = "MUSIC_VOLUME_KEY";
    static constexpr const char* SFX_VOLUME_KEY = "SFX_VOLUME_KEY";
    static constexpr const char* VOICES_VOLUME_KEY = "VOICES_VOLUME_KEY";
    static constexpr const char* BGM_ISLOOP_KEY = "BGM_ISLOOP_KEY";
    static constexpr const char* ALL_SOUND_KEY = "ALL_SOUND_KEY";
    // The volumes from before a mute, for the un-mute; present only while muted.
    static constexpr const char* MUSIC_VOLUME_BEFORE_MUTE_KEY = "MUSIC_VOLUME_BEFORE_MUTE_KEY";
    static constexpr const char* SFX_VOLUME_BEFORE_MUTE_KEY = "SFX_VOLUME_BEFORE_MUTE_KEY";
    static constexpr const char* VOICES_VOLUME_BEFORE_MUTE_KEY = "VOICES_VOLUME_BEFORE_MUTE_KEY";
};

class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    virtual void StopBGM() = 0;
    virtual void PauseBGM() = 0;
    virtual void Mute(bool mute) = 0;
    virtual void MusicOn(bool on) = 0;
    virtual void EffectOn(bool on) = 0;
    virtual void PlaySFX(const std::string& name, const std::string& folder, float volume) = 0;
    virtual void PlayBGMusic(const std::string& name) = 0;
    virtual void SetBGMLoop(bool isLoop) = 0;
    virtual void SetAudioSourceSFXMax(int max) = 0;
    virtual void SetAudioSourceVoiceMax(int max) = 0;
    virtual void PlayVoiceClip(const std::string& name) = 0;
    virtual void ChangeMasterVolume(float volume) = 0;
    virtual void ChangeBGMusicVolume(float volume) = 0;
    virtual void ChangeSFXVolume(float volume) = 0;
    virtual void ChangeVoiceVolume(float volume) = 0;
    virtual bool IsMute() const = 0;
    virtual eng::AudioSource* GetAudioSourceVoice() = 0;
    virtual eng::AudioSource* GetAudioSourceSFX() = 0;
};

class AudioManager2 : public SingletonComponent<AudioManager2>, public IAudioManager {
public:
    static constexpr float DEFAULT_VOLUME_VALUE = 0.5f;
    static constexpr float DEFAULT_MUSIC_VALUE = 0.3f;
    // Length of each half of a music change: fade out, then fade in.
    static constexpr double kFadeSeconds = 0.3;
    // The mixer group of the music source (its level is the "MusicVolume" parameter).
    static constexpr const char* kMusicGroup = "Music";

    // Clips by content path: "Audio/confirmMenu" is "Audio/confirmMenu.wav" or ".mp3" under
    // the content root. The service registers it when it wakes; the app may do so earlier.
    static void RegisterClipLoader();

    eng::Ref<eng::AudioSource> bgmSource;
    std::vector<eng::Ref<eng::AudioSource>> audioSourcesSFX;
    std::vector<eng::Ref<eng::AudioSource>> audioSourcesVoices;
    float bgmVolumeFactor = 1.f;
    eng::RoutineHandle loopRoutine;
    int maxSfxSources = 6;
    int maxVoiceSources = 6;

    // Every sound-effect source the pool may use made now (while a scene loads), so sounds that
    // overlap in play (a click over a dialogue's voice) take one ready.
    void FillSfxSources();

    // --- stored settings: reads go to the store each time, writes at once
    static float musicVolume();
    static void setMusicVolume(float volume);
    static float sfxVolume();
    static void setSfxVolume(float volume);
    static float voiceVolume();
    static void setVoiceVolume(float volume);
    static bool bgmISLOOP();
    static void setBgmISLOOP(bool isLoop);
    static float AllSoundValue();
    static void SetAllSoundValue(float value);

    // --- IAudioManager
    void StopBGM() override;
    void PauseBGM() override;
    void Mute(bool mute) override;
    void MusicOn(bool on) override;
    void EffectOn(bool on) override;
    // volume above 0: that volume for this effect's source; else the stored effect volume.
    void PlaySFX(const std::string& name, const std::string& folder = "", float volume = -1.f) override;
    void PlayBGMusic(const std::string& name) override;
    void SetBGMLoop(bool isLoop) override;
    void SetAudioSourceSFXMax(int max) override { maxSfxSources = max; }
    void SetAudioSourceVoiceMax(int max) override { maxVoiceSources = max; }
    void PlayVoiceClip(const std::string& name) override;
    void ChangeMasterVolume(float volume) override;
    void ChangeBGMusicVolume(float volume) override;
    void ChangeSFXVolume(float volume) override;
    void ChangeVoiceVolume(float volume) override;
    bool IsMute() const override;
    eng::AudioSource* GetAudioSourceVoice() override;
    eng::AudioSource* GetAudioSourceSFX() override;

    // --- further operations
    // Nothing when this clip already plays. A null clip stops the music (after fading it out).
    void PlayBGMusic(std::shared_ptr<eng::AudioClip> clip, bool fade);
    void PlaySFX(std::shared_ptr<eng::AudioClip> clip, const std::string& folder);
    // Plays start..end (seconds) of the music, again and again when isLoop, else once and then
    // stops it.
    void SetBGMLoop(bool isLoop, float loopStart, float loopEnd);
    std::shared_ptr<eng::AudioClip> GetBgmClip() const;

    // The clip at folder + name, where an empty folder is the kind's; null when missing.
    static std::shared_ptr<eng::AudioClip> GetClip(AudioClipKind kind, const std::string& name,
                                                   const std::string& folder = "");

protected:
    void Awake() override;

private:
    eng::AudioSource* TakeSource(std::vector<eng::Ref<eng::AudioSource>>& pool, int max, float volume);
    bool IsSounding(const eng::AudioSource& source) const;
    void PlayOn(eng::AudioSource& source, const std::shared_ptr<eng::AudioClip>& clip);
    void StopFade();
    float FullMusicVolume() const { return musicVolume() * bgmVolumeFactor; }
    void ApplyMusicVolume(float volume);
    void ApplySfxVolume(float volume);
    void ApplyVoiceVolume(float volume);
    eng::Routine FadeTo(std::shared_ptr<eng::AudioClip> clip);
    eng::Routine LoopRange(bool isLoop, float loopStart, float loopEnd);

    eng::RoutineHandle fadeRoutine_;
    // Until when a pooled source sounds a one-shot, in unscaled seconds, by instance id.
    std::unordered_map<std::uint64_t, double> busyUntil_;
};

}  // namespace bb
