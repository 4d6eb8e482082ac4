/*
 * Runs a song from its chart and its player: it hands out note groups in chart order, detects the
 * end and raises the beat from the music's position. Init comes first, since it reads the chart
 * and may choose the player; LoadMusic then starts the audio, and its completion opens the game
 * through the host. currentSegmentIndex and currentNoteIndex form one cursor shared by
 * getNextNotes, SkipNoteToTime and resetData. Player() stands between the methods and a player
 * that may have been destroyed.
 */
#include "game/music/playback/MusicController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "game/music/playback/IMusicHost.h"
#include "game/music/playback/ISongClockSource.h"
#include "game/music/playback/MusicPlayerClock.h"
#include "game/music/playback/MusicVideoPlayer.h"
#include "game/music/playback/StreamVideoPlayer.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {

namespace {

// A note of this many world units or more is a hold on the highway.
constexpr float kHoldNoteMinSize = 2.8f;

// The song the level state holds an import for is that import's own song only: a player who
// left it for another song must not hear or play it there.
bool IsCustomSong(const LevelController* level, const Song& song) {
    return level && level->customSongData && level->customSongData->chartId == song.id;
}

}  // namespace

MusicController::~MusicController() { UnsubscribePlayer(); }

void MusicController::SetMusicPlayer(ISongClockSource* player) {
    if (player == musicPlayer) return;
    UnsubscribePlayer();
    musicPlayer = player;
    // An owned player is released only after musicPlayer points elsewhere, and is kept when the
    // pointer passed in is the owned one.
    if (ownedPlayer_ && ownedPlayer_.get() != player) ownedPlayer_.reset();
}

void MusicController::SetMusicPlayer(std::unique_ptr<ISongClockSource> owned) {
    // The subscriptions go first, because the assignment below destroys the player owned until
    // now.
    UnsubscribePlayer();
    ownedPlayer_ = std::move(owned);
    musicPlayer = ownedPlayer_.get();
}

void MusicController::SetMusicPlayer(MusicPlayer* player) {
    if (!player) {
        // The cast selects the overload for a plain source; a bare nullptr would fit all three
        // overloads.
        SetMusicPlayer(static_cast<ISongClockSource*>(nullptr));
        return;
    }
    SetMusicPlayer(std::make_unique<MusicPlayerClock>(player));
}

// Normal difficulty uses the bare file id: "abc" stays "abc", while any other difficulty gives
// "abc-" followed by its name.
std::string MusicController::ChartName(const Song& song, DifficultMode difficulty) {
    std::string name = song.GetFileId();
    if (difficulty != DifficultMode::normal) {
        name += '-';
        name += DifficultyName(difficulty);
    }
    return name;
}

void MusicController::Init(SongPtr song, IMusicHost* host) {
    if (!song) {
        eng::Log::Error("MusicController :: Init without a song");
        return;
    }
    song->LogInfo();
    gameController = host;
    currentSong = song;
    // Needs gameController to be set, since the stage's chart texts come through it, and must
    // precede resetData, which clears the notes of the chart just loaded. An imported chart is
    // shared with the level state and may still carry spawned marks from an earlier run.
    LoadLevelData(*song);
    resetData();
    bpm = levelData ? levelData->bpm : 0;
    if (LevelController* level = LevelController::ins.get(); IsCustomSong(level, *song))
        bpm = level->customSongData->bpm;
    // A stage with a video plays the song through a video player: the streamed one on the
    // video's object when it has one, else a local one of our own.
    const MapData* stage = host ? host->GetStage() : nullptr;
    StageMedia media = MusicPlayer::MediaOf(stage);
    // Without a video, the player set beforehand stays in use.
    if (eng::VideoPlayer* video = media.videoPlayer.get()) {
        MusicPlayer* player = video->gameObject()->GetComponent<StreamVideoPlayer>();
        if (!player) player = gameObject()->AddComponent<MusicVideoPlayer>();
        SetMusicPlayer(player);
    }
}

