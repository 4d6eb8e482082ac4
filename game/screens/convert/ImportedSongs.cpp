/*
 * Keeps imported songs in the data folder and turns them back into catalogue records. Storing
 * writes the charts, then the music, and the list entry last, so a failure on the way leaves the
 * list as it was. Loading goes the other way: it reads the list, checks the files behind each
 * entry and adds a record for those that remain. The id ties it all together: it is made from the
 * file's name, names every stored file, and a second import with the same id replaces the first.
 */
#include "game/screens/convert/ImportedSongs.h"

#include <cctype>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "game/battle/stage/content/MapData.h"
#include "game/screens/convert/ImportedChart.h"
#include "game/state/catalogue/SongData.h"

namespace bb {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The result keeps its dot, ".MP3" becoming ".mp3", so it can be appended to an id as it is. The
// cast is needed because tolower is undefined for negative char values.
std::string LowerExtension(const fs::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::string ChartFile(const std::string& id, DifficultMode difficulty) {
    return difficulty == DifficultMode::normal ? id + ".json" : id + "-" + DifficultyName(difficulty) + ".json";
}

// The stored music of `id`, if any.
std::optional<fs::path> MusicOf(const std::string& id) {
    // The .mp3 is tried first and wins when both exist.
    for (const char* ext : {".mp3", ".wav"})
        if (auto file = eng::DataFolder::Resolve("MusicData/" + id + ext)) {
            // With the error code passed in, a failed lookup counts as no file instead of
            // throwing.
            std::error_code ec;
            if (fs::is_regular_file(*file, ec)) return file;
        }
    return std::nullopt;
}

// Checks ids read back from the list, which may have been edited: an id becomes part of file
// paths, so a slash or dot must not get through.
bool IsConfinedId(const std::string& id) {
    // 9 is the length of "imported-", which makes 57 characters the longest id.
    if (id.rfind(ImportedSongs::kIdPrefix, 0) != 0 || id.size() > 9 + ImportedSongs::kMaxNameLength) return false;
    for (char c : id)
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-'))
            return false;
    return true;
}

// Pairs of id and title in the list's order. A missing or unreadable file gives an empty list, and
// a bad entry is dropped without losing the others.
std::vector<std::pair<std::string, std::string>> ReadList() {
    std::vector<std::pair<std::string, std::string>> out;
    const std::optional<fs::path> file = eng::DataFolder::Resolve(ImportedSongs::kListFile);
    if (!file) return out;
    const std::optional<std::string> text = eng::ReadFile(*file);
    if (!text) return out;
    // Exceptions are off, so broken text gives a discarded value, which is no array and takes the
    // same branch as JSON of the wrong shape.
    const Json list = Json::parse(*text, nullptr, false);
    if (!list.is_array()) {
        eng::Log::Error("ImportedSongs :: the list is broken, set aside :: " + file->string());
        eng::MoveAsideCorrupt(*file);
        return out;
    }
    for (const Json& entry : list) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("id");
        const auto name = entry.find("songName");
        if (id == entry.end() || !id->is_string() || name == entry.end() || !name->is_string()) continue;
        if (!IsConfinedId(id->get<std::string>())) {
            eng::Log::Warning("ImportedSongs :: skipped an entry with a bad id");
            continue;
        }
        out.emplace_back(id->get<std::string>(), name->get<std::string>());
    }
    return out;
}

}  // namespace

// "My Song (Live).mp3" gives "imported-my-song-live". Different files can share an id: "My Song"
// and "my_song" both give "imported-my-song".
std::string ImportedSongs::SongIdFor(const fs::path& file) {
    std::string name;
    // A dash is only remembered here and written before the next letter, so a run gives one dash
    // and none stands at the start.
    bool dash = false;
    for (char raw : file.stem().string()) {
        const auto c = static_cast<unsigned char>(raw);
        // Only ASCII is kept, whatever the locale. Each byte of another script's letter counts as
        // a separator, so a title wholly in such letters ends as "imported-song".
        if (std::isalnum(c) && c < 0x80) {
            if (dash && !name.empty()) name.push_back('-');
            dash = false;
            if (name.size() >= kMaxNameLength) break;
            name.push_back(static_cast<char>(std::tolower(c)));
        } else {
            dash = true;
        }
    }
    // A dash pushed just before the length check can pass the limit or be left last; the cut and
    // the trim below remove it.
    if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
    while (!name.empty() && name.back() == '-') name.pop_back();
    return std::string(kIdPrefix) + (name.empty() ? "song" : name);
}

