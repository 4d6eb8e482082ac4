#pragma once
// One entry of the song catalogue. Catalogue songs are shared (SongPtr): the ordered song
// list, the free-play lists and the screens all point at the catalogue's own records.
#include <functional>
#include <memory>
#include <string>

#include "game/state/catalogue/GameMode.h"

namespace bb {

class SaveWriter;
class SaveReader;

class Song {
public:
    Song() = default;
    // Keeps the other defaults and fills both search forms.
    Song(std::string id, std::string fileId, std::string songName, std::string singer, bool unlock, bool isOnline,
         bool hasSongData, bool hasVocal);

    std::string songName;
    std::string singer;  // the first song of a week also names the week
    std::string id;      // key of every stored per-song value
    std::string fileId;  // base name of the chart and audio files; empty: the id
    float speedMultipleEasy = 1.f;
    float speedMultiple = 1.f;
    float speedMultipleHard = 1.f;
    bool hasVocal = true;  // the audio comes as an instrumental and a voice file
    // The week the song is played in. The ordered song list derives it from authoredWeek,
    // so it changes with the week order and the mode's filters.
    int week = 1;
    // The week the catalogue gives the song. Never renumbered: every rebuild of the ordered
    // list reads the week order against it, so rebuilding twice gives the same weeks.
    int authoredWeek = 1;
    std::string weekId;           // the week's asset pack and week overrides
    std::string myCharacterIcon;  // sprite ids of the two singers' icons
    std::string opCharacterIcon;
    std::string color;  // "#rrggbb" tint of the song's row and disc; empty: the screen's own
    bool isDataSwap = false;
    bool isSelectBackground = true;
    bool isIncludeInBuild = true;  // false: stage and files come with the week's asset pack
    bool hasNoteUpMode = true;
    bool isFreePlayOnly = false;
    float startTime = 0.f;
    float endTime = 0.f;
    bool unlock = false;
    bool IsOnline = false;
    bool hasSongData = true;
    int costAds = 0;  // 0: the general ads price applies
    std::string songNameUnicode;
    std::string singerUnicode;
    // A number of its own each time UpdateSearchNames makes the two above, across all songs: a
    // search keeps what it made of them while this stands.
    unsigned long long searchNamesVersion = 0;

    static inline const std::string TutorialId = "tutorial";

    // The songs whose second side is free from the start: the song rows' side picker names
    // them (set by the program's wiring); unset, no song has a free second side.
    static inline std::function<bool(const std::string& id)> isSwapCharacterFreeByDefault;

    float GetSpeedMultiple(DifficultMode difficulty) const;
    const std::string& GetFileId() const;
    std::string GetInstFileName() const;
    std::string GetVoicesFileName() const;
    void UpdateSearchNames();

    bool IsSwapCharacterUnlocked() const;
    void UnlockSwapCharacter() const;
    bool IsNoteUpUnlocked() const;
    void UnlockNoteUp() const;

    void LogInfo() const;

    // The record in a save file (the server's song lists are kept that way).
    void SaveTo(SaveWriter& writer) const;
    bool LoadFrom(SaveReader& reader);

    // Saved data is read under these exact texts: never change one.
    static constexpr const char* SWAP_CHARACTER_PREFIX = "IsUnlockChar2";
    static constexpr const char* NOTE_UP_PREFIX = "unlock-note_up-";
    static std::string SwapCharacterKey(const std::string& id) { return SWAP_CHARACTER_PREFIX + id; }
    static std::string NoteUpKey(const std::string& id) { return NOTE_UP_PREFIX + id; }
};

using SongPtr = std::shared_ptr<Song>;

}  // namespace bb
