#pragma once
// How crowded a chart's plain (untagged) notes get: the most of each kind on the highway at
// once, and the most hits within a stretch of time. The highway sizes its pools from these
// while a song loads, so its play takes every note and effect from a pool.
namespace bb {

class LevelData;

class ChartCrowding {
public:
    struct Notes {
        int taps = 0, holds = 0;
    };

    // Counts stop here: a chart past it grows its pools in play rather than at load.
    static constexpr int kMost = 1024;

    // A note is on the highway from `before` seconds ahead of its line time to `after` seconds
    // past its end; `copies` notes are made of each section. `speed` (units per second) tells
    // holds from taps as the highway does.
    static Notes MostOnHighway(const LevelData& chart, float speed, float before, float after, int copies);
    // The most hits (heads, and hold tails) within any `seconds`, a few frames either side.
    static int MostHitsWithin(const LevelData& chart, float speed, float seconds);
};

}  // namespace bb
