// beatbout-art: draws the game's built-in art into the built content folder.
//   beatbout-art --source <content dir> --out <built content dir> [--stamp <file>]
// Reads content/art/ (palette, characters, note skins, stages, stage layout) and the song
// catalogue, then writes:
//   chars/<id>.png + .xml + .json   singer atlases and character files (also chars/default-*.json)
//   icons/<id>.png                  song-list icons, one per character
//   notes/<id>.png + .xml + .json   note skins
//   stages/<id>.png                 stage backgrounds
//   guns/<id>.png + .xml            the shooting mode's guns (model, sight, spark)
//   maps/default-map.json, maps/<song id>.json, maps/rows/<id>.json (switcher rows)
// A song that is not built in gets its stage file, with copies of the stage picture, singers and
// note skin it names, under <packs dir>/<week id>/ instead, for its week's asset pack.
// Everything is read and checked before anything is drawn; a broken source exits non-zero
// with a message naming the file and key. Files whose bytes are already there are left alone.
#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ArtError.h"
#include "Atlas.h"
#include "Characters.h"
#include "Guns.h"
#include "ContentFiles.h"
#include "Notes.h"
#include "Png.h"
#include "Sources.h"
#include "Stages.h"

namespace {

namespace fs = std::filesystem;
using namespace art;

constexpr int kSongIconSize = 128;

struct Options {
    fs::path source;
    fs::path out;
    fs::path stamp;
    fs::path packs;
};

Options ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> fs::path {
            if (i + 1 >= argc) throw ArtError("missing value after " + a);
            return argv[++i];
        };
        if (a == "--source")
            o.source = value();
        else if (a == "--out")
            o.out = value();
        else if (a == "--stamp")
            o.stamp = value();
        else if (a == "--packs")
            o.packs = value();
        else
            throw ArtError("unknown argument " + a + " (use --source DIR --out DIR [--packs DIR] [--stamp FILE])");
    }
    if (o.source.empty() || o.out.empty()) throw ArtError("usage: beatbout-art --source DIR --out DIR [--stamp FILE]");
    std::error_code ec;
    if (!fs::is_directory(o.source / "art", ec)) throw ArtError(o.source / "art", "is not a folder");
    return o;
}

// Collects the files to write; drawing jobs add to it from several threads.
class Output {
public:
    void Add(std::string relative, std::string bytes) {
        std::lock_guard<std::mutex> hold(lock_);
        files_.push_back({std::move(relative), std::move(bytes)});
    }

    // The bytes added under `relative`, or null.
    const std::string* Find(const std::string& relative) const {
        for (const auto& [name, bytes] : files_)
            if (name == relative) return &bytes;
        return nullptr;
    }

    // Writes every file through a temporary one, skipping files already holding those bytes.
    // Returns the relative paths, sorted.
    std::vector<std::string> WriteAll(const fs::path& root) {
        std::sort(files_.begin(), files_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> names;
        for (const auto& [relative, bytes] : files_) {
            if (!names.empty() && names.back() == relative) throw ArtError("two pieces of art both write " + relative);
            WriteIfChanged(root / relative, bytes);
            names.push_back(relative);
        }
        return names;
    }

private:
    static void WriteIfChanged(const fs::path& target, const std::string& bytes) {
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec) throw ArtError(target.parent_path(), "cannot be made: " + ec.message());
        if (fs::is_regular_file(target, ec) && fs::file_size(target, ec) == bytes.size()) {
            std::ifstream in(target, std::ios::binary);
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == bytes) return;
        }
        fs::path temp = target;
        temp += ".part";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            if (!out) throw ArtError(temp, "cannot be written");
        }
        fs::rename(temp, target, ec);
        if (ec) throw ArtError(target, "cannot be replaced: " + ec.message());
    }

    std::mutex lock_;
    std::vector<std::pair<std::string, std::string>> files_;
};

std::string Png(const Canvas& c) { return EncodePng(c.width(), c.height(), c.ToRgba8()); }

void AddAtlas(Output& out, const std::string& path, const std::vector<Frame>& frames) {
    const Atlas atlas = PackAtlas(frames);
    const std::string file = fs::path(path).filename().string();
    out.Add(path + ".png", Png(atlas.texture));
    out.Add(path + ".xml", AtlasXml(atlas, file + ".png"));
}

