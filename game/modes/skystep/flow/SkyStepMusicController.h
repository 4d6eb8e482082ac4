#pragma once
// The ball mode's note feeder: the flat list of its chart, with two cursors. The player's
// notes are handed out in list order (one per platform, as the track grows); the opponent's
// come out by time, at most one per call, for the opponent to sing.
#include <memory>

#include "game/music/playback/MusicController.h"
#include "game/music/chart/SkyStepLevelData.h"

namespace bb {

class SkyStepMusicController : public MusicController {
public:
    int currentOpNoteIndex = 0;  // cursor of the opponent's notes; currentNoteIndex is the player's

    void LoadLevelData(const Song& song) override;
    int resetDataForRevival(float time) override;
    void resetData() override;
    void OnLoadMusicCompleted() override;

    // The next note of `side` (mustHitSection) after the cursor not yet handed out: marked and
    // the cursor moved to it. Null when none follows.
    SkyStepNoteData* GetNextNote(bool side);
    // The same search without marking or moving: a look-ahead.
    SkyStepNoteData* GetNextNoteTemp(bool side) const;
    // The first note from the opponent cursor on (inclusive) of the other side than `side`,
    // not handed out and due before `time`: marked and the cursor moved to it.
    SkyStepNoteData* GetOpNoteByTime(float time, bool side);

    // The chart as the ball mode reads it; null before LoadLevelData.
    SkyStepLevelData* skyStepData() const;

private:
    SkyStepNoteData* FindNext(bool side) const;
    bool audioLoaded_ = false;  // a reset may make the song startable only once it can play
};

}  // namespace bb
