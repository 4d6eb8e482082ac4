/*
 * Sounds take two paths here. An effect or voice line gets a source from its pool and plays as a
 * one-shot, with busyUntil_ recording when that source is free again. Music goes through bgmSource
 * alone, whose clip and volume are set at once or over several frames by FadeTo, while LoopRange
 * can hold it to a part of the clip. A new music change, a stop and a pause each end a running
 * fade first, so two fades never overlap. The Apply methods write a volume to the store and to the
 * live sources together.
 */
#include "game/music/sound/AudioManager2.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/scene/Resources.h"
#include "engine/storage/Prefs.h"

namespace bb {

void AudioManager2::RegisterClipLoader() {
    // A path without a file gives null, which the play methods turn into a logged warning instead
    // of a sound.
    eng::Resources::RegisterLoader<eng::AudioClip>([](const std::string& path) -> std::shared_ptr<eng::AudioClip> {
        const auto file = eng::Resources::FindFile(path, {".wav", ".mp3"});
        if (!file) return nullptr;
        return eng::AudioClip::LoadFile(*file);
    });
}

void AudioManager2::Awake() {
    // A duplicate leaves here, before it can add a source or touch the stored volumes.
    if (!KeepSingleInstance()) return;
    RegisterClipLoader();
    bgmSource = GetComponent<eng::AudioSource>();
    if (!bgmSource) bgmSource = gameObject()->AddComponent<eng::AudioSource>();
    bgmSource->setOutputGroup(kMusicGroup);
    // Not the Change ones: a mute from the last run keeps its volumes to come back to.
    ApplyMusicVolume(musicVolume());
    ApplySfxVolume(sfxVolume());
    ApplyVoiceVolume(voiceVolume());
}

// ---------------------------------------------------------------- stored settings

float AudioManager2::musicVolume() { return eng::Prefs::GetFloat(AudioPrefKeys::MUSIC_VOLUME_KEY, DEFAULT_MUSIC_VALUE); }
void AudioManager2::setMusicVolume(float volume) { eng::Prefs::SetFloat(AudioPrefKeys::MUSIC_VOLUME_KEY, volume); }
float AudioManager2::sfxVolume() { return eng::Prefs::GetFloat(AudioPrefKeys::SFX_VOLUME_KEY, DEFAULT_VOLUME_VALUE); }
void AudioManager2::setSfxVolume(float volume) { eng::Prefs::SetFloat(AudioPrefKeys::SFX_VOLUME_KEY, volume); }
float AudioManager2::voiceVolume() {
    return eng::Prefs::GetFloat(AudioPrefKeys::VOICES_VOLUME_KEY, DEFAULT_VOLUME_VALUE);
}
void AudioManager2::setVoiceVolume(float volume) { eng::Prefs::SetFloat(AudioPrefKeys::VOICES_VOLUME_KEY, volume); }
// The store holds the flag as a float, 1 for on and 0 for off; a missing key counts as on.
bool AudioManager2::bgmISLOOP() { return eng::Prefs::GetFloat(AudioPrefKeys::BGM_ISLOOP_KEY, 1.f) == 1.f; }
void AudioManager2::setBgmISLOOP(bool isLoop) { eng::Prefs::SetFloat(AudioPrefKeys::BGM_ISLOOP_KEY, isLoop ? 1.f : 0.f); }
float AudioManager2::AllSoundValue() { return eng::Prefs::GetFloat(AudioPrefKeys::ALL_SOUND_KEY, 1.f); }
void AudioManager2::SetAllSoundValue(float value) { eng::Prefs::SetFloat(AudioPrefKeys::ALL_SOUND_KEY, value); }

// ---------------------------------------------------------------- clips

std::shared_ptr<eng::AudioClip> AudioManager2::GetClip(AudioClipKind kind, const std::string& name,
                                                       const std::string& folder) {
    if (name.empty()) return nullptr;
    std::string base = folder;
    if (base.empty()) {
        switch (kind) {
            case AudioClipKind::Background: base = AudioPrefKeys::BACKGROUND_FOLDER; break;
            case AudioClipKind::Voice: base = AudioPrefKeys::VOICE_FOLDER; break;
            case AudioClipKind::SFX: base = AudioPrefKeys::SFX_FOLDER; break;
        }
    }
    // Folder and name are joined as they are, so a folder passed in needs its closing slash:
    // "Audio/" and "se_bt" give "Audio/se_bt".
    return eng::Resources::Load<eng::AudioClip>(base + name);
}

std::shared_ptr<eng::AudioClip> AudioManager2::GetBgmClip() const { return bgmSource ? bgmSource->clip() : nullptr; }

// ---------------------------------------------------------------- effect and voice pools

bool AudioManager2::IsSounding(const eng::AudioSource& source) const {
    // A one-shot does not count as the source playing, so the pool keeps its own account.
    if (source.isPlaying()) return true;
    // A source without an entry has played no one-shot through PlayOn and counts as free.
    auto it = busyUntil_.find(source.instanceId());
    return it != busyUntil_.end() && world().time().unscaledTime < it->second;
}

// Gives a free source of the pool, else a new one while there are fewer than max, else the first
// one, cut short. The volume goes only to a new source; a reused one still has that of its last
// sound, which is why the play methods set it again after this call.
eng::AudioSource* AudioManager2::TakeSource(std::vector<eng::Ref<eng::AudioSource>>& pool, int max, float volume) {
    // Sources destroyed meanwhile go first: the loop below dereferences each entry, and dead ones
    // would count towards max.
    std::erase_if(pool, [](const eng::Ref<eng::AudioSource>& s) { return !s; });
    for (const eng::Ref<eng::AudioSource>& source : pool)
        if (!IsSounding(*source)) return source.get();
    if (!pool.empty() && static_cast<int>(pool.size()) >= max) {
        // A full pool cuts the oldest sound.
        eng::AudioSource* first = pool.front().get();
        first->Stop();
        // Its entry stays (a new one would be made for the next play).
        if (auto it = busyUntil_.find(first->instanceId()); it != busyUntil_.end()) it->second = 0.0;
        return first;
    }
    auto* added = gameObject()->AddComponent<eng::AudioSource>();
    added->setVolume(volume);
    pool.emplace_back(added);
    return added;
}

// Tops the pool up to its maximum: with 2 live sources and a maximum of 6 it adds 4, and a second
// call adds none.
void AudioManager2::FillSfxSources() {
    std::erase_if(audioSourcesSFX, [](const eng::Ref<eng::AudioSource>& s) { return !s; });
    audioSourcesSFX.reserve(static_cast<std::size_t>(std::max(0, maxSfxSources)));
    while (static_cast<int>(audioSourcesSFX.size()) < maxSfxSources) {
        auto* added = gameObject()->AddComponent<eng::AudioSource>();
        added->setVolume(sfxVolume());
        audioSourcesSFX.emplace_back(added);
    }
    // An entry that exists keeps its time, so a source still sounding is not marked free.
    for (const eng::Ref<eng::AudioSource>& source : audioSourcesSFX) busyUntil_.try_emplace(source->instanceId(), 0.0);
}

eng::AudioSource* AudioManager2::GetAudioSourceSFX() { return TakeSource(audioSourcesSFX, maxSfxSources, sfxVolume()); }

eng::AudioSource* AudioManager2::GetAudioSourceVoice() {
    return TakeSource(audioSourcesVoices, maxVoiceSources, voiceVolume());
}

// Plays the clip and books the source until its end, in unscaled time to match IsSounding. A clip
// of 2 s at pitch 0.5 books 4 s.
void AudioManager2::PlayOn(eng::AudioSource& source, const std::shared_ptr<eng::AudioClip>& clip) {
    source.PlayOneShot(clip);
    // The floor keeps a pitch of zero or below from giving an infinite or negative duration.
    const double pitch = std::max(static_cast<double>(source.pitch()), 1e-3);
    double& until = busyUntil_[source.instanceId()];
    // The later end wins, so a short clip started over a longer one does not free the source
    // early.
    until = std::max(until, world().time().unscaledTime + clip->length() / pitch);
}

void AudioManager2::PlaySFX(const std::string& name, const std::string& folder, float volume) {
    std::shared_ptr<eng::AudioClip> clip = GetClip(AudioClipKind::SFX, name, folder);
    if (!clip) {
        eng::Log::Warning("Not found");
        return;
    }
    eng::AudioSource* source = GetAudioSourceSFX();
    source->setVolume(volume > 0 ? volume : sfxVolume());
    PlayOn(*source, clip);
}

void AudioManager2::PlaySFX(std::shared_ptr<eng::AudioClip> clip, const std::string& /*folder*/) {
    if (!clip) {
        eng::Log::Warning("Not found");
        return;
    }
    eng::AudioSource* source = GetAudioSourceSFX();
    source->setVolume(sfxVolume());
    PlayOn(*source, clip);
}

void AudioManager2::PlayVoiceClip(const std::string& name) {
    std::shared_ptr<eng::AudioClip> clip = GetClip(AudioClipKind::Voice, name);
    if (!clip) {
        eng::Log::Warning("Not found");
        return;
    }
    eng::AudioSource* source = GetAudioSourceVoice();
    source->setVolume(voiceVolume());
    PlayOn(*source, clip);
}

// ---------------------------------------------------------------- music

void AudioManager2::StopFade() {
    if (fadeRoutine_.running()) StopRoutine(fadeRoutine_);
}

void AudioManager2::PlayBGMusic(const std::string& name) {
    std::shared_ptr<eng::AudioClip> clip = GetClip(AudioClipKind::Background, name);
    if (!clip) {
        eng::Log::Warning("Not found BGMusic: " + name);
        return;
    }
    PlayBGMusic(std::move(clip), true);
}

void AudioManager2::PlayBGMusic(std::shared_ptr<eng::AudioClip> clip, bool fade) {
    if (!bgmSource) return;
    // Asking again for the music that is playing neither restarts it nor cuts its fade-in short.
    if (clip && bgmSource->clip() == clip && bgmSource->isPlaying()) return;
    StopFade();
    if (!fade) {
        bgmSource->setClip(clip);
        if (!clip) return;
        bgmSource->Play();
        bgmSource->setVolume(FullMusicVolume());
        bgmSource->setLoop(bgmISLOOP());
        return;
    }
    // The routine owns its clip pointer, so the clip lives through the fade-out even if the caller
    // drops it.
    fadeRoutine_ = StartRoutine(FadeTo(std::move(clip)));
}

// Both halves ramp linearly between silence and the full music volume, which is read again on
// every frame so a volume change during a fade is followed.
eng::Routine AudioManager2::FadeTo(std::shared_ptr<eng::AudioClip> clip) {
    if (bgmSource->clip()) {
        // From where the volume is now: a fade that cuts into another does not jump up first.
        const float full = FullMusicVolume();
        // The time left is in proportion to the volume left: at half the full volume the fade-out
        // takes 0.15 s instead of 0.3 s. A full volume of 0 skips it, which also avoids the
        // division by zero.
        double d = full > 0 ? kFadeSeconds * std::clamp(bgmSource->volume() / full, 0.f, 1.f) : 0.0;
        while (d > 0) {
            bgmSource->setVolume(static_cast<float>(d / kFadeSeconds) * FullMusicVolume());
            co_await eng::WaitFrame{};
            // The source may be destroyed while the routine waits, so it is checked after each
            // frame before it is used.
            if (!bgmSource) co_return;
            d -= eng::Time::unscaledDeltaTime();
        }
    }
    bgmSource->setClip(clip);
    if (!clip) {
        bgmSource->Stop();
        co_return;
    }
    if (!bgmSource->isPlaying()) bgmSource->Play();
    double d = 0;
    while (d < kFadeSeconds) {
        bgmSource->setVolume(static_cast<float>(d / kFadeSeconds) * FullMusicVolume());
        co_await eng::WaitFrame{};
        if (!bgmSource) co_return;
        d += eng::Time::unscaledDeltaTime();
    }
    // The loop ends before it sets the last step, so the exact full volume is set here.
    bgmSource->setVolume(FullMusicVolume());
    bgmSource->setLoop(bgmISLOOP());
}

void AudioManager2::StopBGM() {
    // A fade still running would start its clip again after the stop.
    StopFade();
    if (loopRoutine.running()) StopRoutine(loopRoutine);
    if (bgmSource) bgmSource->Stop();
}

void AudioManager2::PauseBGM() {
    StopFade();
    if (bgmSource) bgmSource->Pause();
}

void AudioManager2::SetBGMLoop(bool isLoop) {
    // Stored as well as applied, since PlayBGMusic and FadeTo read the flag from the store when
    // they start a clip.
    setBgmISLOOP(isLoop);
    if (bgmSource) bgmSource->setLoop(isLoop);
}

void AudioManager2::SetBGMLoop(bool isLoop, float loopStart, float loopEnd) {
    if (loopStart >= loopEnd) {
        eng::Log::Error("Loop end time must be bigger than loop start time");
        return;
    }
    // NaN passes the comparison above, as does an infinite end, so both are caught here.
    if (loopStart < 0 || loopEnd < 0 || !std::isfinite(loopStart) || !std::isfinite(loopEnd)) {
        eng::Log::Error("Loop time must be bigger than 0");
        return;
    }
    if (bgmSource && bgmSource->isPlaying() && bgmSource->clip()) {
        const double length = bgmSource->clip()->length();
        if (loopStart > length || loopEnd > length) eng::Log::Warning("Loop time must be bigger than audio clip length");
    }
    // One range at a time: two routines would both keep moving the play position.
    if (loopRoutine.running()) StopRoutine(loopRoutine);
    loopRoutine = StartRoutine(LoopRange(isLoop, loopStart, loopEnd));
}

eng::Routine AudioManager2::LoopRange(bool isLoop, float loopStart, float loopEnd) {
    // Holding the pointer keeps the clip alive, so a later clip cannot get the same address and
    // pass for this one. Without playing music the loop below does not run at all.
    const std::shared_ptr<eng::AudioClip> music = bgmSource ? bgmSource->clip() : nullptr;
    while (bgmSource && bgmSource->isPlaying() && bgmSource->clip() == music) {
        SetBGMLoop(isLoop);
        bgmSource->setTime(loopStart);
        // Each pass waits for the length of the range in real time: 10 to 25.5 waits 15.5 s, then
        // the loop jumps back to 10.
        eng::WaitRealtime range{static_cast<double>(loopEnd) - static_cast<double>(loopStart)};
        co_await range;
        // Other music has taken over meanwhile: the range was the old music's.
        if (!bgmSource || bgmSource->clip() != music) co_return;
        if (!isLoop) {
            bgmSource->Stop();
            bgmSource->setClip(nullptr);
            co_return;
        }
    }
}

// ---------------------------------------------------------------- volumes

void AudioManager2::ApplyMusicVolume(float volume) {
    setMusicVolume(volume);
    // The store keeps the volume without the factor: 0.3 with a factor of 0.5 is stored as 0.3 and
    // played at 0.15.
    if (bgmSource) bgmSource->setVolume(volume * bgmVolumeFactor);
}

void AudioManager2::ApplySfxVolume(float volume) {
    setSfxVolume(volume);
    // Sources already sounding change at once, including one that PlaySFX gave a volume of its
    // own.
    for (const eng::Ref<eng::AudioSource>& source : audioSourcesSFX)
        if (source) source->setVolume(volume);
}

void AudioManager2::ApplyVoiceVolume(float volume) {
    setVoiceVolume(volume);
    for (const eng::Ref<eng::AudioSource>& source : audioSourcesVoices)
        if (source) source->setVolume(volume);
}

// The volumes from before a mute are stored, so a restart while muted can still un-mute; a
// volume changed while muted forgets its own.
void AudioManager2::ChangeBGMusicVolume(float volume) {
    eng::Prefs::DeleteKey(AudioPrefKeys::MUSIC_VOLUME_BEFORE_MUTE_KEY);
    ApplyMusicVolume(volume);
}

void AudioManager2::ChangeSFXVolume(float volume) {
    eng::Prefs::DeleteKey(AudioPrefKeys::SFX_VOLUME_BEFORE_MUTE_KEY);
    ApplySfxVolume(volume);
}

void AudioManager2::ChangeVoiceVolume(float volume) {
    eng::Prefs::DeleteKey(AudioPrefKeys::VOICES_VOLUME_BEFORE_MUTE_KEY);
    ApplyVoiceVolume(volume);
}

void AudioManager2::ChangeMasterVolume(float volume) {
    ChangeBGMusicVolume(volume);
    ChangeSFXVolume(volume);
    ChangeVoiceVolume(volume);
}

// Switching on sets the default volume, not the one from before switching off.
void AudioManager2::MusicOn(bool on) { ChangeBGMusicVolume(on ? DEFAULT_MUSIC_VALUE : 0.f); }

void AudioManager2::EffectOn(bool on) { ChangeSFXVolume(on ? DEFAULT_VOLUME_VALUE : 0.f); }

void AudioManager2::Mute(bool mute) {
    using K = AudioPrefKeys;
    if (mute) {
        // A second mute must not take the zeros of the first for the volumes to come back to.
        auto keep = [](const char* key, float volume) {
            if (!eng::Prefs::HasKey(key)) eng::Prefs::SetFloat(key, volume);
        };
        keep(K::MUSIC_VOLUME_BEFORE_MUTE_KEY, musicVolume());
        keep(K::SFX_VOLUME_BEFORE_MUTE_KEY, sfxVolume());
        keep(K::VOICES_VOLUME_BEFORE_MUTE_KEY, voiceVolume());
        ApplyMusicVolume(0.f);
        ApplySfxVolume(0.f);
        ApplyVoiceVolume(0.f);
        return;
    }
    // Without an earlier mute the keys are missing and each volume falls back to its present
    // value, so un-muting twice changes nothing.
    ApplyMusicVolume(eng::Prefs::GetFloat(K::MUSIC_VOLUME_BEFORE_MUTE_KEY, musicVolume()));
    ApplySfxVolume(eng::Prefs::GetFloat(K::SFX_VOLUME_BEFORE_MUTE_KEY, sfxVolume()));
    ApplyVoiceVolume(eng::Prefs::GetFloat(K::VOICES_VOLUME_BEFORE_MUTE_KEY, voiceVolume()));
    // Deleted only after they are read; a key left behind would make the next mute keep an
    // outdated volume.
    eng::Prefs::DeleteKey(K::MUSIC_VOLUME_BEFORE_MUTE_KEY);
    eng::Prefs::DeleteKey(K::SFX_VOLUME_BEFORE_MUTE_KEY);
    eng::Prefs::DeleteKey(K::VOICES_VOLUME_BEFORE_MUTE_KEY);
}

// Judged by the volumes alone, so three volumes set to zero by hand count as muted too.
bool AudioManager2::IsMute() const { return musicVolume() == 0.f && sfxVolume() == 0.f && voiceVolume() == 0.f; }

}  // namespace bb
