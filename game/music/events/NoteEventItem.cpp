/*
 * Builds a reaction from its plain values and derives the trigger type from the event name.
 */
#include "game/music/events/NoteEventItem.h"

#include <algorithm>
#include <utility>

namespace bb::VOX {

// The initialisers depend on the order in which the members are declared: the mapping values and
// the trigger type read members that have already taken over the moved arguments. Reading the
// parameters there instead would find them emptied.
NoteEventItem::NoteEventItem(int id, std::string tag, std::string name, std::string data1, std::string data2,
                             bool mustHit, GameEventType type)
    : noteID(id),
      noteTag(std::move(tag)),
      eventName(std::move(name)),
      eventData1(std::move(data1)),
      eventData2(std::move(data2)),
      mappingEventData1(eventData1),
      mappingEventData2(eventData2),
      mustHitSection(mustHit),
      triggerType(ParseTriggerType(eventName)) {
    eventType = type;
}

NoteTriggerType NoteEventItem::ParseTriggerType(std::string_view text) {
    std::string name(text);
    // Only blanks are replaced, nothing is trimmed: "Lyric " becomes "Lyric_" and yields None.
    std::replace(name.begin(), name.end(), ' ', '_');
    if (name == "None") return NoteTriggerType::None;
    if (name == "Add_Camera_Zoom") return NoteTriggerType::Add_Camera_Zoom;
    if (name == "Play_Animation") return NoteTriggerType::Play_Animation;
    if (name == "Change_Character") return NoteTriggerType::Change_Character;
    if (name == "Lyric") return NoteTriggerType::Lyric;
    return NoteTriggerType::None;
}

}  // namespace bb::VOX
