#pragma once
// The chart of an imported song, made from its beats and onsets: every kept onset is a note,
// phrases of eight beats go to the opponent and the player in turn (the opponent sings first),
// a long gap before the next hit makes a hold, and each difficulty keeps hits at least its own
// gap apart. The text is the chart format the battle reads (game/music/chart/ChartReader).
#include <string>

#include "engine/audio/RhythmAnalyzer.h"
#include "game/state/catalogue/GameMode.h"

namespace bb {

class ImportedChart {
public:
    static constexpr int kBeatsPerPhrase = 8;
    static constexpr double kFirstNoteSeconds = 0.5;  // hits before this are the file's lead-in

    // Shortest time between two notes of one chart.
    static double MinGapSeconds(DifficultMode difficulty);
    static std::string Write(const eng::RhythmData& rhythm, const std::string& songName, const std::string& singer,
                             DifficultMode difficulty);
};

}  // namespace bb
