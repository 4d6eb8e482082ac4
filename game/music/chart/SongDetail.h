#pragma once
// Note counts of a chart per side, for the two-player mode.
namespace bb {

struct SongDetail {
    int PlayerNoteUnits = 0;
    int OpponentNoteUnits = 0;
    int PlayerNoteCount = 0;
    int OpponentNoteCount = 0;
};

}  // namespace bb
