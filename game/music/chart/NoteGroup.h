#pragma once
// The sections that come due together. The song clock hands out the chart's own groups (not
// copies), so marks set on them stay until the clock is reset.
#include <cstddef>
#include <vector>

#include "game/music/chart/ChartSection.h"

namespace bb {

class NoteGroup {
public:
    // Never empty once read: the reader drops groups without sections.
    std::vector<ChartSection> sections;

    std::size_t size() const { return sections.size(); }
    bool empty() const { return sections.empty(); }
    ChartSection& operator[](std::size_t i) { return sections[i]; }
    const ChartSection& operator[](std::size_t i) const { return sections[i]; }
    ChartSection& front() { return sections.front(); }
    const ChartSection& front() const { return sections.front(); }
    auto begin() { return sections.begin(); }
    auto end() { return sections.end(); }
    auto begin() const { return sections.begin(); }
    auto end() const { return sections.end(); }

    // The first note of the first section: its `spawned` mark is the group's.
    NoteData* Head() { return sections.empty() || sections[0].notes.empty() ? nullptr : &sections[0].notes[0]; }
    const NoteData* Head() const {
        return sections.empty() || sections[0].notes.empty() ? nullptr : &sections[0].notes[0];
    }
    // When the group is due: the first section's start time.
    float StartTime() const { return sections.empty() ? 0.f : sections[0].start_time; }
};

}  // namespace bb
