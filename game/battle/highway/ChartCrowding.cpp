/*
 * Works out from a chart the largest number of notes that can be on the highway together, and of
 * hits that can fall close together. Both questions become time intervals with an opening and a
 * closing change, and MostAtOnce sweeps over them for the peak. Tagged sections are left out, and
 * the results are capped at kMost.
 */
#include "game/battle/highway/ChartCrowding.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/battle/flow/GameController.h"
#include "game/battle/highway/NoteHighway.h"
#include "game/music/chart/ChartSegment.h"
#include "game/music/chart/LevelData.h"
#include "game/music/chart/NoteGroup.h"
#include "game/state/common/AppConstants.h"

namespace bb {
namespace {

constexpr float kSlack = 0.1f;  // a few frames, for hits a little early or late

// The most intervals open at once: `changes` holds (time, +n) where n open and (time, -n) where
// they close.
int MostAtOnce(std::vector<std::pair<float, int>>& changes) {
    // Pairs with equal times sort by their change, so a closing comes before an opening and
    // intervals that merely touch do not overlap: 1..2 and 2..3 give 1. The caller's list is
    // reordered.
    std::sort(changes.begin(), changes.end());
    int open = 0, most = 0;
    for (const auto& [time, change] : changes) most = std::max(most, open += change);
    return std::min(most, ChartCrowding::kMost);
}

template <class F> void ForEachPlainSection(const LevelData& chart, F&& f) {
    for (const ChartSegment& segment : chart.segments)
        for (const NoteGroup& group : segment.notes)
            for (const ChartSection& section : group.sections)
                if (section.note_tag.empty()) f(section);  // special notes have pools of their own
}

// Both counts use this capped length, so one overlong section cannot stay open for the rest of the
// song.
float LengthOf(const ChartSection& section) { return std::min(section.length, NoteHighway::kLongestNote); }

bool IsHold(float length, float speed) {
    return std::max(length * speed, AppConstants::NOTE_SIZE) >= GameController::DEFAULT_BOX_SIZE_OF_NOTE_SINGLE;
}

}  // namespace

ChartCrowding::Notes ChartCrowding::MostOnHighway(const LevelData& chart, float speed, float before, float after,
                                                  int copies) {
    // Taps and holds are swept apart, so their peaks may lie at different moments. A section at 10
    // with length 2, before 3 and after 1 is open from 6.9 to 13.1.
    std::vector<std::pair<float, int>> taps, holds;
    ForEachPlainSection(chart, [&](const ChartSection& section) {
        const float length = LengthOf(section);
        auto& list = IsHold(length, speed) ? holds : taps;
        list.emplace_back(section.start_time - before - kSlack, copies);
        list.emplace_back(section.start_time + length + after + kSlack, -copies);
    });
    return {MostAtOnce(taps), MostAtOnce(holds)};
}

// Each hit opens a window of the given length, so windows open together are hits close together.
// With 0.5 seconds, hits at 1.0, 1.4 and 2.2 give 0.9..1.6, 1.3..2.0 and 2.1..2.8, a peak of 2.
int ChartCrowding::MostHitsWithin(const LevelData& chart, float speed, float seconds) {
    std::vector<std::pair<float, int>> hits;
    auto hit = [&hits, seconds](float at) {
        hits.emplace_back(at - kSlack, 1);
        hits.emplace_back(at + seconds + kSlack, -1);
    };
    ForEachPlainSection(chart, [&](const ChartSection& section) {
        const float length = LengthOf(section);
        hit(section.start_time);
        // A hold counts a second time at its end.
        if (length * speed >= GameController::DEFAULT_BOX_SIZE_OF_NOTE_SINGLE) hit(section.start_time + length);
    });
    return MostAtOnce(hits);
}

}  // namespace bb
