#pragma once
// The song's timed chart events in the battle scene: the scene's dispatcher, the song's two
// event files ("Events/<file id>.json" per section, "Events/<file id>-v2.json" as a list) and
// the stage's reactions to them, and the lyric label the lyric events type into.
#include <vector>

#include "game/music/chart/ChartEventRecord.h"
#include "game/music/events/NoteEventItem.h"

namespace eng {
class GameObject;
}

namespace bb {

class Song;

// Adds the dispatcher and, when the song has event files, the data handler with its
// reactions. Songs without events get the dispatcher only.
void AddStageChartEvents(const Song& song);

// One reaction per distinct event of the records: event names that name a stage action act
// on the stage; a cheer ("Hey!") plays its value as the singer's animation.
std::vector<VOX::NoteEventItem> ReactionsFor(const std::vector<ChartEventRecord>& records);

// A lyric line label under the stage, unless the stage brings its own. A lyric event with an
// empty line hides it.
inline constexpr int kLyricCanvasOrder = -10;
void AddLyricLabel(eng::GameObject* stage);

}  // namespace bb
