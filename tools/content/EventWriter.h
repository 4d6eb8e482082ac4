#pragma once
// The chart events of a song, in both forms the game reads: per section ("song"."notes", each
// section's "sectionNotes" as [ms, note id, name, value 1, value 2]) and as an event list
// ("song"."events", each entry [ms, [[name, value 1, value 2], ...]]).
#include <string>

#include "Melody.h"
#include "SongSource.h"

namespace content {

std::string WriteSectionEvents(const SongSource& song, const Melody& melody);
std::string WriteListEvents(const SongSource& song, const Melody& melody);

}  // namespace content
