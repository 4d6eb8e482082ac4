/*
 * Loads the art's JSON sources and the song catalogue into one ArtSources and stops with an
 * ArtError at the first mistake. The order in ReadArtSources matters: the palette comes first
 * because the styles look up colour names in it, then the characters, note skins, stages and guns,
 * and last the maps and songs, whose references are checked against what has been loaded. Objects
 * are read through Fields, which remembers the keys asked for so that CheckAllRead can reject
 * leftovers.
 */
#include "Sources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ArtError.h"
#include "characters/Characters.h"
#include "Stages.h"

namespace art {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the whole file before parsing, and turns a parse error into an ArtError so that the
// message carries the file's path.
json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ArtError(file, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return json::parse(text.str());
    } catch (const json::parse_error& e) {
        throw ArtError(file, std::string("is not JSON: ") + e.what());
    }
}

// An empty text is not an id. The ranges are spelled out instead of using isalnum, whose answer
// depends on the locale.
bool IsId(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

using Palette = std::map<std::string, Rgba>;

// Strict reads of one JSON object: wrong types, bad values and keys nobody reads are errors,
// so a typo in a source stops the build instead of drawing the default.
class Fields {
public:
    // Keeps a reference to the JSON and a pointer to the palette, so both must outlive this
    // object. That is why the readers hold the parsed document in a local variable of its own.
    // Checking for an object here lets the other methods look up keys without testing again.
    Fields(const json& object, fs::path file, std::string where, const Palette* palette = nullptr)
        : object_(object), file_(std::move(file)), where_(std::move(where)), palette_(palette) {
        if (!object_.is_object()) Fail("should be an object");
    }

    // Being marked as never returning is what lets Need dereference its pointer and ColorValue end
    // without a return.
    [[noreturn]] void Fail(const std::string& what) const {
        throw ArtError(file_, (where_.empty() ? "" : where_ + ": ") + what);
    }

    // Counts the key as read even when it is absent or its value later proves wrong. A JSON null
    // is a value that is present, so it gives a non-null pointer and then fails the caller's type
    // check rather than taking a default.
    const json* Find(const std::string& key) {
        read_.insert(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    const json& Need(const std::string& key) {
        const json* v = Find(key);
        if (!v) Fail("\"" + key + "\" is missing");
        return *v;
    }

    std::string Text(const std::string& key) {
        const json& v = Need(key);
        if (!v.is_string()) Fail("\"" + key + "\" should be a text");
        return v.get<std::string>();
    }
    // The fallback is for an absent key only; a key that is present with the wrong type still
    // fails. The other methods ending in "Or" work the same way.
    std::string TextOr(const std::string& key, const std::string& fallback) { return Find(key) ? Text(key) : fallback; }

    // Both bounds are allowed, and the comparison is made in double before narrowing to float. A
    // fallback given to NumberOr does not pass through this check.
    float Number(const std::string& key, float lo, float hi) {
        const json& v = Need(key);
        if (!v.is_number()) Fail("\"" + key + "\" should be a number");
        const double d = v.get<double>();
        if (d < lo || d > hi) Fail("\"" + key + "\" is " + v.dump() + ", outside " + Str(lo) + " to " + Str(hi));
        return static_cast<float>(d);
    }
    float NumberOr(const std::string& key, float fallback, float lo, float hi) {
        return Find(key) ? Number(key, lo, hi) : fallback;
    }

    bool FlagOr(const std::string& key, bool fallback) {
        const json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail("\"" + key + "\" should be true or false");
        return v->get<bool>();
    }

    // A leading # selects the hex form and anything else is looked up as a palette name. Without a
    // palette, as in the maps and the catalogue, every name fails.
    Rgba ColorValue(const json& v, const std::string& what) const {
        if (!v.is_string()) Fail(what + " should be a colour (\"#rrggbb\" or a palette name)");
        const std::string s = v.get<std::string>();
        Rgba c;
        if (!s.empty() && s[0] == '#') {
            if (!ParseHexColor(s, c)) Fail(what + " \"" + s + "\" is not \"#rrggbb\" or \"#rrggbbaa\"");
            return c;
        }
        if (palette_) {
            auto it = palette_->find(s);
            if (it != palette_->end()) return it->second;
        }
        Fail(what + " \"" + s + "\" is not in the palette");
    }
    Rgba Color(const std::string& key) { return ColorValue(Need(key), "\"" + key + "\""); }
    Rgba ColorOr(const std::string& key, Rgba fallback) { return Find(key) ? Color(key) : fallback; }

    // Only a minimum is enforced, so a caller that needs an exact count checks it itself. An error
    // names the entry, such as "lanes"[2].
    std::vector<Rgba> Colors(const std::string& key, std::size_t minCount) {
        const json& v = Need(key);
        if (!v.is_array()) Fail("\"" + key + "\" should be a list of colours");
        if (v.size() < minCount) Fail("\"" + key + "\" needs at least " + std::to_string(minCount) + " colours");
        std::vector<Rgba> out;
        for (std::size_t i = 0; i < v.size(); ++i)
            out.push_back(ColorValue(v[i], "\"" + key + "\"[" + std::to_string(i) + "]"));
        return out;
    }

    // The child's path grows with each level, so an error can read "layout.myPlayer: ...". The
    // child records its own keys: the parent's CheckAllRead covers only the key that led here, and
    // the child needs a call of its own.
    Fields Object(const std::string& key) {
        return Fields(Need(key), file_, where_.empty() ? key : where_ + "." + key, palette_);
    }

    // Call this after the last read, or keys still to be read are reported as unknown. Keys
    // starting with an underscore are let through, which leaves room for notes in the sources.
    void CheckAllRead() const {
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!read_.count(it.key()) && it.key().rfind("_", 0) != 0) Fail("unknown key \"" + it.key() + "\"");
    }

    const json& object() const { return object_; }
    const fs::path& file() const { return file_; }

private:
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000" in the message.
    static std::string Str(float v) {
        std::ostringstream o;
        o << v;
        return o.str();
    }

    const json& object_;
    fs::path file_;
    std::string where_;
    const Palette* palette_;
    std::set<std::string> read_;
};

// The sorted .json files of a folder; their names (without .json) are the ids.
std::vector<fs::path> JsonFiles(const fs::path& dir) {
    std::error_code ec;
    // The overload with an error code returns false for a missing folder instead of throwing a
    // filesystem error, so the caller gets the ArtError.
    if (!fs::is_directory(dir, ec)) throw ArtError(dir, "is not a folder");
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // A directory is listed in no particular order, so sorting gives the same result on every
    // machine. Subfolders are not searched.
    std::sort(files.begin(), files.end());
    if (files.empty()) throw ArtError(dir, "holds no .json sources");
    for (const fs::path& f : files)
        if (!IsId(f.stem().string())) throw ArtError(f, "should be named with a-z, 0-9 and - only: the name is its id");
    return files;
}

// No palette is passed to Fields here, and the values are parsed as hex directly, so one colour
// cannot refer to another by name. An underscore key among the colours fails the id test, though
// one at the top level is accepted.
Palette ReadPalette(const fs::path& file) {
    const json doc = ReadJson(file);
    Fields top(doc, file, "");
    Fields colors = top.Object("colors");
    Palette p;
    for (auto it = colors.object().begin(); it != colors.object().end(); ++it) {
        if (!IsId(it.key())) colors.Fail("colour name \"" + it.key() + "\" should use a-z, 0-9 and -");
        Rgba c;
        if (!it->is_string() || !ParseHexColor(it->get<std::string>(), c))
            colors.Fail("\"" + it.key() + "\" should be \"#rrggbb\" or \"#rrggbbaa\"");
        p[it.key()] = c;
        // Called only to mark the key as read; otherwise CheckAllRead would report every colour as
        // unknown.
        colors.Find(it.key());
    }
    colors.CheckAllRead();
    top.CheckAllRead();
    // The other readers call palette.at("ink") even when a source sets its own ink, because the
    // fallback argument is evaluated either way. Without this check that call would throw an error
    // that names no file.
    if (!p.count("ink")) throw ArtError(file, "the palette needs an \"ink\" colour (outlines)");
    return p;
}

// The kind decides which other keys are valid, so it is read and looked up first. The id comes
// from the file name, not from a key.
CharacterStyle ReadCharacter(const fs::path& file, const Palette& palette) {
    const json doc = ReadJson(file);
    Fields f(doc, file, "", &palette);
    CharacterStyle st;
    st.id = file.stem().string();
    st.kind = f.Text("kind");
    const KindInfo* kind = FindKind(st.kind);
    if (!kind) {
        std::string names;
        for (const KindInfo& k : Kinds()) names += (names.empty() ? "" : ", ") + k.name;
        f.Fail("\"kind\" \"" + st.kind + "\" is not one of " + names);
    }
    st.role = f.Text("role");
    if (st.role != "player" && st.role != "opponent" && st.role != "partner")
        f.Fail("\"role\" should be \"player\", \"opponent\" or \"partner\"");
    st.size = f.NumberOr("size", 1.f, 0.5f, 2.f);
    st.ink = f.ColorOr("ink", palette.at("ink"));
    st.healthBarColor = f.Color("healthBarColor");
    Fields colors = f.Object("colors");
    // Every colour the kind lists must be present, and CheckAllRead then refuses extras, so the
    // source and the kind match exactly.
    for (const std::string& key : kind->colorKeys) st.colors[key] = colors.Color(key);
    colors.CheckAllRead();
    // Options may be left out, as a whole or one by one. Those left out stay absent from
    // st.options, so whoever draws the character has to supply the default.
    if (f.Find("options")) {
        Fields options = f.Object("options");
        for (const auto& [key, allowed] : kind->options) {
            if (!options.Find(key)) continue;
            const std::string v = options.Text(key);
            if (std::find(allowed.begin(), allowed.end(), v) == allowed.end()) {
                std::string list;
                for (const std::string& a : allowed) list += (list.empty() ? "\"" : ", \"") + a + "\"";
                options.Fail("\"" + key + "\" should be one of " + list);
            }
            st.options[key] = v;
        }
        options.CheckAllRead();
    }
    f.CheckAllRead();
    return st;
}

NoteSkinStyle ReadNoteSkin(const fs::path& file, const Palette& palette) {
    const json doc = ReadJson(file);
    Fields f(doc, file, "", &palette);
    NoteSkinStyle st;
    st.id = file.stem().string();
    st.shape = f.Text("shape");
    if (st.shape != "arrow" && st.shape != "bubble") f.Fail("\"shape\" should be \"arrow\" or \"bubble\"");
    st.ink = f.ColorOr("ink", palette.at("ink"));
    const std::vector<Rgba> lanes = f.Colors("lanes", 4);
    // Colors has already refused fewer than four. Refusing more as well keeps the copy below
    // within the four lanes, which are indexed 0 to 3 when the skin is drawn.
    if (lanes.size() != 4) f.Fail("\"lanes\" should hold exactly four colours: left, down, up, right");
    std::copy(lanes.begin(), lanes.end(), st.lanes);
    st.receptor = f.Color("receptor");
    // The cast drops any fraction, so 140.9 becomes 140.
    st.noteSize = static_cast<int>(f.NumberOr("size", 140.f, 32.f, 512.f));
    if (f.Find("opponent")) st.opponent = f.Color("opponent");
    // The type and length of the list and the type of each entry are checked before any
    // conversion. When the key is absent the values NoteSkinStyle starts with stay.
    if (const json* x = f.Find("lanesX")) {
        if (!x->is_array() || x->size() != 4 ||
            !std::all_of(x->begin(), x->end(), [](const json& v) { return v.is_number(); }))
            f.Fail("\"lanesX\" should be four numbers");
        for (int i = 0; i < 4; ++i) st.lanesX[i] = (*x)[static_cast<std::size_t>(i)].get<float>();
    }
    f.CheckAllRead();
    return st;
}

GunStyle ReadGun(const fs::path& file, const Palette& palette) {
    const json doc = ReadJson(file);
    Fields f(doc, file, "", &palette);
    GunStyle st;
    st.id = file.stem().string();
    st.barrel = f.Text("barrel");
    // The gun drawing compares only with "long" and draws the stubby form for anything else, so a
    // misspelt barrel has to be caught here.
    if (st.barrel != "stubby" && st.barrel != "long") f.Fail("\"barrel\" should be \"stubby\" or \"long\"");
    st.ink = f.ColorOr("ink", palette.at("ink"));
    st.body = f.Color("body");
    st.barrelColor = f.Color("barrelColor");
    st.grip = f.Color("grip");
    st.accent = f.Color("accent");
    st.sight = f.Color("sight");
    st.spark = f.Color("spark");
    f.CheckAllRead();
    return st;
}

StageStyle ReadStage(const fs::path& file, const Palette& palette) {
    const json doc = ReadJson(file);
    Fields f(doc, file, "", &palette);
    StageStyle st;
    st.id = file.stem().string();
    st.width = static_cast<int>(f.NumberOr("width", 2048.f, 1280.f, 4096.f));
    st.height = static_cast<int>(f.NumberOr("height", 1152.f, 720.f, 4096.f));
    const json& layers = f.Need("layers");
    if (!layers.is_array() || layers.empty()) f.Fail("\"layers\" should be a list of layers");
    // Layers are kept in the order in which the source lists them.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Fields l(layers[i], file, "layers[" + std::to_string(i) + "]", &palette);
        StageLayer layer;
        layer.type = l.Text("type");
        if (!IsStageLayerType(layer.type)) l.Fail("unknown layer type \"" + layer.type + "\" (see tools/art/Stages.h)");
        layer.colors = l.Colors("colors", 1);
        // Apart from type and colors, a layer may carry numbers under names of its own, so an
        // entry "y": 300 becomes numbers["y"] = 300. The names are not checked here, and since the
        // loop visits every key, the layer needs no CheckAllRead. An underscore key gets no
        // exception and must be a number too.
        for (auto it = l.object().begin(); it != l.object().end(); ++it) {
            if (it.key() == "type" || it.key() == "colors") continue;
            if (!it->is_number()) l.Fail("\"" + it.key() + "\" should be a number");
            layer.numbers[it.key()] = it->get<float>();
            l.Find(it.key());
        }
        st.layers.push_back(std::move(layer));
    }
    f.CheckAllRead();
    return st;
}

// The position is required and the order defaults to 0. `f` is changed by the call, since it
// records the key as read.
MapSlot ReadSlot(Fields& f, const std::string& key) {
    Fields s = f.Object(key);
    const json& pos = s.Need("position");
    if (!pos.is_array() || pos.size() != 2 || !pos[0].is_number() || !pos[1].is_number())
        s.Fail("\"position\" should be [x, y]");
    MapSlot slot;
    slot.position = {pos[0].get<float>(), pos[1].get<float>()};
    slot.order = static_cast<int>(s.NumberOr("order", 0.f, -1000.f, 1000.f));
    s.CheckAllRead();
    return slot;
}

// "icons/<id>" of the catalogue names a character.
std::string CharacterOfIcon(Fields& song, const std::string& key, const std::string& fallback, const ArtSources& art) {
    // With "icons/robot" the id is "robot", which must be among the characters already loaded. A
    // bare "icons/" leaves an empty id, which matches no character because ids are never empty.
    // Only an absent key gives the fallback.
    const json* v = song.Find(key);
    if (!v) return fallback;
    if (!v->is_string()) song.Fail("\"" + key + "\" should be a text");
    const std::string icon = v->get<std::string>();
    const std::string prefix = "icons/";
    if (icon.rfind(prefix, 0) != 0) song.Fail("\"" + key + "\" \"" + icon + "\" should start with \"icons/\"");
    const std::string id = icon.substr(prefix.size());
    if (!art.FindCharacter(id))
        song.Fail("\"" + key + "\" names the character \"" + id + "\", which has no content/art/chars/" + id + ".json");
    return id;
}

}  // namespace

