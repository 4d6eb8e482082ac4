/*
 * Turns the song catalogue and one chart source per song into SongSource records. ReadSongSources
 * first checks the catalogue's entries, then rejects stray chart files, and last has
 * ReadChartSource complete each record in place. Both readers take their values through Fields,
 * which checks types and ranges and throws a ContentError naming the file. The records come back
 * in catalogue order.
 */
#include "SongSource.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ContentError.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJsonFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        // An empty file also ends up here as a parse error.
        return json::parse(text.str());
    } catch (const json::parse_error& e) {
        throw ContentError(file, std::string("is not JSON: ") + e.what());
    }
}

// Strict reads of one object's values; every message names the file and the key.
class Fields {
public:
    Fields(const json& object, fs::path file, std::string where)
        : object_(object), file_(std::move(file)), where_(std::move(where)) {
        // Checked once here, so a value of the wrong kind is reported as such and not as a missing
        // key.
        if (!object_.is_object()) Fail("should be an object");
    }

    // Null means the key is absent. A key holding JSON null is found, so it fails the type checks
    // instead of taking a fallback.
    const json* Find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    std::string Text(const char* key) const {
        const json* v = Find(key);
        if (!v) Fail(std::string("has no \"") + key + "\"");
        if (!v->is_string() || v->get_ref<const std::string&>().empty())
            Fail(std::string("\"") + key + "\" should be a non-empty text");
        return v->get<std::string>();
    }
    // The fallback stands in only for an absent key; an empty text still fails.
    std::string TextOr(const char* key, const std::string& fallback) const {
        return Find(key) ? Text(key) : fallback;
    }
    bool FlagOr(const char* key, bool fallback) const {
        const json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(std::string("\"") + key + "\" should be true or false");
        return v->get<bool>();
    }
    double Number(const char* key, double lo, double hi) const {
        const json* v = Find(key);
        if (!v) Fail(std::string("has no \"") + key + "\"");
        return CheckNumber(key, *v, lo, hi);
    }
    double NumberOr(const char* key, double fallback, double lo, double hi) const {
        const json* v = Find(key);
        return v ? CheckNumber(key, *v, lo, hi) : fallback;
    }
    // Accepts 3.0 but not 3.5. The value passes through a double, so the bounds must stay where
    // doubles hold whole numbers exactly.
    long long Integer(const char* key, double lo, double hi) const {
        const double d = Number(key, lo, hi);
        if (d != std::floor(d)) Fail(std::string("\"") + key + "\" should be a whole number");
        return static_cast<long long>(d);
    }
    // An absent key gives an empty list. Empty texts pass, so a caller that cannot use them must
    // check.
    std::vector<std::string> TextListOr(const char* key) const {
        std::vector<std::string> out;
        const json* v = Find(key);
        if (!v) return out;
        if (!v->is_array()) Fail(std::string("\"") + key + "\" should be a list of texts");
        for (const json& e : *v) {
            if (!e.is_string()) Fail(std::string("\"") + key + "\" should be a list of texts");
            out.push_back(e.get<std::string>());
        }
        return out;
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw ContentError(file_, where_.empty() ? what : where_ + " " + what);
    }

private:
    double CheckNumber(const char* key, const json& v, double lo, double hi) const {
        if (!v.is_number()) Fail(std::string("\"") + key + "\" should be a number");
        const double d = v.get<double>();
        // Both ends are allowed, and the negated form would turn away a NaN too.
        if (!(d >= lo && d <= hi)) {
            std::ostringstream range;
            range << "\"" << key << "\" is " << v.dump() << ", outside " << lo << " to " << hi;
            Fail(range.str());
        }
        return d;
    }

    // Only a reference: the parsed JSON must outlive this reader.
    const json& object_;
    fs::path file_;
    std::string where_;
};

// The match is exact, so "bb" or "E#" fails; the sharp and flat spellings of a pitch share a
// number.
int ParseKey(const Fields& f, const std::string& name) {
    static const std::map<std::string, int> kSemitone = {
        {"C", 0}, {"C#", 1}, {"Db", 1}, {"D", 2}, {"D#", 3}, {"Eb", 3}, {"E", 4}, {"F", 5}, {"F#", 6},
        {"Gb", 6}, {"G", 7}, {"G#", 8}, {"Ab", 8}, {"A", 9}, {"A#", 10}, {"Bb", 10}, {"B", 11}};
    auto it = kSemitone.find(name);
    if (it == kSemitone.end()) f.Fail("\"key\" should be a note name such as \"A\", \"F#\" or \"Bb\", not \"" + name + "\"");
    // The bass root lies between G2 (43) and F#3 (54), low enough to sit under the voices.
    const int n = 36 + it->second;
    // G to B stay at 43 to 47, and C to F# move up an octave to 48 to 54: "A" gives 36 + 9 = 45,
    // "F#" gives 42 + 12 = 54.
    return it->second > 6 ? n : n + 12;
}

