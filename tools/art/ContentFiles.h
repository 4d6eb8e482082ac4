#pragma once
// The content files that tie the art together, in the formats the battle loads:
// chars/<id>.json (game/battle/CharacterData.h), notes/<id>.json (NoteThemeData.h) and
// maps/<id>.json (MapData.h).
#include <string>

#include "Sources.h"

namespace art {

std::string CharacterFileJson(const CharacterStyle& style, int frameHeight);
std::string NoteSkinFileJson(const NoteSkinStyle& style);
// A stage: the default one when `song` is null, else the song's own with its music and charts.
std::string MapFileJson(const MapChoice& choice, const MapLayout& layout, const SongMap* song);

}  // namespace art
