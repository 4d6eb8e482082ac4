#pragma once
// Reads the two forms of chart-event text:
//   per section: {"song": {"notes": [{"mustHitSection": f, "sectionNotes": [[ms, id, name, v1, v2], ...]}, ...]}}
//   event list:  {"song": {"events": [[ms, [[name, v1, v2], ...]], ...]}}
// A text of the wrong shape stops the reading where it breaks: the records before it are kept
// and the reason is returned.
#include <string>
#include <string_view>
#include <vector>

#include "game/music/chart/ChartEventRecord.h"

namespace bb {

class ChartEventReader {
public:
    // Appends the per-section records in file order. The tag is name-value1-value2 with
    // `convertTags`, else the name as compact JSON with its double quotes removed. False, with
    // the reason in `error`, when the text is not of this shape.
    static bool ReadSections(std::string_view text, bool convertTags, std::vector<ChartEventRecord>& out,
                             std::string& error);
    // Appends the event-list records (note id -1, the player's side) in file order.
    static bool ReadList(std::string_view text, std::vector<ChartEventRecord>& out, std::string& error);

    // name + "-" + value 1 + "-" + value 2
    static std::string ListTag(const std::string& name, const std::string& value1, const std::string& value2);
};

}  // namespace bb
