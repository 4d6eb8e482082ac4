#pragma once
// Plays one song in the battle and is the song clock's time base: the instrumental on one
// source (its position is the play time) and, for songs with vocals, the voices on a second.
// The clips come from the stage or are decoded from the song's audio files.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "engine/sdk/platform/VideoPlayer.h"
#include "game/state/catalogue/Song.h"

namespace eng {
class AudioClip;
class AudioClipLoad;
}

namespace bb {

class MapData;  // a stage

// What the players take from a stage: the song's clips (or their decodes still running) and, on
// stages that show one, the video.
struct StageMedia {
    std::shared_ptr<eng::AudioClip> musicInst;
    std::shared_ptr<eng::AudioClip> musicVoice;
    std::shared_ptr<eng::AudioClipLoad> musicInstLoad;
    std::shared_ptr<eng::AudioClipLoad> musicVoiceLoad;
    eng::Ref<eng::VideoPlayer> videoPlayer;
    bool isStreamVideoOnly = false;  // the streamed video gives the picture only
};

class MusicPlayer : public eng::Component {
public:
    using LoadCallback = std::function<void()>;

    // How a stage shows its media to the players; set by the game's wiring. Unset, or for
    // no stage, the song's files are loaded.
    static inline std::function<StageMedia(const MapData& stage)> stageMediaOf;
    static StageMedia MediaOf(const MapData* stage);

    eng::Ref<eng::AudioSource> instSource;
    eng::Ref<eng::AudioSource> voiceSource;
    eng::Event<> onLoadMusicCompleted;
    eng::Event<> onLoadMusicError;
    SongPtr song;
    bool isCompletionReported = false;
    bool isLoadedFromFiles = false;

    virtual void OnAudioLoaded();
    virtual float GetTime() const;
    virtual bool IsReadyToPlay() const;
    // The stage's clips when it has an instrumental (decoded or decoding), else the song's files.
    virtual void LoadSongAudio(const SongPtr& loadSong, const StageMedia& stage);
    void LoadSongAudio(const SongPtr& loadSong, const MapData* stage) { LoadSongAudio(loadSong, MediaOf(stage)); }
    virtual void Pause();
    virtual float GetLength() const;
    virtual void ChangePlaybackSpeed(float rate);
    // A custom song: the one clip, no voices; ready at once.
    virtual void LoadSongAudio(const SongPtr& loadSong, std::shared_ptr<eng::AudioClip> clip);
    virtual void Play();
    virtual void SetVolume(bool isVoice, float volume);
    virtual void ChangeTime(float seconds);

    // Releases clips decoded from files; a stage's clips are left alone.
    void Dispose();

    // "/MusicData/" + name + ".mp3" in the data folder, else the packaged copy under the content
    // root; nullopt when neither exists.
    static std::optional<std::filesystem::path> FindSongAudioFile(const std::string& fileName);

protected:
    void Awake() override;

    bool HasVocal() const { return song && song->hasVocal; }
    void StopLoading();
    void ReportLoadError();

private:
    eng::Routine ReportAfterFixedStep();
    eng::Routine LoadAudioFile(eng::Ref<eng::AudioSource> source, std::string fileName, LoadCallback completed);
    // Waits frame by frame for a decode, then gives its clip to `source`.
    eng::Routine TakeDecodedClip(eng::Ref<eng::AudioSource> source, std::shared_ptr<eng::AudioClipLoad> load,
                                 bool fromFile, LoadCallback completed);

    std::vector<eng::RoutineHandle> loads_;
    bool loadErrorReported_ = false;
};

}  // namespace bb
