#pragma once
// The sources of one song: its catalogue entry (content/catalogue/songs.json) and its chart
// source (content/songs/<song id>.json), read strictly: a wrong or missing value stops the build.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content {

enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };
inline constexpr Difficulty kDifficulties[] = {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};
const char* DifficultyName(Difficulty d);

struct SongSource {
    // from the catalogue
    std::string id;
    std::string fileId;
    std::string songName;
    std::string singer;
    bool hasVocal = true;
    // The week's asset pack that carries the song's charts and audio; empty for a built-in song.
    std::string packWeek;

    // from the chart source
    std::filesystem::path sourceFile;
    int bpm = 0;
    double lengthSeconds = 0;   // of the audio, exactly
    double speed = 1;           // the "speed" every section carries
    double speedOffset = 0;     // added to the base note speed by the battle
    std::uint64_t seed = 0;     // of the note pattern and of the arrangement
    int rootNote = 45;          // MIDI number of the bass root
    double density = 1;         // share of the pattern's notes kept (0.1..1)
    bool shortKeys[3] = {false, false, false};  // per difficulty: write the two-letter keys
    bool sectionEvents = false; // write the per-section chart-event file
    bool listEvents = false;    // write the event-list chart-event file
    std::vector<std::string> lyrics;

    // Chart names: the bare file id at normal difficulty, else file id + "-" + difficulty.
    std::string ChartName(Difficulty d) const;
    // Audio file names, as the song record builds them.
    std::string InstFileName() const { return hasVocal ? fileId + "_Inst" : fileId; }
    std::string VoicesFileName() const { return hasVocal ? fileId + "_Voices" : fileId; }
};

// Every catalogue song with its chart source, in catalogue order. Throws ContentError naming
// the file and the value at fault.
std::vector<SongSource> ReadSongSources(const std::filesystem::path& contentRoot);

}  // namespace content
