/*
 * Writes the chart of one song at one difficulty as JSON text. WriteChart walks the melody's notes
 * once, cutting them into segments of a few sections and, inside those, into groups of notes
 * struck together; Section builds the entry for each note. The tree is built with long key names
 * throughout, and Shorten renames them at the very end if the song asks for it for that
 * difficulty. Key order in the output is the order of insertion, because the JSON type is the
 * ordered one.
 */
#include "ChartWriter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

namespace content {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kSectionsPerSegment = 2;
constexpr double kBaseNoteSpeed = 6.25;  // the battle's base speed, for the stored sizes

// Keys missing from this table, such as "vol", "bpm" and "segment_name", keep their long names in
// a short-key chart.
const std::map<std::string, std::string>& ShortKeys() {
    static const std::map<std::string, std::string> kKeys = {
        {"singer", "a1"},  {"start_time", "b1"}, {"min_length", "c1"},  {"max_length", "d1"},
        {"num_note", "e1"}, {"mustHitSection", "f1"}, {"track_1", "g1"}, {"note_id", "h1"},
        {"sub_size_y", "i1"}, {"size_y", "k1"}, {"extra_notes", "l1"}, {"length", "n1"},
        {"notes", "o1"},    {"num", "p1"},        {"note_tag", "q1"}};
    return kKeys;
}

// Builds a renamed copy, going down through arrays and objects; only keys change, so a string
// value that equals a long key stays as it is.
Json Shorten(const Json& v) {
    if (v.is_array()) {
        Json out = Json::array();
        for (const Json& e : v) out.push_back(Shorten(e));
        return out;
    }
    if (!v.is_object()) return v;
    Json out = Json::object();
    for (auto it = v.begin(); it != v.end(); ++it) {
        auto s = ShortKeys().find(it.key());
        out[s == ShortKeys().end() ? it.key() : s->second] = Shorten(it.value());
    }
    return out;
}

// One note as a section of its own: the outer object repeats the lane, start and length of the
// single entry in "notes". Beats become seconds here.
Json Section(const MelodyNote& n, double secondsPerBeat) {
    const double start = ChartSeconds(n.beat * secondsPerBeat);
    const double length = ChartSeconds(n.beats * secondsPerBeat);
    // The voice sings hard-only notes softer; "vol" says how loud.
    const double vol = n.level == 2 ? 0.6 : 1.0;
    Json note = Json::object();
    note["note_id"] = n.lane;
    note["start_time"] = start;
    note["vol"] = vol;
    note["length"] = length;
    note["sub_size_y"] = 0;

    Json s = Json::object();
    s["num"] = 1;
    s["note_id"] = n.lane;
    s["mustHitSection"] = n.player;
    s["length"] = length;
    // Taken from the rounded length, then rounded again: 0.4 s gives 0.4 * 6.25 = 2.5.
    s["size_y"] = ChartSeconds(length * kBaseNoteSpeed);
    s["start_time"] = start;
    s["bpm"] = 0;
    s["notes"] = Json::array({note});
    s["extra_notes"] = Json::array();
    return s;
}

}  // namespace

// Rounds to whole microseconds, so 1/3 is stored as 0.333333 and not with a long tail of digits.
double ChartSeconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }

std::string WriteChart(const SongSource& song, const Melody& melody, Difficulty d) {
    const std::vector<MelodyNote> notes = melody.For(d);
    const double spb = melody.secondsPerBeat;

    Json track = Json::array();
    // Rounds up, so an odd section count gets a shorter last segment: 5 sections make 3 segments,
    // the last with one section.
    const int segments = (melody.sections + kSectionsPerSegment - 1) / kSectionsPerSegment;
    double longest = 0;
    // Runs on across the segments and never goes back, so the notes must come ordered by section,
    // with notes of one beat and side next to each other.
    std::size_t next = 0;
    for (int seg = 0; seg < segments; ++seg) {
        const int firstSection = seg * kSectionsPerSegment;
        const int endSection = std::min(firstSection + kSectionsPerSegment, melody.sections);
        Json groups = Json::array();
        while (next < notes.size() && notes[next].section < endSection) {
            // Notes of one side due at the same beat come out together as one group.
            Json group = Json::array();
            const MelodyNote& head = notes[next];
            // Compares beats as they come from the melody, before any scaling or rounding. Two
            // sides singing on the same beat get a group each.
            while (next < notes.size() && notes[next].beat == head.beat && notes[next].player == head.player) {
                group.push_back(Section(notes[next], spb));
                longest = std::max(longest, notes[next].beats * spb);
                ++next;
            }
            groups.push_back(std::move(group));
        }
        if (groups.empty()) continue;  // the clock expects at least one group per segment
        Json segment = Json::object();
        // Segment times are whole milliseconds, while the notes inside carry seconds.
        segment["start_time"] = std::lround(melody.SectionStartBeat(firstSection) * spb * 1000);
        segment["end_time"] = std::lround(melody.SectionStartBeat(endSection) * spb * 1000);
        segment["speed"] = song.speed;
        segment["offset_time"] = 0;
        // Follows the segment's place in the song, not in the track: if the second segment is
        // empty, A is followed by C. After Z it starts again at A.
        segment["segment_name"] = std::string(1, static_cast<char>('A' + seg % 26));
        segment["notes"] = std::move(groups);
        track.push_back(std::move(segment));
    }

    const int count = static_cast<int>(notes.size());
    Json root = Json::object();
    root["songName"] = song.songName;
    root["singer"] = song.singer;
    root["num_note"] = count;
    root["bpm"] = song.bpm;
    root["speed_offset"] = song.speedOffset;
    root["min_length"] = 0;
    root["max_length"] = std::lround(longest * 1000);
    // One star per quarter, half and all of the notes hit.
    root["score_star_1"] = count / 4;
    root["score_star_2"] = count / 2;
    root["score_star_3"] = count;
    root["track_1"] = std::move(track);

    const bool shortKeys = song.shortKeys[static_cast<int>(d)];
    // The long form is indented with tabs for reading; the short one goes on a single line with
    // non-ASCII characters escaped.
    if (!shortKeys) return root.dump(1, '\t') + "\n";
    return Shorten(root).dump(-1, ' ', /*ensure_ascii=*/true) + "\n";
}

}  // namespace content
