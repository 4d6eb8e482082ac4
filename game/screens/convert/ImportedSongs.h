#pragma once
// Songs the player imported from music files, kept in the data folder so they stay in free
// play: the list "imported-songs.json", a chart per difficulty ("<id>.json", "<id>-easy.json",
// "<id>-hard.json", where the chart reader looks for downloaded charts) and a copy of the music
// ("MusicData/<id>.mp3" or ".wav"). Ids are made from the file's name, confined to lower-case
// letters, digits and dashes.
#include <filesystem>
#include <string>

#include "engine/audio/RhythmAnalyzer.h"
#include "game/state/catalogue/Song.h"

namespace bb {

class SongData;

class ImportedSongs {
public:
    static constexpr const char* kListFile = "imported-songs.json";
    static constexpr const char* kIdPrefix = "imported-";
    static constexpr const char* kSinger = "Imported";
    static constexpr std::size_t kMaxNameLength = 48;

    // "imported-" and the file's stem confined: letters and digits lower-cased, every other run
    // of characters one dash, at most kMaxNameLength of them; "imported-song" when none is left.
    static std::string SongIdFor(const std::filesystem::path& file);
    // The stem as the song's title: control characters dropped, at most kMaxNameLength bytes
    // (never cutting a UTF-8 character).
    static std::string SongNameFor(const std::filesystem::path& file);
    // The catalogue record of an imported song; its stage, "maps/" + id, becomes the plain one.
    static SongPtr MakeSong(const std::string& id, const std::string& songName);

    // Writes the charts, copies the music and lists the song (replacing one of the same id).
    // Null with a reason in `error` when a file cannot be written; nothing is listed then.
    static SongPtr Store(const std::filesystem::path& source, const eng::RhythmData& rhythm, std::string& error);
    // Adds every listed song whose chart and music are still there; a broken list is moved aside
    // and adds none. Returns how many were added.
    static int AddTo(SongData& catalogue);
};

}  // namespace bb