std::string ImportedSongs::SongNameFor(const fs::path& file) {
    std::string name;
    for (char raw : file.stem().string())
        if (static_cast<unsigned char>(raw) >= 0x20 && raw != 0x7f) name.push_back(raw);
    if (name.size() > kMaxNameLength) {
        // Steps back from the limit to the lead byte of the character that crosses it. With a
        // two-byte character at bytes 47 and 48, the cut moves to 47 and the whole character goes.
        std::size_t cut = kMaxNameLength;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return name.empty() ? "Imported song" : name;
}

// Store and AddTo both build their records here, so a song just imported and one read back from
// the list get the same flags and stage.
SongPtr ImportedSongs::MakeSong(const std::string& id, const std::string& songName) {
    // A song's stage is "maps/" + its id; an imported one has none of its own and plays on
    // the plain stage (or the one the player picked).
    eng::Resources::RegisterBuiltIn<MapData>("maps/" + id, [] { return MapData::Load("maps/default-map"); });
    auto song = std::make_shared<Song>(id, id, songName, kSinger, true, false, true, false);
    song->isFreePlayOnly = true;
    song->hasNoteUpMode = false;
    song->isSelectBackground = false;
    return song;
}

SongPtr ImportedSongs::Store(const fs::path& source, const eng::RhythmData& rhythm, std::string& error) {
    const std::string id = SongIdFor(source);
    const std::string name = SongNameFor(source);
    // All three difficulties are written now, as the rhythm itself is not stored. A failure
    // returns before the list is touched, but charts already written stay on disk.
    for (DifficultMode d : {DifficultMode::easy, DifficultMode::normal, DifficultMode::hard}) {
        const std::optional<fs::path> chart = eng::DataFolder::Resolve(ChartFile(id, d));
        if (!chart || !eng::WriteFileAtomic(*chart, ImportedChart::Write(rhythm, name, kSinger, d))) {
            error = "the song's chart could not be saved";
            return nullptr;
        }
    }
    const std::optional<std::string> bytes = eng::ReadFile(source);
    const std::optional<fs::path> music = eng::DataFolder::Resolve("MusicData/" + id + LowerExtension(source));
    // The error is not checked on its own: a folder that could not be made shows up as a failed
    // write below.
    std::error_code ec;
    if (music) fs::create_directories(music->parent_path(), ec);
    if (!bytes || !music || !eng::WriteFileAtomic(*music, *bytes)) {
        error = "the song's music could not be saved";
        return nullptr;
    }
    // A re-import in the other format must not leave the old copy to be found first.
    for (const char* ext : {".mp3", ".wav"})
        if (ext != LowerExtension(source))
            if (auto old = eng::DataFolder::Resolve("MusicData/" + id + ext)) fs::remove(*old, ec);

    // Reads the list afresh and rebuilds it without this id, then appends the new entry, so a
    // re-imported song moves to the end and is listed once.
    Json list = Json::array();
    for (const auto& [oldId, oldName] : ReadList())
        if (oldId != id) list.push_back({{"id", oldId}, {"songName", oldName}});
    list.push_back({{"id", id}, {"songName", name}});
    const std::optional<fs::path> listFile = eng::DataFolder::Resolve(kListFile);
    if (!listFile || !eng::WriteFileAtomic(*listFile, list.dump(1) + "\n")) {
        error = "the song list could not be saved";
        return nullptr;
    }
    return MakeSong(id, name);
}

int ImportedSongs::AddTo(SongData& catalogue) {
    int added = 0;
    for (const auto& [id, name] : ReadList()) {
        // An id the catalogue already finds is left alone, so its record is not doubled.
        if (catalogue.FindSong(id)) continue;
        // Only the normal chart is checked here, not the easy and hard ones.
        const std::optional<fs::path> chart = eng::DataFolder::Resolve(ChartFile(id, DifficultMode::normal));
        std::error_code ec;
        if (!chart || !fs::is_regular_file(*chart, ec) || !MusicOf(id)) {
            eng::Log::Warning("ImportedSongs :: files missing, left out :: " + id);
            continue;
        }
        SongPtr song = MakeSong(id, name);
        // Takes the week of the last song in the catalogue. As each import becomes the last song
        // in turn, all of them get the same week.
        if (!catalogue.listSong.empty()) song->week = song->authoredWeek = catalogue.listSong.back()->authoredWeek;
        catalogue.listSong.push_back(std::move(song));
        ++added;
    }
    return added;
}

}  // namespace bb
