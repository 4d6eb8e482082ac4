#pragma once
// The art sources under content/art/ and the song catalogue, read and checked before anything
// is drawn. See content/art/README.md for the formats.
#include <filesystem>
#include <string>
#include <vector>

#include "Style.h"

namespace art {

struct MapSlot {
    V2 position;    // world units of the foot point
    int order = 0;  // sorting order
};

struct MapLayout {
    MapSlot myPlayer, opPlayer, partnerPlayer;
};

// The stage, singers and skin a map file names.
struct MapChoice {
    std::string stage, player, opponent, partner, noteSkin;
};

// A built-in song of the catalogue and what its stage shows.
struct SongMap {
    std::string songId;
    std::string fileId;
    bool hasVocal = true;
    MapChoice choice;
    std::string piecesJson;  // maps.json's "songPieces" object for this song, as JSON text; may be empty
    std::string packWeek;    // the asset pack that carries its stage; empty for a built-in song
};

struct ArtSources {
    std::vector<CharacterStyle> characters;  // sorted by id
    std::vector<NoteSkinStyle> noteSkins;
    std::vector<StageStyle> stages;
    std::vector<GunStyle> guns;
    MapLayout layout;
    MapChoice defaults;          // "default-map" and the "default-*" ids
    std::vector<SongMap> songs;  // catalogue order
    // Stages that only show as rows of a song's timed stage switcher: maps/rows/<id>.json.
    // A row may leave out a singer (an empty id): the battle keeps the one it had.
    std::vector<std::pair<std::string, MapChoice>> rowStages;  // sorted by id

    const CharacterStyle* FindCharacter(const std::string& id) const;
};

// Throws ArtError naming the file and key at fault.
ArtSources ReadArtSources(const std::filesystem::path& artDir, const std::filesystem::path& catalogueFile);

}  // namespace art
