#pragma once
// One timed chart event, read from a chart-event text. Entries of the dispatcher are matched
// against its note id, tag and side; the name and values only build the tag.
#include <string>

namespace bb {

struct ChartEventRecord {
    int noteId = 0;
    std::string tag;
    std::string name;
    std::string value1;
    std::string value2;
    float time = 0.f;  // song seconds
    bool mustHitSection = false;
    bool fired = false;  // raised or skipped; never cleared in a scene
};

}  // namespace bb
