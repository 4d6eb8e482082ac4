// beatbout-content: builds the game's content folder from content/.
//   beatbout-content --source <content dir> --out <built content dir> [--stamp <file>]
// Copies the sources, then writes for every catalogue song a chart per difficulty
// ("Level/<chart name>.json"), its chart events when its source asks for them
// ("Events/<file id>.json" per section, "Events/<file id>-v2.json" as a list) and its audio
// ("MusicData/<file name>.mp3"), and every named sound effect ("Audio/<name>.wav"). A song that
// is not built in gets its charts and audio under <packs dir>/<week id>/ instead, for its week's
// asset pack (beatbout-pack archives that folder).
// Exits non-zero with a message naming the file at fault when a source is broken.
#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "AudioFiles.h"
#include "ChartWriter.h"
#include "ContentError.h"
#include "EffectSynth.h"
#include "EventWriter.h"
#include "Melody.h"
#include "OutputFolder.h"
#include "SongSource.h"
#include "SongSynth.h"

namespace {

namespace fs = std::filesystem;
using namespace content;

constexpr int kSongKbps = 64;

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
            if (i + 1 >= argc) throw ContentError("missing value after " + a);
            return argv[++i];
        };
        if (a == "--source") o.source = value();
        else if (a == "--out") o.out = value();
        else if (a == "--stamp") o.stamp = value();
        else if (a == "--packs") o.packs = value();
        else throw ContentError("unknown argument " + a + " (use --source DIR --out DIR [--packs DIR] [--stamp FILE])");
    }
    if (o.source.empty() || o.out.empty()) throw ContentError("usage: beatbout-content --source DIR --out DIR [--stamp FILE]");
    std::error_code ec;
    if (!fs::is_directory(o.source, ec)) throw ContentError(o.source, "is not a folder");
    return o;
}

void BuildSong(const SongSource& song, const Melody& melody, OutputFolder& builtIn, OutputFolder& packs) {
    OutputFolder& out = song.packWeek.empty() ? builtIn : packs;
    const std::string at = song.packWeek.empty() ? "" : song.packWeek + "/";
    for (Difficulty d : kDifficulties) out.Write(at + "Level/" + song.ChartName(d) + ".json", WriteChart(song, melody, d));
    if (song.sectionEvents) out.Write(at + "Events/" + song.fileId + ".json", WriteSectionEvents(song, melody));
    if (song.listEvents) out.Write(at + "Events/" + song.fileId + "-v2.json", WriteListEvents(song, melody));

    SongAudio audio = SynthesiseSong(song, melody);
    std::vector<float> mix(audio.instrumental.size());
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = audio.instrumental[i] + audio.voice[i];
    // The whole song under the file id: what a song without vocals plays, and the file the
    // song start looks for before it lets a song begin.
    out.Write(at + "MusicData/" + song.fileId + ".mp3", EncodeMp3(mix, kSongKbps));
    if (song.hasVocal) {
        out.Write(at + "MusicData/" + song.InstFileName() + ".mp3", EncodeMp3(audio.instrumental, kSongKbps));
        out.Write(at + "MusicData/" + song.VoicesFileName() + ".mp3", EncodeMp3(audio.voice, kSongKbps));
    }
}

// Songs are independent: each worker takes the next one. Errors are reported in catalogue
// order, whichever thread met them first.
void BuildSongs(const std::vector<SongSource>& songs, const std::vector<Melody>& melodies, OutputFolder& out,
                OutputFolder& packs) {
    std::vector<std::exception_ptr> errors(songs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < songs.size(); i = next++) {
            try {
                BuildSong(songs[i], melodies[i], out, packs);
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
    // Everything is read and checked before anything is written.
    const std::vector<SongSource> songs = ReadSongSources(o.source);
    std::vector<Melody> melodies;
    for (const SongSource& s : songs) melodies.push_back(MakeMelody(s));

    OutputFolder out(o.out);
    out.CopyTree(o.source);
    for (const Effect& e : SynthesiseEffects()) out.Write("Audio/" + e.name + ".wav", EncodeWav(e.samples));
    // Without a packs folder the pack songs' files are made and dropped.
    const fs::path packsDir = o.packs.empty() ? o.out / ".unused-packs" : o.packs;
    OutputFolder packs(packsDir);
    BuildSongs(songs, melodies, out, packs);
    if (o.packs.empty()) fs::remove_all(packsDir, ec);

    const std::vector<std::string> files = out.Files();
    if (!o.stamp.empty()) {
        std::ofstream stamp(o.stamp, std::ios::trunc);
        for (const std::string& f : files) stamp << f << "\n";
        if (!stamp) throw ContentError(o.stamp, "cannot be written");
    }
    std::cout << "beatbout-content: " << songs.size() << " songs, " << files.size() << " files in "
              << o.out.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "beatbout-content: error: " << e.what() << "\n";
        return 1;
    }
}