// Needs song.id set from the catalogue.
void ReadChartSource(SongSource& song, const fs::path& file) {
    const json root = ReadJsonFile(file);
    const Fields f(root, file, "");
    if (f.Text("song") != song.id) f.Fail("\"song\" should be \"" + song.id + "\", the id its file is named after");
    // Kept for later errors too: MakeMelody names this file when the song is too short.
    song.sourceFile = file;
    song.bpm = static_cast<int>(f.Integer("bpm", 60, 200));
    song.lengthSeconds = f.Number("lengthSeconds", 10, 300);
    song.speed = f.Number("speed", 0.1, 10);
    song.speedOffset = f.NumberOr("speedOffset", 0, -5, 10);
    // The upper bound is 2^53 - 1; larger seeds could be rounded to a neighbour without notice.
    song.seed = static_cast<std::uint64_t>(f.Integer("seed", 0, 9007199254740991.0));
    song.rootNote = ParseKey(f, f.Text("key"));
    song.density = f.NumberOr("density", 1, 0.1, 1);
    for (const std::string& d : f.TextListOr("shortKeys")) {
        if (d == "easy") song.shortKeys[0] = true;
        else if (d == "normal") song.shortKeys[1] = true;
        else if (d == "hard") song.shortKeys[2] = true;
        else f.Fail("\"shortKeys\" names \"" + d + "\", not one of easy, normal, hard");
    }
    for (const std::string& form : f.TextListOr("events")) {
        if (form == "sections") song.sectionEvents = true;
        else if (form == "list") song.listEvents = true;
        else f.Fail("\"events\" names \"" + form + "\", not one of sections, list");
    }
    song.lyrics = f.TextListOr("lyrics");
    // The event writers pick a line by the remainder of lyrics.size(), so an empty list would
    // divide by zero.
    if ((song.sectionEvents || song.listEvents) && song.lyrics.empty())
        f.Fail("has chart events but no \"lyrics\" for their lyric lines");
    // In the event list an empty lyric hides the line on show, so a source line may not be empty.
    for (const std::string& line : song.lyrics)
        if (line.empty()) f.Fail("\"lyrics\" has an empty line");
    // Catches a misspelt optional key, which would otherwise quietly take its fallback. A newly
    // read key must be added here as well.
    static const std::set<std::string> kKnown = {"_about", "song",   "bpm",       "lengthSeconds", "speed",
                                                 "speedOffset", "seed", "key",    "density",       "shortKeys",
                                                 "events", "lyrics"};
    for (auto it = root.begin(); it != root.end(); ++it)
        if (!kKnown.count(it.key())) f.Fail("has an unknown key \"" + it.key() + "\"");
}

}  // namespace

const char* DifficultyName(Difficulty d) {
    switch (d) {
        case Difficulty::Easy: return "easy";
        case Difficulty::Hard: return "hard";
        case Difficulty::Normal: break;
    }
    return "normal";
}

// For file id "abc" the names are "abc-easy", "abc" and "abc-hard". File ids cannot contain "-",
// so one song's normal chart never takes another's suffixed name.
std::string SongSource::ChartName(Difficulty d) const {
    return d == Difficulty::Normal ? fileId : fileId + "-" + DifficultyName(d);
}

std::vector<SongSource> ReadSongSources(const fs::path& contentRoot) {
    const fs::path catalogueFile = contentRoot / "catalogue" / "songs.json";
    const json catalogue = ReadJsonFile(catalogueFile);
    const Fields top(catalogue, catalogueFile, "");
    const json* list = top.Find("songs");
    if (!list || !list->is_array() || list->empty()) top.Fail("should hold a non-empty \"songs\" list");

    std::vector<SongSource> songs;
    std::set<std::string> ids, fileIds;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Fields f((*list)[i], catalogueFile, "song " + std::to_string(i));
        SongSource s;
        s.id = f.Text("id");
        // An id used as the fallback must itself pass the file name check below; an id with
        // capitals needs its own "fileId".
        s.fileId = f.TextOr("fileId", s.id);
        s.songName = f.Text("songName");
        s.singer = f.Text("singer");
        s.hasVocal = f.FlagOr("hasVocal", true);
        if (!f.FlagOr("isIncludeInBuild", true)) {
            s.packWeek = f.TextOr("weekId", "");
            // all_of is true for an empty text, so a missing "weekId" needs the separate empty
            // check.
            const bool safeWeek = !s.packWeek.empty() && std::all_of(s.packWeek.begin(), s.packWeek.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
            });
            if (!safeWeek) f.Fail("a song that is not built in needs a \"weekId\" of a-z, 0-9, - and _: it names its pack");
        }
        // No empty check is needed here, as Text has already refused empty ids.
        const bool safeName = std::all_of(s.fileId.begin(), s.fileId.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        });
        if (!safeName) f.Fail("\"fileId\" \"" + s.fileId + "\" should use only a-z, 0-9 and _: it names files");
        // insert reports false in second when the value is already there. Ids name the chart
        // sources and file ids the charts, so both must be unique.
        if (!ids.insert(s.id).second) f.Fail("repeats the id \"" + s.id + "\"");
        if (!fileIds.insert(s.fileId).second) f.Fail("repeats the file id \"" + s.fileId + "\"");
        songs.push_back(std::move(s));
    }

    const fs::path sourceDir = contentRoot / "songs";
    std::error_code ec;
    // With an error code is_directory returns false instead of throwing, so a failed lookup also
    // ends in a ContentError.
    if (!fs::is_directory(sourceDir, ec)) throw ContentError(sourceDir, "is missing: every song needs a chart source there");
    for (const fs::directory_entry& e : fs::directory_iterator(sourceDir)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        // Needs the full set of ids, so this scan follows the catalogue loop. It catches a source
        // left behind when a song is renamed or removed.
        if (!ids.count(e.path().stem().string()))
            throw ContentError(e.path(), "is the chart source of a song that is not in the catalogue");
    }
    for (SongSource& s : songs) {
        const fs::path file = sourceDir / (s.id + ".json");
        if (!fs::is_regular_file(file, ec)) throw ContentError(file, "is missing: song \"" + s.id + "\" has no chart source");
        ReadChartSource(s, file);
    }
    return songs;
}

}  // namespace content
