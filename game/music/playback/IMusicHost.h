#pragma once
// What the song clock needs of the battle controller that owns the song.
#include <string>
#include <vector>

#include "game/state/common/AppConstants.h"

namespace bb {

class MapData;

class IMusicHost {
public:
    virtual ~IMusicHost() = default;

    // Moves the song on by `seconds` (a song with a start time skips to it once loaded).
    virtual void SkipTime(float seconds) = 0;
    // Starts the count-down; kind 1 is the first start.
    virtual void startGame(int kind) = 0;

    // The battle's stage, passed to the music player's load; null while there is none.
    virtual const MapData* GetStage() const { return nullptr; }
    // The stage's per-difficulty chart texts (easy, normal, hard); null or empty when the stage
    // has none, and the chart comes from a file.
    virtual const std::vector<std::string>* GetStageChartTexts() const { return nullptr; }
    // The battle's note speed in world units per second (spaces the bonus notes).
    virtual float GetNoteSpeed() const { return AppConstants::BASE_NOTE_SPEED; }
};

}  // namespace bb
