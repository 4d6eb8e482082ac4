/*
 * Builds the JSON chart of one difficulty from a song's analysed rhythm. Onsets are first thinned
 * to the difficulty's gap, then each kept hit gets a lane, a side and perhaps a hold, and at last
 * the notes are cut into segments at the phrase boundaries. Both the thinning and the cutting walk
 * forward once, so onsets and beats must come in ascending order. Nothing random is used: the same
 * rhythm, names and difficulty give the same text.
 */
#include "game/screens/convert/ImportedChart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

namespace bb {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kLanes = 4;
constexpr double kBaseNoteSpeed = 6.25;  // the battle's base speed, for the stored sizes
constexpr double kFallbackPhraseSeconds = 4.0;  // phrases when no beat was found

double Round6(double seconds) { return std::round(seconds * 1e6) / 1e6; }

// One kept hit before it is written, in seconds. A length of 0 is a tap; above 0 it is a hold.
struct Note {
    double start = 0.0;
    double length = 0.0;
    int lane = 0;
    bool player = false;
};

// Phrase boundaries in seconds: every kBeatsPerPhrase-th beat, or fixed steps without beats.
std::vector<double> PhraseStarts(const eng::RhythmData& rhythm) {
    // Phrase 0 starts at 0 even when the first beat comes later, so every hit falls into some
    // phrase.
    std::vector<double> starts{0.0};
    if (rhythm.beats.size() >= static_cast<std::size_t>(ImportedChart::kBeatsPerPhrase)) {
        // 20 beats give three phrases, starting at 0, beats[8] and beats[16].
        constexpr std::size_t kStep = ImportedChart::kBeatsPerPhrase;
        for (std::size_t i = kStep; i < rhythm.beats.size(); i += kStep) starts.push_back(rhythm.beats[i]);
    } else {
        // A 10 s song without enough beats gets phrases at 0, 4 and 8 s.
        for (double t = kFallbackPhraseSeconds; t < rhythm.length; t += kFallbackPhraseSeconds) starts.push_back(t);
    }
    return starts;
}

}  // namespace

double ImportedChart::MinGapSeconds(DifficultMode difficulty) {
    switch (difficulty) {
        case DifficultMode::easy: return 0.42;
        case DifficultMode::hard: return 0.12;
        default: return 0.21;
    }
}

std::string ImportedChart::Write(const eng::RhythmData& rhythm, const std::string& songName,
                                 const std::string& singer, DifficultMode difficulty) {
    const double gap = MinGapSeconds(difficulty);
    // Seconds per beat: 120 bpm gives 0.5, which is also the value used when no tempo was found.
    const double beat = rhythm.bpm > 0.f ? 60.0 / rhythm.bpm : 0.5;
    const std::vector<double> phrases = PhraseStarts(rhythm);
    auto phraseOf = [&](double t) {
        // The last phrase starting at or before t. With starts 0, 4 and 8, t = 4 gives 1: a hit
        // right on a boundary belongs to the new phrase.
        return static_cast<int>(std::upper_bound(phrases.begin(), phrases.end(), t) - phrases.begin()) - 1;
    };

    // The gap is measured from the last kept hit, not the last onset. On normal (0.21 s), onsets
    // at 1.0, 1.1 and 1.25 keep 1.0 and 1.25.
    std::vector<double> hits;
    for (double t : rhythm.onsets)
        if (t >= kFirstNoteSeconds && t < rhythm.length && (hits.empty() || t - hits.back() >= gap)) hits.push_back(t);

    std::vector<Note> notes;
    notes.reserve(hits.size());
    // Carried from note to note. At 120 bpm the limit is 0.375 s: from lane 3, a hit 0.3 s later
    // goes to lane 0, one 0.5 s later to lane 1.
    int lane = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        Note n;
        n.start = hits[i];
        const double next = i + 1 < hits.size() ? hits[i + 1] : rhythm.length;
        // A close hit steps to the next lane, a far one jumps across.
        if (i > 0) lane = (lane + (hits[i] - hits[i - 1] < beat * 0.75 ? 1 : 2)) % kLanes;
        n.lane = lane;
        n.player = phraseOf(n.start) % 2 == 1;
        // At 120 bpm a hold needs 1 s of room. A 2 s gap gives a 1 s hold, a 5 s gap is capped at
        // 1.5 s, and half the gap at most means a hold ends before the next note.
        if (next - n.start >= std::max(2.0 * beat, 0.8)) n.length = std::min((next - n.start) * 0.5, 1.5);
        notes.push_back(n);
    }

    Json track = Json::array();
    double longest = 0.0;
    // Shared by all phrases, so each note is written once, in the first phrase that ends after it.
    std::size_t next = 0;
    for (std::size_t p = 0; p < phrases.size(); ++p) {
        const double start = phrases[p];
        const double end = p + 1 < phrases.size() ? phrases[p + 1] : rhythm.length;
        Json groups = Json::array();
        for (; next < notes.size() && notes[next].start < end; ++next) {
            const Note& n = notes[next];
            const double length = Round6(n.length);
            longest = std::max(longest, length);
            Json note = Json::object();
            note["note_id"] = n.lane;
            note["start_time"] = Round6(n.start);
            note["vol"] = 1.0;
            note["length"] = length;
            note["sub_size_y"] = 0;
            // Every note is a group of its own: a section that repeats the lane, start and length,
            // says whose turn it is in mustHitSection, and holds the note itself.
            Json s = Json::object();
            s["num"] = 1;
            s["note_id"] = n.lane;
            s["mustHitSection"] = n.player;
            s["length"] = length;
            s["size_y"] = Round6(length * kBaseNoteSpeed);
            s["start_time"] = Round6(n.start);
            s["bpm"] = 0;
            s["notes"] = Json::array({note});
            s["extra_notes"] = Json::array();
            groups.push_back(Json::array({s}));
        }
        if (groups.empty()) continue;  // the clock expects at least one group per segment
        Json segment = Json::object();
        // Segment times are whole milliseconds, while the notes inside keep seconds.
        segment["start_time"] = std::lround(start * 1000);
        segment["end_time"] = std::lround(end * 1000);
        segment["speed"] = 1.0;
        segment["offset_time"] = 0;
        // Letters follow the phrase index, so a skipped empty phrase leaves a gap in them, and the
        // 27th phrase is "A" again.
        segment["segment_name"] = std::string(1, static_cast<char>('A' + static_cast<int>(p % 26)));
        segment["notes"] = std::move(groups);
        track.push_back(std::move(segment));
    }

    const int count = static_cast<int>(notes.size());
    Json root = Json::object();
    root["songName"] = songName;
    root["singer"] = singer;
    root["num_note"] = count;
    root["bpm"] = static_cast<int>(std::lround(rhythm.bpm));
    root["speed_offset"] = 0;
    root["min_length"] = 0;
    root["max_length"] = std::lround(longest * 1000);
    // Integer division: 10 notes give 2, 5 and 10.
    root["score_star_1"] = count / 4;
    root["score_star_2"] = count / 2;
    root["score_star_3"] = count;
    root["track_1"] = std::move(track);
    return root.dump(-1, ' ', /*ensure_ascii=*/true) + "\n";
}

}  // namespace bb
