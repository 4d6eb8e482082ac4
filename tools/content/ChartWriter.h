#pragma once
// Charts in the game's chart format: root values, then "track_1", a list of segments holding
// note groups (notes due together) of sections (one note each).
#include <string>

#include "Melody.h"
#include "SongSource.h"

namespace content {

// The chart text of one difficulty; with the song's short keys for that difficulty the object
// keys are written in their two-letter form and texts with \u escapes.
std::string WriteChart(const SongSource& song, const Melody& melody, Difficulty d);

// Seconds of chart time, rounded to the microsecond so the texts stay short.
double ChartSeconds(double seconds);

}  // namespace content