// The pointer refers to an element of `characters`, so it stays valid only as long as that vector
// does not grow or go away.
const CharacterStyle* ArtSources::FindCharacter(const std::string& id) const {
    for (const CharacterStyle& c : characters)
        if (c.id == id) return &c;
    return nullptr;
}

ArtSources ReadArtSources(const fs::path& artDir, const fs::path& catalogueFile) {
    ArtSources art;
    // Has to come before the folders below, since each reader takes the palette.
    const Palette palette = ReadPalette(artDir / "palette.json");
    for (const fs::path& f : JsonFiles(artDir / "chars")) art.characters.push_back(ReadCharacter(f, palette));
    for (const fs::path& f : JsonFiles(artDir / "notes")) art.noteSkins.push_back(ReadNoteSkin(f, palette));
    for (const fs::path& f : JsonFiles(artDir / "stages")) art.stages.push_back(ReadStage(f, palette));
    for (const fs::path& f : JsonFiles(artDir / "guns")) art.guns.push_back(ReadGun(f, palette));

    const fs::path mapsFile = artDir / "maps.json";
    const json mapsDoc = ReadJson(mapsFile);
    Fields maps(mapsDoc, mapsFile, "");
    {
        Fields layout = maps.Object("layout");
        art.layout.myPlayer = ReadSlot(layout, "myPlayer");
        art.layout.opPlayer = ReadSlot(layout, "opPlayer");
        art.layout.partnerPlayer = ReadSlot(layout, "partnerPlayer");
        layout.CheckAllRead();
    }
    // These look in `art` at the time of the call, so they depend on the stages and note skins
    // having been read above.
    auto hasStage = [&](const std::string& id) {
        return std::any_of(art.stages.begin(), art.stages.end(), [&](const StageStyle& s) { return s.id == id; });
    };
    auto hasSkin = [&](const std::string& id) {
        return std::any_of(art.noteSkins.begin(), art.noteSkins.end(),
                           [&](const NoteSkinStyle& s) { return s.id == id; });
    };
    {
        // These choices are checked before the songs are read, because a song that names nothing
        // of its own takes them over unchecked.
        Fields d = maps.Object("default");
        art.defaults.stage = d.Text("stage");
        art.defaults.player = d.Text("player");
        art.defaults.opponent = d.Text("opponent");
        art.defaults.partner = d.Text("partner");
        art.defaults.noteSkin = d.Text("noteSkin");
        if (!hasStage(art.defaults.stage))
            d.Fail("\"stage\" \"" + art.defaults.stage + "\" has no content/art/stages/ source");
        for (const std::string* id : {&art.defaults.player, &art.defaults.opponent, &art.defaults.partner})
            if (!art.FindCharacter(*id)) d.Fail("the character \"" + *id + "\" has no content/art/chars/ source");
        if (!hasSkin(art.defaults.noteSkin))
            d.Fail("\"noteSkin\" \"" + art.defaults.noteSkin + "\" has no content/art/notes/ source");
        if (art.defaults.noteSkin != "default-note")
            d.Fail("\"noteSkin\" should be \"default-note\": the loader asks for that id");
        d.CheckAllRead();
    }
    std::map<int, std::string> weekStages;
    {
        Fields weeks = maps.Object("weekStages");
        for (auto it = weeks.object().begin(); it != weeks.object().end(); ++it) {
            int week = -1;
            // Comparing `used` with the key's length rejects text after the digits: "12a" parses
            // as 12 but uses two of three characters. Text that is no number, or one too large for
            // an int, makes stoi throw and ends up as -1 too.
            try {
                std::size_t used = 0;
                week = std::stoi(it.key(), &used);
                if (used != it.key().size()) week = -1;
            } catch (const std::exception&) {
                week = -1;
            }
            if (week < 0) weeks.Fail("\"" + it.key() + "\" should be a week number");
            const std::string stage = weeks.Text(it.key());
            if (!hasStage(stage))
                weeks.Fail("week " + it.key() + "'s stage \"" + stage + "\" has no content/art/stages/ source");
            weekStages[week] = stage;
        }
        weeks.CheckAllRead();
    }
    // Stage-file keys a song's stage adds (its animations, music, beat pictures), copied as they
    // are: the battle checks them when it loads the stage, the content test before that.
    std::map<std::string, std::string> songPieces;
    // A missing section is fine. Find marks it as read, so the CheckAllRead further down accepts
    // it when it is there.
    if (const json* pieces = maps.Find("songPieces")) {
        Fields bySong(*pieces, mapsFile, "songPieces");
        for (auto it = bySong.object().begin(); it != bySong.object().end(); ++it) {
            if (it.key().starts_with("_")) continue;
            static const std::set<std::string> kPieceKeys = {
                "backgroundMusicStart", "backgroundMusicEnd", "listStartAnimation", "listEndAnimation",
                "listLoseAnimation",    "animCustomGameOver", "videoPlayer",        "listTick",
                "healthBarCustom",      "timeBarCustom",      "tapEffect",          "textScoreBonusEffect",
                // triggers and beat effects
                "triggers", "allModLoader"};
            // Fields serves here to insist on an object and to give errors a path. Only the key
            // names are compared with the list; the values are not looked at.
            Fields keys(bySong.Need(it.key()), mapsFile, "songPieces." + it.key());
            for (auto k = keys.object().begin(); k != keys.object().end(); ++k)
                if (!kPieceKeys.contains(k.key())) keys.Fail("\"" + k.key() + "\" is not a stage piece key");
            // Stored as JSON text under the song's id, to be picked up when the catalogue is read.
            songPieces[it.key()] = it->dump();
        }
    }
    if (const json* rows = maps.Find("rowStages")) {
        Fields byId(*rows, mapsFile, "rowStages");
        for (auto it = byId.object().begin(); it != byId.object().end(); ++it) {
            if (it.key().starts_with("_")) continue;
            if (!IsId(it.key())) byId.Fail("\"" + it.key() + "\" should use a-z, 0-9 and -: it names the stage file");
            Fields r = byId.Object(it.key());
            MapChoice choice;
            choice.stage = r.Text("stage");
            if (!hasStage(choice.stage))
                r.Fail("\"stage\" \"" + choice.stage + "\" has no content/art/stages/ source");
            // Unlike a song, a row that names no character keeps the empty text instead of taking
            // the default, and the check below skips empty entries.
            choice.player = r.TextOr("player", "");
            choice.opponent = r.TextOr("opponent", "");
            choice.partner = r.TextOr("partner", "");
            for (const std::string* id : {&choice.player, &choice.opponent, &choice.partner})
                if (!id->empty() && !art.FindCharacter(*id))
                    r.Fail("the character \"" + *id + "\" has no content/art/chars/ source");
            choice.noteSkin = art.defaults.noteSkin;
            r.CheckAllRead();
            art.rowStages.emplace_back(it.key(), std::move(choice));
        }
        // Fixes the order by id, so the result does not depend on how the JSON object is walked.
        std::sort(art.rowStages.begin(), art.rowStages.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    // Comes after the optional sections, since each lookup above is what marks its key as known.
    maps.CheckAllRead();

    const json catalogue = ReadJson(catalogueFile);
    Fields top(catalogue, catalogueFile, "");
    const json& songs = top.Need("songs");
    if (!songs.is_array()) top.Fail("\"songs\" should be a list");
    std::set<std::string> ids;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        // Only the keys the stages need are read here; the content tool checks the rest.
        Fields s(songs[i], catalogueFile, "songs[" + std::to_string(i) + "]");
        SongMap song;
        song.songId = s.Text("id");
        if (!IsId(song.songId))
            s.Fail("\"id\" \"" + song.songId + "\" should use a-z, 0-9 and -: it names the stage file");
        // insert reports false when the id is already there. Each id names a stage file, so two
        // songs with the same one would claim the same file.
        if (!ids.insert(song.songId).second) s.Fail("repeats the id \"" + song.songId + "\"");
        // The empty fallback makes a missing weekId fail the id test, so one message covers both
        // absent and malformed values. For songs that are built in, packWeek is not set.
        if (!s.FlagOr("isIncludeInBuild", true)) {
            song.packWeek = s.TextOr("weekId", "");
            if (!IsId(song.packWeek)) s.Fail("a song that is not built in needs a \"weekId\" of a-z, 0-9 and -: it names its pack");
        }
        song.fileId = s.TextOr("fileId", song.songId);
        song.hasVocal = s.FlagOr("hasVocal", true);
        const int week = static_cast<int>(s.NumberOr("week", 1.f, 0.f, 1000.f));
        // A week without an entry in weekStages gets the default stage. A song that gives no week
        // counts as week 1, so it takes that week's stage if there is one.
        auto stage = weekStages.find(week);
        song.choice.stage = stage != weekStages.end() ? stage->second : art.defaults.stage;
        song.choice.player = CharacterOfIcon(s, "myCharacterIcon", art.defaults.player, art);
        song.choice.opponent = CharacterOfIcon(s, "opCharacterIcon", art.defaults.opponent, art);
        song.choice.partner = art.defaults.partner;
        song.choice.noteSkin = art.defaults.noteSkin;
        // The text is copied before the entry is erased, as erasing ends the iterator's life.
        // Removing used entries leaves exactly those whose id matched no song.
        if (auto pieces = songPieces.find(song.songId); pieces != songPieces.end()) {
            song.piecesJson = pieces->second;
            songPieces.erase(pieces);
        }
        art.songs.push_back(std::move(song));
    }
    // Can only be judged after the whole catalogue has been read. The map is sorted, so the
    // message names the first leftover id in alphabetical order.
    if (!songPieces.empty())
        throw ArtError(mapsFile, "songPieces: \"" + songPieces.begin()->first + "\" is not a built-in song");
    return art;
}

}  // namespace art
