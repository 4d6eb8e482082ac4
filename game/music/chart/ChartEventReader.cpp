/*
 * Turns chart-event text into ChartEventRecord entries, for either the per-section form or the
 * event list. Both readers take the same path: ParseBounded makes the JSON, SongArray finds the
 * array to walk, and the small converters turn loosely typed values into ints, texts and flags.
 * Records are appended one at a time, so a bad entry ends the reading with the earlier ones
 * already in the caller's list. Neither reader empties that list first.
 */
#include "game/music/chart/ChartEventReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace bb {
namespace {

using nlohmann::json;

// The whole text must be the number: "12.5" gives 12.5, while "12.5s", " 12.5" and an empty text
// give nothing. from_chars ignores the locale, so the decimal point is a dot on every machine.
std::optional<double> NumberText(const std::string& s) {
    double d = 0;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(begin, end, d);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return d;
}

// A number, or a text holding one; none otherwise.
std::optional<double> NumberOf(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return NumberText(v.get<std::string>());
    return std::nullopt;
}

// Truncated towards zero, held to the range of an int; 0 for what is not a number.
int IntOf(const json* v) {
    if (!v) return 0;
    if (v->is_number_integer()) {
        const auto n = v->get<long long>();
        // Clamped before the cast, so 3000000000 becomes 2147483647 instead of wrapping to a
        // negative id.
        return static_cast<int>(std::clamp<long long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    const std::optional<double> d = NumberOf(*v);
    if (!d || std::isnan(*d)) return 0;
    const double t = std::trunc(*d);
    // Both bounds are tested before the cast, because converting a double outside the int range is
    // undefined. For example "-2.9" truncates to -2 and 1e12 gives 2147483647.
    if (t <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (t >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

// A value's plain text: a text as it is, anything else as its JSON; nothing for no value.
std::string TextOf(const json* v) {
    if (!v || v->is_null()) return "";
    if (v->is_string()) return v->get<std::string>();
    return v->dump();
}

// Absent and null are false, numbers are true unless zero, and an array or object is true. Of the
// texts only the empty one and "false" in any letter case are false, so the text "0" counts as
// true.
bool FlagOf(const json* v) {
    if (!v || v->is_null()) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (s == "false") return false;
        return !s.empty();
    }
    return true;
}

// Deepest value an event file may hold: writing a JSON value out recurses once per level.
constexpr int kMaxDepth = 64;

// The file's JSON; discarded when it is not JSON or nests deeper than kMaxDepth.
json ParseBounded(std::string_view text, std::string& error) {
    error.clear();
    bool tooDeep = false;
    json::parser_callback_t cb = [&tooDeep](int depth, json::parse_event_t event, json&) {
        if (depth > kMaxDepth && (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start))
            tooDeep = true;
        // A false return makes the parser drop values but not stop reading, so tooDeep stays set
        // and is tested again after the parse.
        return !tooDeep;
    };
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which SongArray reports.
    json root = json::parse(text, cb, false);
    if (tooDeep) {
        error = "a value is nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return json(json::value_t::discarded);
    }
    return root;
}

// Indexing a const JSON array past its end is undefined, so short entries go through here. The
// null result then reads as 0 in IntOf and as an empty text in TextOf.
const json* At(const json& array, std::size_t i) { return i < array.size() ? &array[i] : nullptr; }

float SecondsOf(double ms) { return static_cast<float>(ms / 1000.0); }

// The "song" object's array under `key`, or the reason it is missing.
const json* SongArray(const json& root, const char* key, std::string& error) {
    if (root.is_discarded()) {
        // A reason already set by ParseBounded, such as too deep nesting, is kept rather than
        // replaced by the general one.
        if (error.empty()) error = "not JSON";
        return nullptr;
    }
    auto song = root.is_object() ? root.find("song") : root.end();
    if (!root.is_object() || song == root.end() || !song->is_object()) {
        error = "no \"song\" object";
        return nullptr;
    }
    auto list = song->find(key);
    if (list == song->end() || !list->is_array()) {
        error = std::string("no \"song\".\"") + key + "\" list";
        return nullptr;
    }
    // Points into root, so the caller must keep root alive while it walks the array.
    return &*list;
}

}  // namespace

std::string ChartEventReader::ListTag(const std::string& name, const std::string& value1, const std::string& value2) {
    return name + "-" + value1 + "-" + value2;
}

bool ChartEventReader::ReadSections(std::string_view text, bool convertTags, std::vector<ChartEventRecord>& out,
                                    std::string& error) {
    const json root = ParseBounded(text, error);
    const json* sections = SongArray(root, "notes", error);
    if (!sections) return false;
    for (std::size_t s = 0; s < sections->size(); ++s) {
        const json& section = (*sections)[s];
        const std::string where = "section " + std::to_string(s);
        auto notes = section.is_object() ? section.find("sectionNotes") : section.end();
        if (!section.is_object() || notes == section.end() || !notes->is_array()) {
            error = where + " has no \"sectionNotes\" list";
            return false;
        }
        auto flag = section.find("mustHitSection");
        const bool mustHit = FlagOf(flag == section.end() ? nullptr : &*flag);
        for (std::size_t e = 0; e < notes->size(); ++e) {
            const json& entry = (*notes)[e];
            // Only the time is required. It may be a number or a numeric text, so 1500 and "1500"
            // both become 1.5 seconds, and the missing later members take their empty values.
            const std::optional<double> ms = entry.is_array() && !entry.empty() ? NumberOf(entry[0]) : std::nullopt;
            if (!ms) {
                error = where + " entry " + std::to_string(e) + " is not [time in ms, id, name, value 1, value 2]";
                return false;
            }
            ChartEventRecord r;
            r.noteId = IntOf(At(entry, 1));
            r.name = TextOf(At(entry, 2));
            r.value1 = TextOf(At(entry, 3));
            r.value2 = TextOf(At(entry, 4));
            if (convertTags) {
                r.tag = ListTag(r.name, r.value1, r.value2);
            } else if (const json* name = At(entry, 2); name && !name->is_null()) {
                // Dumping also covers names that are not texts: "Hey" gives Hey, and ["x",1] gives
                // [x,1]. With a missing or null name the tag stays empty.
                r.tag = name->dump();
                std::erase(r.tag, '"');
            }
            r.time = SecondsOf(*ms);
            r.mustHitSection = mustHit;
            out.push_back(std::move(r));
        }
    }
    return true;
}

bool ChartEventReader::ReadList(std::string_view text, std::vector<ChartEventRecord>& out, std::string& error) {
    const json root = ParseBounded(text, error);
    const json* entries = SongArray(root, "events", error);
    if (!entries) return false;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const json& entry = (*entries)[i];
        const std::string where = "event entry " + std::to_string(i);
        const std::optional<double> ms = entry.is_array() && !entry.empty() ? NumberOf(entry[0]) : std::nullopt;
        if (!ms || entry.size() < 2 || !entry[1].is_array()) {
            error = where + " is not [time in ms, [[name, value 1, value 2], ...]]";
            return false;
        }
        // Each event of an entry becomes its own record with the entry's time, so [2000, [["A"],
        // ["B"]]] gives two records at 2 seconds, tagged "A--" and "B--". An empty inner list adds
        // none.
        for (std::size_t k = 0; k < entry[1].size(); ++k) {
            const json& event = entry[1][k];
            if (!event.is_array()) {
                error = where + " event " + std::to_string(k) + " is not [name, value 1, value 2]";
                return false;
            }
            ChartEventRecord r;
            r.noteId = -1;
            r.name = TextOf(At(event, 0));
            r.value1 = TextOf(At(event, 1));
            r.value2 = TextOf(At(event, 2));
            r.tag = ListTag(r.name, r.value1, r.value2);
            r.time = SecondsOf(*ms);
            r.mustHitSection = true;
            out.push_back(std::move(r));
        }
    }
    return true;
}

}  // namespace bb
