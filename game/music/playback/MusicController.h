#pragma once
// The clock and note feeder of one song in a battle scene. The play time is the music player's
// playback position, so it stops on pause and moves with seeks; the chart's note groups come
// out one per call once due by the time asked about; a beat event fires once per beat, on the
// scene clock before the music runs and in its last moments, on the music clock in between.
//
// A chart that failed to read (IsChartLoadFailed) never becomes startable: the battle should
// show its stage-load error and go home rather than play an empty song to a normal finish.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/base/Event.h"
#include "game/music/playback/BPMTick.h"
#include "game/music/chart/LevelData.h"
#include "game/music/chart/NoteGroup.h"
#include "game/music/chart/SongDetail.h"
#include "game/state/catalogue/Song.h"

namespace bb {

class IMusicHost;
class ISongClockSource;
class MapData;
class MusicPlayer;

class MusicController : public BPMTick {
public:
    MusicController() = default;
    ~MusicController() override;

    IMusicHost* gameController = nullptr;
    std::shared_ptr<LevelData> levelData;
    int currentSegmentIndex = 0;
    int currentNoteIndex = 0;
    int currentNoteBonus = 0;
    int maxNoteBonus = 0;
    bool canStartGame = false;
    bool canGenerateNextNote = false;
    float nextBonusTime = 0.f;
    float songLength = 0.f;
    SongPtr currentSong;
    // The song's player, set on the scene (not owned). Replace it with SetMusicPlayer.
    ISongClockSource* musicPlayer = nullptr;
    eng::Event<int> onBPMTick;
    // The song's audio could not be loaded or decoded: the song never starts.
    eng::Event<> onSongAudioLoadError;
    int musicBeatIndex = 0;
    int sceneBeatIndex = 0;

    // Uses `player` from now on; `owned` players are kept alive by the controller.
    void SetMusicPlayer(ISongClockSource* player);
    void SetMusicPlayer(std::unique_ptr<ISongClockSource> owned);
    // The scene's music player component.
    void SetMusicPlayer(MusicPlayer* player);

    // --- the battle's calls, in the order of a song
    void Init(SongPtr song, IMusicHost* host);
    virtual void LoadLevelData(const Song& song);
    virtual void LoadMusic(const SongPtr& song);
    virtual float GetCurrentTimePlay() const;
    // isBonus false: the next group of the chart once due by `time`, at most one per call (the
    // chart's own object); null when none is due.
    virtual NoteGroup* getNextNotes(bool isBonus, float time);
    virtual bool CheckEndSong();
    virtual void PlayMusic();
    virtual void PauseMusic();
    virtual void SetTimePlayMusic(float time);
    virtual void SetCanStartGame(bool value) { canStartGame = value; }
    virtual bool CanStartGame() const { return canStartGame; }
    virtual void SetCanGenerateNextNote(bool value) { canGenerateNextNote = value; }
    virtual bool CanGenerateNextNote() const { return canGenerateNextNote; }
    void ChangeBPM(int newBpm);
    // Passes every group due at or before `time` without handing it out, across segments.
    void SkipNoteToTime(float time);
    virtual void resetData();
    SongDetail GetSongDetail(bool isSwap, float speed) const;
    void Dispose();

    // The chart could not be read; the reason, empty when it was read whole.
    bool IsChartLoadFailed() const { return levelData && levelData->HasError(); }
    const std::string& GetChartLoadError() const;

    // The chart name of a song at a difficulty: the file id, with "-easy" or "-hard".
    static std::string ChartName(const Song& song, DifficultMode difficulty);

    // --- reached by development tools and the ball mode only
    virtual int resetDataForRevival(float time);
    virtual int GetGameStarByNotePass(int notePass) const;
    virtual bool IsOnlineSong() const { return false; }
    virtual NoteGroup* getNextNotesBonusTime(float time);

    virtual void OnLoadMusicCompleted();
    void OnLoadMusicError();

protected:
    void Update() override;
    void OnDestroy() override;

    // Fires one beat: onBPMTick, then the base's onTick.
    void FireBeat();
    // Moves a cursor past segments without groups.
    void SkipEmptySegments(int& segmentIndex, int& noteIndex) const;

    // musicPlayer while it exists: a player that is a component and has been destroyed reads
    // as none.
    ISongClockSource* Player() const;

private:
    void UnsubscribePlayer();

    std::unique_ptr<ISongClockSource> ownedPlayer_;
    eng::ScopedSubscription loadCompletedSub_;
    eng::ScopedSubscription loadErrorSub_;
    mutable ISongClockSource* trackedPlayer_ = nullptr;
    mutable eng::Ref<eng::Component> trackedLife_;
    mutable bool trackedIsComponent_ = false;
    std::deque<NoteGroup> bonusGroups_;  // generated bonus groups stay alive for the battle
};

}  // namespace bb
