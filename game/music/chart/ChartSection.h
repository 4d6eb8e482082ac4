#pragma once
// One section of a note group: it becomes one note on the highway. The fields carry the chart's
// key names so the code that reads them matches the chart text.
#include <string>
#include <vector>

#include "game/music/chart/NoteData.h"

namespace bb {

struct ChartSection {
    int num = 0;
    int note_id = 0;
    bool mustHitSection = false;
    // "" when the chart has no tag, else the value as compact JSON text: a JSON string keeps its
    // quotes (and escapes). Read it through TagText().
    std::string note_tag;
    float length = 0.f;  // seconds
    float size_y = 0.f;
    float start_time = 0.f;  // song seconds
    float speed = 0.f;       // the enclosing segment's speed
    // Never empty once read: a section written without notes gets one made from its own values.
    std::vector<NoteData> notes;
    std::vector<NoteData> extra_notes;
    int bpm = 0;  // above 0: the beat clock changes tempo when the group is spawned

    // note_tag with every double quote removed, as every consumer wants it.
    std::string TagText() const {
        std::string out;
        TagTextInto(out);
        return out;
    }
    // The same written over `out`, its storage kept.
    void TagTextInto(std::string& out) const {
        out.clear();
        for (char c : note_tag)
            if (c != '"') out.push_back(c);
    }
};

}  // namespace bb
