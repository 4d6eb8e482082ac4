/*
 * Feeds one list of notes to two readers. A handedOut mark on each note, shared by both, stops a
 * note from being given twice, while a separate cursor for each reader shortens its search.
 * LoadLevelData has to come first, as the searches return null without a chart. resetData clears
 * the marks and rewinds both cursors, and a revival passes through it as well.
 */
#include "game/modes/skystep/flow/SkyStepMusicController.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/base/Log.h"
#include "game/battle/flow/GameController.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {

// Null also when the loaded chart is of another type, so callers test the result and not
// levelData.
SkyStepLevelData* SkyStepMusicController::skyStepData() const {
    return dynamic_cast<SkyStepLevelData*>(levelData.get());
}

void SkyStepMusicController::LoadLevelData(const Song& song) {
    const std::string chartName = ChartName(song, LevelData::CurrentDifficulty());
    auto data = std::make_shared<SkyStepLevelData>(song.id, chartName);
    levelData = data;
    // Multiplied in 64 bits so a large note count cannot overflow int, and divided last so the
    // fraction is lost only once.
    maxNoteBonus = static_cast<int>(static_cast<std::int64_t>(levelData->numNote) *
                                    GameController::NUMBER_NOTE_BONUS / GameController::TOTAL_NOTE_ABS_PER_SONG);
    if (levelData->HasError())
        eng::Log::Error("SkyStepMusicController :: chart " + chartName + " failed to load, the song cannot start: " +
                        levelData->error);
}

// The base goes first, so the values set here are the ones that stand.
void SkyStepMusicController::resetData() {
    MusicController::resetData();
    currentOpNoteIndex = 0;
    canGenerateNextNote = true;
    // A round reset before the song's audio has loaded must not let the count-down start.
    canStartGame = audioLoaded_;
    SkyStepLevelData* data = skyStepData();
    const float startTime = levelData ? levelData->startTime : 0.f;
    SetTimePlayMusic(startTime);
    currentNoteIndex = -1;
    if (!data) return;
    // The player's cursor ends on the last listed note before startTime. With a start of 2.0 and
    // notes at 1.0, 1.5, 2.0 and 3.0, it stops at index 1 and the next search begins with the note
    // at exactly 2.0.
    for (SkyStepNoteData& note : data->notes) {
        note.handedOut = false;
        if (note.time < startTime) currentNoteIndex = note.index;
    }
}

void SkyStepMusicController::OnLoadMusicCompleted() {
    // Set before the base runs, so a reset from then on finds the audio loaded. A failed chart
    // leaves it false and the song unstartable.
    audioLoaded_ = !IsChartLoadFailed();
    MusicController::OnLoadMusicCompleted();
}

int SkyStepMusicController::resetDataForRevival(float time) {
    // The base resets through resetData (ours) and counts what its feeder hands out up to `time`.
    const int handedOut = MusicController::resetDataForRevival(time);
    // Must follow the base call, whose reset sets the flag from audioLoaded_.
    canStartGame = true;
    return handedOut;
}

SkyStepNoteData* SkyStepMusicController::FindNext(bool side) const {
    SkyStepLevelData* data = skyStepData();
    if (!data) return nullptr;
    const int count = static_cast<int>(data->notes.size());
    // Covers an empty list too: the cursor is -1 and count - 1 is -1.
    if (currentNoteIndex >= count - 1) return nullptr;
    for (int i = currentNoteIndex + 1; i < count; ++i) {
        SkyStepNoteData& note = data->notes[static_cast<size_t>(i)];
        if (!note.handedOut && note.mustHitSection == side) return &note;
    }
    return nullptr;
}

SkyStepNoteData* SkyStepMusicController::GetNextNote(bool side) {
    SkyStepNoteData* note = FindNext(side);
    if (!note) return nullptr;
    note->handedOut = true;
    // The index is used as a list position by the next search, so it must match the note's place
    // in the list. Notes of the other side that were passed over stay unmarked for the opponent.
    currentNoteIndex = note->index;
    return note;
}

SkyStepNoteData* SkyStepMusicController::GetNextNoteTemp(bool side) const { return FindNext(side); }

SkyStepNoteData* SkyStepMusicController::GetOpNoteByTime(float time, bool side) {
    SkyStepLevelData* data = skyStepData();
    if (!data) return nullptr;
    const int count = static_cast<int>(data->notes.size());
    if (currentOpNoteIndex > count - 1) return nullptr;
    for (int i = std::max(currentOpNoteIndex, 0); i < count; ++i) {
        SkyStepNoteData& note = data->notes[static_cast<size_t>(i)];
        // The due test is strict: at time 3.0 a note at 2.9 comes out and one at 3.0 waits. A note
        // not yet due does not end the scan, which goes on to the list's end.
        if (!note.handedOut && note.mustHitSection != side && note.time < time) {
            note.handedOut = true;
            // The cursor stays on the note just given; its mark is what keeps the next call from
            // returning it again.
            currentOpNoteIndex = i;
            return &note;
        }
    }
    return nullptr;
}

}  // namespace bb