// Runs the jobs on a few threads; the first failure, in job order, is rethrown.
void RunJobs(const std::vector<std::function<void()>>& jobs) {
    std::vector<std::exception_ptr> errors(jobs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < workers; ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

int Run(int argc, char** argv) {
    const Options o = ParseArgs(argc, argv);
    // A run that fails leaves no stamp, so the next build runs again.
    std::error_code ec;
    if (!o.stamp.empty()) fs::remove(o.stamp, ec);

    const ArtSources art = ReadArtSources(o.source / "art", o.source / "catalogue" / "songs.json");
    Output out;
    std::vector<std::function<void()>> jobs;

    for (const CharacterStyle& st : art.characters) {
        jobs.push_back([&out, &st] { AddAtlas(out, "chars/" + st.id, DrawCharacterFrames(st)); });
        jobs.push_back([&out, &st] { out.Add("icons/" + st.id + ".png", Png(DrawSongIcon(st, kSongIconSize))); });
        const KindInfo* kind = FindKind(st.kind);
        const int frameHeight = static_cast<int>(static_cast<float>(kind->frameHeight) * st.size);
        out.Add("chars/" + st.id + ".json", CharacterFileJson(st, frameHeight));
    }
    // The ids the loader falls back to are the default stage's own singers.
    const std::pair<const char*, std::string> defaults[] = {{"default-pl", art.defaults.player},
                                                            {"default-op", art.defaults.opponent},
                                                            {"default-pt", art.defaults.partner}};
    for (const auto& [id, character] : defaults) {
        const CharacterStyle* st = art.FindCharacter(character);
        const int frameHeight = static_cast<int>(static_cast<float>(FindKind(st->kind)->frameHeight) * st->size);
        out.Add(std::string("chars/") + id + ".json", CharacterFileJson(*st, frameHeight));
    }
    for (const NoteSkinStyle& st : art.noteSkins) {
        jobs.push_back([&out, &st] { AddAtlas(out, "notes/" + st.id, DrawNoteSkinFrames(st)); });
        out.Add("notes/" + st.id + ".json", NoteSkinFileJson(st));
    }
    for (const StageStyle& st : art.stages)
        jobs.push_back([&out, &st] { out.Add("stages/" + st.id + ".png", Png(DrawStage(st))); });
    for (const GunStyle& st : art.guns)
        jobs.push_back([&out, &st] { AddAtlas(out, "guns/" + st.id, DrawGunFrames(st)); });

    MapChoice defaultMap = art.defaults;
    defaultMap.player = "default-pl";
    defaultMap.opponent = "default-op";
    defaultMap.partner = "default-pt";
    out.Add("maps/default-map.json", MapFileJson(defaultMap, art.layout, nullptr));
    Output packs;
    for (const SongMap& song : art.songs) {
        const std::string map = MapFileJson(song.choice, art.layout, &song);
        if (song.packWeek.empty()) out.Add("maps/" + song.songId + ".json", map);
        else packs.Add(song.packWeek + "/maps/" + song.songId + ".json", map);
    }
    for (const auto& [id, choice] : art.rowStages)
        out.Add("maps/rows/" + id + ".json", MapFileJson(choice, art.layout, nullptr));

    // Big pictures first, so no thread is left with one at the end.
    std::reverse(jobs.begin(), jobs.end());
    RunJobs(jobs);

    // A pack carries what its stages name, so it stands on its own.
    for (const SongMap& song : art.songs) {
        if (song.packWeek.empty()) continue;
        std::vector<std::string> files = {"stages/" + song.choice.stage + ".png"};
        for (const std::string& id : {song.choice.player, song.choice.opponent, song.choice.partner})
            for (const char* ext : {".png", ".xml", ".json"}) files.push_back("chars/" + id + ext);
        for (const char* ext : {".png", ".xml", ".json"}) files.push_back("notes/" + song.choice.noteSkin + ext);
        for (const std::string& file : files) {
            const std::string* bytes = out.Find(file);
            if (!bytes) throw ArtError("the pack of " + song.songId + " needs " + file + ", which was not drawn");
            const std::string target = song.packWeek + "/" + file;
            if (!packs.Find(target)) packs.Add(target, *bytes);
        }
    }

    const std::vector<std::string> files = out.WriteAll(o.out);
    if (!o.packs.empty()) packs.WriteAll(o.packs);
    if (!o.stamp.empty()) {
        std::ofstream stamp(o.stamp, std::ios::trunc);
        for (const std::string& f : files) stamp << f << "\n";
        if (!stamp) throw ArtError(o.stamp, "cannot be written");
    }
    std::cout << "beatbout-art: " << art.characters.size() << " characters, " << art.noteSkins.size() << " note skins, "
              << art.stages.size() << " stages, " << art.songs.size() + 1 << " maps: " << files.size() << " files in "
              << o.out.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "beatbout-art: error: " << e.what() << "\n";
        return 1;
    }
}