// Picks the chart and derives the bonus cap from it: 150 bonus groups for every 400 notes, rounded
// down, so 500 notes allow 187.
void MusicController::LoadLevelData(const Song& song) {
    std::string chartName = ChartName(song, LevelData::CurrentDifficulty());
    const std::vector<std::string>* stageCharts = gameController ? gameController->GetStageChartTexts() : nullptr;
    LevelController* level = LevelController::ins.get();
    // An import just made plays the chart it holds (the one of the difficulty in play).
    if (IsCustomSong(level, song))
        levelData = level->customSongData;
    else
        levelData = std::make_shared<LevelData>(song.id, chartName, stageCharts);
    // Wide enough for any note count a chart holds: the bonus itself always fits an int.
    maxNoteBonus = static_cast<int>(static_cast<std::int64_t>(levelData->numNote) * 150 / 400);
    // A failed chart stays in levelData, because GetChartLoadError reads its text and
    // OnLoadMusicCompleted has to recognise the failure later.
    if (levelData->HasError())
        eng::Log::Error("MusicController :: chart " + chartName + " failed to load, the song cannot start: " +
                        levelData->error);
}

// The static string gives the returned reference something lasting to point to when there is no
// chart.
const std::string& MusicController::GetChartLoadError() const {
    static const std::string none;
    return levelData ? levelData->error : none;
}

void MusicController::LoadMusic(const SongPtr& song) {
    if (!song) {
        eng::Log::Error("MusicController :: LoadMusic without a song");
        return;
    }
    eng::Log::Info("StartLoadMusic :: " + std::to_string(eng::Time::realtimeSinceStartup()));
    if (!Player()) {
        eng::Log::Error("MusicController :: no music player to load " + song->id);
        return;
    }
    UnsubscribePlayer();
    ISongClockSource* player = Player();
    // Both subscriptions are made before the load starts, so a player that finishes or fails
    // inside LoadSongAudio is still heard.
    loadCompletedSub_ = player->onLoadMusicCompleted.SubscribeScoped([this] { OnLoadMusicCompleted(); });
    loadErrorSub_ = player->onLoadMusicError.SubscribeScoped([this] { OnLoadMusicError(); });
    LevelController* level = LevelController::ins.get();
    // An imported clip is used when no imported chart is held or when that chart belongs to this
    // song. A clip left from another song's import is passed over.
    if (level && level->customAudioClip && (!level->customSongData || IsCustomSong(level, *song)))
        player->LoadSongAudio(song, level->customAudioClip);
    else
        player->LoadSongAudio(song, gameController ? gameController->GetStage() : nullptr);
}

void MusicController::OnLoadMusicCompleted() {
    if (IsChartLoadFailed()) {
        // Playing what little was read would end as a normal finish and count as a pass.
        eng::Log::Error("SongAudioLoadFinished, but the chart failed to load: the song does not start");
        return;
    }
    canStartGame = true;
    canGenerateNextNote = true;
    songLength = Player() ? Player()->GetLength() : 0.f;
    // The skip happens before the host starts the count-down, so the game opens at the song's
    // start time. A start time of 0 or less plays from the beginning.
    if (currentSong && currentSong->startTime > 0.f && gameController) gameController->SkipTime(currentSong->startTime);
    eng::Log::Info("SongAudioLoadFinished");
    eng::Log::Info("totalTime :: " + std::to_string(songLength) +
                   " -- startTime :: " + std::to_string(GetCurrentTimePlay()));
    if (gameController) gameController->startGame(1);
    musicBeatIndex = 0;
    sceneBeatIndex = 0;
}

void MusicController::OnLoadMusicError() {
    eng::Log::Error("SongAudioLoadError");
    onSongAudioLoadError.Invoke();
}

float MusicController::GetCurrentTimePlay() const {
    ISongClockSource* player = Player();
    return player ? player->GetTime() : 0.f;
}

// Leaves the pair either on an existing group or with segmentIndex one past the last segment and
// noteIndex 0. With segments of 2, 0 and 3 groups, (0, 2) moves on to (2, 0). Both indices must
// not be negative on entry.
void MusicController::SkipEmptySegments(int& segmentIndex, int& noteIndex) const {
    if (!levelData) return;
    const auto& segments = levelData->segments;
    while (segmentIndex < static_cast<int>(segments.size()) &&
           noteIndex >= static_cast<int>(segments[static_cast<std::size_t>(segmentIndex)].notes.size())) {
        ++segmentIndex;
        noteIndex = 0;
    }
}

