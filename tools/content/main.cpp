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
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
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
#include "common/BuildTool.h"

namespace {

namespace fs = std::filesystem;
using namespace content;
using buildtool::Options;

constexpr int kSongKbps = 64;

Options ParseArgs(int argc, char** argv) {
    Options o = buildtool::ParseOptions(argc, argv, "beatbout-content", true);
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
    buildtool::RunJobs(songs.size(), [&](std::size_t i) { BuildSong(songs[i], melodies[i], out, packs); });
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
    buildtool::WriteStamp(o.stamp, files);
    std::cout << "beatbout-content: " << songs.size() << " songs, " << files.size() << " files in "
              << o.out.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return buildtool::Main("beatbout-content", Run, argc, argv); }
