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
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "ArtError.h"
#include "Atlas.h"
#include "characters/Characters.h"
#include "Guns.h"
#include "ContentFiles.h"
#include "Notes.h"
#include "Png.h"
#include "Sources.h"
#include "Stages.h"
#include "common/BuildTool.h"

namespace {

namespace fs = std::filesystem;
using namespace art;
using buildtool::Options;

constexpr int kSongIconSize = 128;

Options ParseArgs(int argc, char** argv) {
    Options o = buildtool::ParseOptions(argc, argv, "beatbout-art", true);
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
            buildtool::WriteIfChanged(root / relative, bytes);
            names.push_back(relative);
        }
        return names;
    }

private:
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
    buildtool::RunJobs(jobs.size(), [&jobs](std::size_t i) { jobs[i](); });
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
    buildtool::WriteStamp(o.stamp, files);
    std::cout << "beatbout-art: " << art.characters.size() << " characters, " << art.noteSkins.size() << " note skins, "
              << art.stages.size() << " stages, " << art.songs.size() + 1 << " maps: " << files.size() << " files in "
              << o.out.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return buildtool::Main("beatbout-art", Run, argc, argv); }