// Gives at most one group per call, so several groups due in the same frame take several calls. A
// chart group returned here lives in levelData and lasts only as long as that chart.
NoteGroup* MusicController::getNextNotes(bool isBonus, float time) {
    if (isBonus) return getNextNotesBonusTime(time);
    if (!levelData) return nullptr;
    SkipEmptySegments(currentSegmentIndex, currentNoteIndex);
    auto& segments = levelData->segments;
    if (currentSegmentIndex < 0 || currentSegmentIndex >= static_cast<int>(segments.size())) return nullptr;
    auto& groups = segments[static_cast<std::size_t>(currentSegmentIndex)].notes;
    NoteGroup& group = groups[static_cast<std::size_t>(currentNoteIndex)];
    NoteData* head = group.Head();
    // Nothing moves while the group is not due: the same group is looked at again on the next
    // call. A time equal to its start counts as due.
    if (!head || head->spawned || time < group.StartTime()) return nullptr;
    head->spawned = true;
    ++currentNoteIndex;
    if (currentNoteIndex >= static_cast<int>(groups.size())) {
        ++currentSegmentIndex;
        currentNoteIndex = 0;
    }
    return &group;
}

// Moves the cursor forward only, to the first group that starts after `time`; a group starting
// exactly then is passed too. Going back takes resetDataForRevival.
void MusicController::SkipNoteToTime(float time) {
    if (!levelData) return;
    auto& segments = levelData->segments;
    // Across segment ends too: every group due by `time` is passed, none is left behind.
    while (true) {
        SkipEmptySegments(currentSegmentIndex, currentNoteIndex);
        if (currentSegmentIndex < 0 || currentSegmentIndex >= static_cast<int>(segments.size())) return;
        auto& groups = segments[static_cast<std::size_t>(currentSegmentIndex)].notes;
        NoteGroup& group = groups[static_cast<std::size_t>(currentNoteIndex)];
        if (group.StartTime() > time) return;
        // Marks the head as getNextNotes would, without handing the group to anyone.
        if (NoteData* head = group.Head()) head->spawned = true;
        ++currentNoteIndex;
    }
}

bool MusicController::CheckEndSong() {
    // The song's own end time wins over the length of the audio. With neither, as before the music
    // has loaded, the threshold falls below zero and the song counts as over at once, so this is
    // to be asked only while a song runs.
    float end = currentSong && currentSong->endTime > 0.f ? currentSong->endTime
                                                          : (Player() ? Player()->GetLength() : 0.f);
    // With an end at 120 s and frames of 0.02 s the threshold is 119.86 s, and new groups stop
    // after 118.86 s.
    float threshold = end - 2.f * eng::Time::deltaTime() - 0.1f;
    float t = GetCurrentTimePlay();
    // No new groups in the last second.
    if (canGenerateNextNote && t > threshold - 1.f) canGenerateNextNote = false;
    if (t >= threshold) {
        PauseMusic();
        return true;
    }
    return false;
}

void MusicController::PlayMusic() {
    if (ISongClockSource* player = Player()) player->Play();
}

void MusicController::PauseMusic() {
    if (ISongClockSource* player = Player()) player->Pause();
}

// Moves the playback alone. The note cursor stays where it is until SkipNoteToTime or a reset
// moves it.
void MusicController::SetTimePlayMusic(float time) {
    if (ISongClockSource* player = Player()) player->ChangeTime(time);
}

void MusicController::ChangeBPM(int newBpm) {
    bpm = newBpm;
    // The index counts beats of the old length. Going from 120 to 60 bpm at 30 s, the old index 61
    // would hold back the next beat until 61 s; from 0, Update raises one on the next frame and
    // recounts to 31.
    musicBeatIndex = 0;
}

