#include "game/music/playback/MusicPlayer.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoad.h"
#include "engine/core/scene/Resources.h"
#include "engine/storage/DataFolder.h"

namespace bb {
namespace {

constexpr float kMaxDecodeWaitSeconds = 1.f;

void PlayIfStopped(eng::AudioSource& source) {
    // Play on a playing source starts it over; a second Play must not throw the clock back.
    if (!source.isPlaying()) source.Play();
}

}  // namespace

StageMedia MusicPlayer::MediaOf(const MapData* stage) {
    if (!stage || !stageMediaOf) return {};
    return stageMediaOf(*stage);
}

void MusicPlayer::Awake() {
    eng::GameObject* inst = world().CreateGameObject("InstSource", gameObject());
    instSource = inst->AddComponent<eng::AudioSource>();
    eng::GameObject* voice = world().CreateGameObject("VoiceSource", gameObject());
    voiceSource = voice->AddComponent<eng::AudioSource>();
}

// ---------------------------------------------------------------- loading

std::optional<std::filesystem::path> MusicPlayer::FindSongAudioFile(const std::string& fileName) {
    const std::string path = "MusicData/" + fileName + ".mp3";
    if (auto inData = eng::DataFolder::Resolve(path)) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(*inData, ec)) return inData;
    }
    // A song imported from a wave file keeps its music as it came.
    if (auto wave = eng::DataFolder::Resolve("MusicData/" + fileName + ".wav")) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(*wave, ec)) return wave;
    }
    return eng::Resources::FindFile(path);
}

void MusicPlayer::StopLoading() {
    for (eng::RoutineHandle& load : loads_)
        if (load.running()) StopRoutine(load);
    loads_.clear();
}

void MusicPlayer::ReportLoadError() {
    // Two files can fail for one song; the song clock hears it once.
    if (loadErrorReported_) return;
    loadErrorReported_ = true;
    onLoadMusicError.Invoke();
}

void MusicPlayer::LoadSongAudio(const SongPtr& loadSong, const StageMedia& stage) {
    StopLoading();
    song = loadSong;
    isCompletionReported = false;
    isLoadedFromFiles = false;
    loadErrorReported_ = false;
    if (!song) {
        eng::Log::Error("MusicPlayer :: no song to load");
        ReportLoadError();
        return;
    }
    if (!instSource || !voiceSource) {
        eng::Log::Error("MusicPlayer :: the player's audio sources are gone");
        ReportLoadError();
        return;
    }

    if (stage.musicInst || stage.musicInstLoad) {
        instSource->setClip(stage.musicInst);
        // A stage read moments ago may still be decoding its tracks: the battle waits for them.
        if (!stage.musicInst)
            loads_.push_back(StartRoutine(TakeDecodedClip(instSource, stage.musicInstLoad, false,
                                                          [this] { OnAudioLoaded(); })));
        if (HasVocal()) {
            voiceSource->setClip(stage.musicVoice);
            // A stage without the voice track of a song with vocals: take the voices from the
            // song's file rather than never becoming ready.
            if (!stage.musicVoice && stage.musicVoiceLoad)
                loads_.push_back(StartRoutine(TakeDecodedClip(voiceSource, stage.musicVoiceLoad, false,
                                                              [this] { OnAudioLoaded(); })));
            else if (!stage.musicVoice)
                loads_.push_back(StartRoutine(LoadAudioFile(voiceSource, song->GetVoicesFileName(),
                                                            [this] { OnAudioLoaded(); })));
        }
        loads_.push_back(StartRoutine(ReportAfterFixedStep()));
        return;
    }

    // Clips of an earlier load must not count as this song's.
    instSource->setClip(nullptr);
    if (HasVocal()) voiceSource->setClip(nullptr);
    loads_.push_back(StartRoutine(LoadAudioFile(instSource, song->GetInstFileName(), [this] { OnAudioLoaded(); })));
    if (HasVocal())
        loads_.push_back(
            StartRoutine(LoadAudioFile(voiceSource, song->GetVoicesFileName(), [this] { OnAudioLoaded(); })));
}

void MusicPlayer::LoadSongAudio(const SongPtr& loadSong, std::shared_ptr<eng::AudioClip> clip) {
    StopLoading();
    song = loadSong;
    if (song) song->hasVocal = false;
    isLoadedFromFiles = false;
    loadErrorReported_ = false;
    if (!clip || !instSource) {
        eng::Log::Error("MusicPlayer :: no clip for the custom song");
        isCompletionReported = false;
        ReportLoadError();
        return;
    }
    instSource->setClip(std::move(clip));
    isCompletionReported = true;
    onLoadMusicCompleted.Invoke();
}

