#pragma once
// Reads a chart text into a LevelData in one pass over the text, without building a JSON tree:
// the records are made as the parser walks the text. Short keys are expanded as object keys
// only, so values (names, tags, escapes, numbers) are never rewritten.
#include <string>
#include <string_view>

namespace bb {

class LevelData;
struct ChartSection;

class ChartReader {
public:
    struct Options {
        bool expandTagKey = true;    // "q1" is a short key for "note_tag"
        bool buildSegments = true;   // false: sections go to LevelData::OnSection and are not kept
    };

    // Fills `out` (already reset) from `text`; false on a fault, with out.error set.
    static bool Read(LevelData& out, std::string_view text, const Options& options);

private:
    class Handler;
    // What the parse handler may do to the chart it fills.
    static void Fail(LevelData& out, std::string why);
    static void Section(LevelData& out, const ChartSection& section, int groupIndex);
};

}  // namespace bb