// Puts the cursor, the bonus count and every note back to the start of the song. The chart itself
// and the bonus cap stay.
void MusicController::resetData() {
    currentSegmentIndex = 0;
    currentNoteIndex = 0;
    currentNoteBonus = 0;
    if (levelData) {
        for (ChartSegment& segment : levelData->segments)
            for (NoteGroup& group : segment.notes)
                for (ChartSection& section : group.sections) {
                    for (NoteData& note : section.notes) note.Reset();
                    for (NoteData& note : section.extra_notes) note.Reset();
                }
    }
    nextBonusTime = 0.f;
    // Holds back the song beat in Update until a load completes or resetDataForRevival sets the
    // flag again.
    canStartGame = false;
    canGenerateNextNote = true;
    eng::Log::Info("Reset music controller");
}

// Rewinds to the start and then replays the hand-out up to `time`, so the cursor and the spawned
// marks stand as if the song had been played to there. The result is the summed size of the groups
// passed.
int MusicController::resetDataForRevival(float time) {
    resetData();
    float step = eng::Time::deltaTime();
    // A frame time of 0 would divide by zero below, so a sixtieth of a second stands in for it.
    if (step <= 0.f) step = 1.f / 60.f;
    int handedOut = 0;
    // Counted in whole steps so a long rewind cannot drift.
    auto steps = static_cast<long long>(std::floor(time / step));
    // The bound is inclusive, so time 0 is asked as well: with a time of 1.1 and a step of 0.25
    // there are five calls, at 0, 0.25, 0.5, 0.75 and 1.0. Each passes one group at most.
    for (long long i = 0; i <= steps; ++i) {
        if (NoteGroup* group = getNextNotes(false, static_cast<float>(i) * step))
            handedOut += static_cast<int>(group->size());
    }
    // resetData has just cleared this; the music is already loaded, so no load callback would set
    // it again.
    canStartGame = true;
    return handedOut;
}

// Rates by the share of the song played; the argument is ignored. The added second makes up for
// CheckEndSong stopping early: a 10 s song stopped at 9.86 s would otherwise reach 98.6 percent
// and miss the third star.
int MusicController::GetGameStarByNotePass(int) const {
    if (songLength <= 0.f) return 0;
    float p = (GetCurrentTimePlay() + 1.f) / songLength * 100.f;
    if (p > 99.f) return 3;
    if (p > 60.f) return 2;
    if (p > 30.f) return 1;
    return 0;
}

// Makes up a group on the spot instead of reading the chart, until maxNoteBonus groups have been
// given.
NoteGroup* MusicController::getNextNotesBonusTime(float time) {
    if (currentNoteBonus >= maxNoteBonus || time < nextBonusTime) return nullptr;
    auto& random = eng::Random::Default();
    NoteGroup group;
    // The count must not exceed 4, as each note takes one entry of `lanes`. That relies on Range
    // leaving out its upper bound, and so does the shuffle below.
    int count = random.Range(2, 5);
    int lanes[4] = {0, 1, 2, 3};
    // Shuffling the four lanes and taking the first `count` keeps two notes of a group from
    // sharing a lane.
    for (int i = 3; i > 0; --i) std::swap(lanes[i], lanes[random.Range(0, i + 1)]);
    for (int i = 0; i < count; ++i) {
        ChartSection section;
        section.note_id = lanes[i];
        section.mustHitSection = true;
        section.start_time = time;
        section.notes.emplace_back(lanes[i], 0.f, time, 0.f);
        group.sections.push_back(std::move(section));
    }
    if (NoteData* head = group.Head()) head->spawned = true;
    ++currentNoteBonus;
    float speed = gameController ? gameController->GetNoteSpeed() : AppConstants::BASE_NOTE_SPEED;
    // The next group waits for the time a note needs to travel its own size, which keeps
    // successive groups from overlapping. A speed of 0 or less means no wait, and then the cap
    // alone limits them.
    nextBonusTime = time + (speed > 0.f ? AppConstants::NOTE_SIZE / speed : 0.f);
    // The caller gets a pointer, so the group is stored here to outlive the call.
    bonusGroups_.push_back(std::move(group));
    return &bonusGroups_.back();
}

