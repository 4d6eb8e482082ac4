#pragma once
// One element of a chart's "track_1": its note groups in play order and a few stored values.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/music/chart/NoteGroup.h"

namespace bb {

struct ChartSegment {
    int start_time = 0;
    int end_time = 0;
    float speed = 0.f;  // copied into every section of the segment
    int offset_time = 0;
    nlohmann::json segment_name;  // the value as read; null when absent
    std::vector<NoteGroup> notes;  // may be empty; the song clock passes over such a segment
};

}  // namespace bb