eng::Routine MusicPlayer::ReportAfterFixedStep() {
    co_await eng::WaitFixed{};
    OnAudioLoaded();
}

eng::Routine MusicPlayer::LoadAudioFile(eng::Ref<eng::AudioSource> source, std::string fileName,
                                        LoadCallback completed) {
    const std::optional<std::filesystem::path> file = FindSongAudioFile(fileName);
    const std::string address =
        "file://" + (file ? *file : eng::Resources::Root() / "MusicData" / (fileName + ".mp3")).string();
    eng::Log::Info("load from directory :: path :: " + address);
    if (!file) {
        eng::Log::Error("MusicPlayer :: no audio file :: " + address);
        ReportLoadError();
        co_return;
    }

    eng::Routine take = TakeDecodedClip(std::move(source), eng::AudioClipLoad::Start(*file), true, std::move(completed));
    co_await take;
}

eng::Routine MusicPlayer::TakeDecodedClip(eng::Ref<eng::AudioSource> source, std::shared_ptr<eng::AudioClipLoad> load,
                                          bool fromFile, LoadCallback completed) {
    // Answered in a later frame even when the decode is quick, never inside the load call.
    // A headless run spins its frames as fast as the machine allows: past a second of the
    // world's time the battle waits for the decode itself, so the song still starts within a
    // second's worth of frames (a window's frames never get there).
    const float waitUntil = eng::Time::unscaledTime() + kMaxDecodeWaitSeconds;
    do {
        co_await eng::WaitFrame{};
    } while (!load->isDone() && eng::Time::unscaledTime() < waitUntil);

    std::shared_ptr<eng::AudioClip> clip = load->clip();
    const std::string address = "file://" + load->file().string();
    load.reset();
    // A file that is there but does not decode is a load error too, not a song without sound.
    if (!clip) {
        eng::Log::Error("MusicPlayer :: couldn't decode the audio file :: " + address);
        ReportLoadError();
        co_return;
    }
    if (!source) co_return;
    source->setClip(std::move(clip));
    if (fromFile) isLoadedFromFiles = true;
    if (completed) completed();
}

void MusicPlayer::OnAudioLoaded() {
    std::string line = "Load song complete ";
    line += (instSource && instSource->clip()) ? " audio 1 " : " ";
    if (voiceSource && voiceSource->clip()) line += " audio 2";
    eng::Log::Info(line);
    // Reported once per load, however many sources and streams answer after it.
    if (isCompletionReported || !IsReadyToPlay()) return;
    isCompletionReported = true;
    onLoadMusicCompleted.Invoke();
}

bool MusicPlayer::IsReadyToPlay() const {
    if (!song) return false;
    const bool hasInst = instSource && instSource->clip();
    if (!HasVocal()) return hasInst;
    return hasInst && voiceSource && voiceSource->clip() && !isCompletionReported;
}

void MusicPlayer::Dispose() {
    StopLoading();
    if (!instSource || !isLoadedFromFiles) return;
    for (const eng::Ref<eng::AudioSource>& source : {instSource, voiceSource}) {
        if (!source || !source->clip()) continue;
        source->Stop();
        // The player holds the only reference to a decoded clip: its samples go with it.
        source->setClip(nullptr);
    }
    isLoadedFromFiles = false;
}

// ---------------------------------------------------------------- playback

float MusicPlayer::GetTime() const { return instSource ? static_cast<float>(instSource->time()) : 0.f; }

float MusicPlayer::GetLength() const {
    return instSource && instSource->clip() ? static_cast<float>(instSource->clip()->length()) : 0.f;
}

void MusicPlayer::Play() {
    if (!instSource) return;
    PlayIfStopped(*instSource);
    if (HasVocal() && voiceSource) PlayIfStopped(*voiceSource);
}

void MusicPlayer::Pause() {
    if (instSource) instSource->Pause();
    if (HasVocal() && voiceSource) voiceSource->Pause();
}

void MusicPlayer::ChangeTime(float seconds) {
    if (instSource) instSource->setTime(seconds);
    if (HasVocal() && voiceSource) voiceSource->setTime(seconds);
}

void MusicPlayer::ChangePlaybackSpeed(float rate) {
    if (instSource) instSource->setPitch(rate);
    if (voiceSource) voiceSource->setPitch(rate);
}

void MusicPlayer::SetVolume(bool isVoice, float volume) {
    const eng::Ref<eng::AudioSource>& source = isVoice ? voiceSource : instSource;
    if (source) source->setVolume(volume);
}

}  // namespace bb
