#include "EventWriter.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace content {
namespace {

using Json = nlohmann::ordered_json;

long long Millis(const Melody& m, double beat) { return std::llround(beat * m.secondsPerBeat * 1000); }

}  // namespace

// Per section: a cheer at the last beat of each opponent section and a lyric at the start of
// each player section; the intro section has none. Names are plain words, so their tags are the
// names themselves.
std::string WriteSectionEvents(const SongSource& song, const Melody& m) {
    Json sections = Json::array();
    Json intro = Json::object();
    intro["mustHitSection"] = false;
    intro["sectionNotes"] = Json::array();
    sections.push_back(std::move(intro));
    std::size_t line = 0;
    for (int s = 0; s < m.sections; ++s) {
        const bool player = Melody::IsPlayerSection(s);
        const double start = m.SectionStartBeat(s);
        Json notes = Json::array();
        if (player) {
            notes.push_back(Json::array({Millis(m, start), 1, "Lyric", "", song.lyrics[line % song.lyrics.size()]}));
            ++line;
        } else {
            notes.push_back(Json::array({Millis(m, start + kBeatsPerSection - 1), 0, "Hey!", "hey", ""}));
        }
        Json section = Json::object();
        section["mustHitSection"] = player;
        section["sectionNotes"] = std::move(notes);
        sections.push_back(std::move(section));
    }
    Json root = Json::object();
    root["song"] = Json::object();
    root["song"]["notes"] = std::move(sections);
    return root.dump(1, '\t') + "\n";
}

// As a list: a camera zoom at every section start, a lyric line with each player section (an
// empty one at its end, which hides it) and
// the opponent's "hey" at the end of its sections.
std::string WriteListEvents(const SongSource& song, const Melody& m) {
    Json events = Json::array();
    std::size_t line = 0;
    for (int s = 0; s < m.sections; ++s) {
        const bool player = Melody::IsPlayerSection(s);
        const double start = m.SectionStartBeat(s);
        Json atStart = Json::array({Json::array({"Add Camera Zoom", "", ""})});
        if (player) {
            atStart.push_back(Json::array({"Lyric", "", song.lyrics[line % song.lyrics.size()]}));
            ++line;
        }
        events.push_back(Json::array({Millis(m, start), std::move(atStart)}));
        // An empty line at the section's end takes the line away with its singer.
        if (player)
            events.push_back(Json::array(
                {Millis(m, start + kBeatsPerSection), Json::array({Json::array({"Lyric", "", ""})})}));
        if (!player)
            events.push_back(Json::array(
                {Millis(m, start + kBeatsPerSection - 1), Json::array({Json::array({"Play Animation", "hey", ""})})}));
    }
    Json root = Json::object();
    root["song"] = Json::object();
    root["song"]["events"] = std::move(events);
    return root.dump(1, '\t') + "\n";
}

}  // namespace content