SongDetail MusicController::GetSongDetail(bool isSwap, float speed) const {
    SongDetail detail;
    if (!levelData) return detail;
    const float unit = AppConstants::NOTE_SIZE;
    for (const ChartSegment& segment : levelData->segments)
        for (const NoteGroup& group : segment.notes)
            for (const ChartSection& section : group.sections) {
                // Sections with a tag are left out of the totals.
                if (!section.TagText().empty()) continue;
                float size = std::max(section.length * speed, unit);
                // A length of 0.25 at speed 10 is 2.5 world units, short of a hold, and counts as
                // 1. A length of 0.5 gives 5 world units and counts as 5 / NOTE_SIZE, rounded up.
                int units = size >= kHoldNoteMinSize ? static_cast<int>(std::ceil(size / unit)) : 1;
                // isSwap exchanges the sides: a mustHitSection section then counts for the
                // opponent.
                bool playerSide = section.mustHitSection != isSwap;
                if (playerSide) {
                    detail.PlayerNoteUnits += units;
                    ++detail.PlayerNoteCount;
                } else {
                    detail.OpponentNoteUnits += units;
                    ++detail.OpponentNoteCount;
                }
            }
    return detail;
}

void MusicController::UnsubscribePlayer() {
    // Scoped: safe when the player's events have gone already.
    loadCompletedSub_.Reset();
    loadErrorSub_.Reset();
}

ISongClockSource* MusicController::Player() const {
    // The cast is done once per player and remembered. It has to happen while the player is alive,
    // because casting a destroyed object is undefined; from then on trackedLife_ tells whether it
    // still exists.
    if (musicPlayer != trackedPlayer_) {
        trackedPlayer_ = musicPlayer;
        auto* component = dynamic_cast<eng::Component*>(musicPlayer);
        trackedIsComponent_ = component != nullptr;
        trackedLife_ = component;
    }
    // A player that is no component cannot be tracked this way, so whoever owns it must keep it
    // alive while it is set.
    if (trackedIsComponent_ && !trackedLife_) return nullptr;
    return musicPlayer;
}

void MusicController::Dispose() {
    // Dropped first, so nothing the player raises while disposing reaches this controller.
    UnsubscribePlayer();
    if (ISongClockSource* player = Player()) player->Dispose();
}

void MusicController::FireBeat() {
    if (onBPMTick.HasListeners()) onBPMTick.Invoke(bpm);
    onTick.Invoke(bpm);
}

void MusicController::Update() {
    // Runs in place of the free-running clock: the beat follows the song.
    ISongClockSource* player = Player();
    if (!player) return;
    float spb = SecondsPerBeat(bpm);
    timePerBeat = spb;
    if (spb <= 0.f) return;  // a chart without tempo has no beat
    const float offsets = AppConstants::MUSIC_TIME_OFFSET + AppConstants::NOTE_TIME_OFFSET;
    float t = GetCurrentTimePlay();
    float length = player->GetLength();
    // Near either end of the music its position is no use as a beat, so the scene's own time
    // drives it there. This branch does not wait for canStartGame, so the beat also runs before
    // the song starts.
    bool sceneClock = t < 0.1f || t >= length - AppConstants::MUSIC_TIME_OFFSET;
    if (sceneClock) {
        float sinceLoad = eng::Time::timeSinceLevelLoad() - offsets;
        if (sinceLoad > spb * static_cast<float>(sceneBeatIndex)) {
            sceneBeatIndex = static_cast<int>(std::floor(sinceLoad / spb)) + 1;
            FireBeat();
        }
        return;
    }
    if (!canStartGame) return;
    float music = t - offsets;
    if (music > spb * static_cast<float>(musicBeatIndex)) {
        // Recounted from the clock less the offsets, so a late frame skips the beats it missed.
        musicBeatIndex = static_cast<int>(std::floor(music / spb)) + 1;
        FireBeat();
    }
}

void MusicController::OnDestroy() {
    // The battle disposes the player while both exist; here only our subscriptions go.
    UnsubscribePlayer();
    // The base still has to release the tick listeners.
    BPMTick::OnDestroy();
}

}  // namespace bb
