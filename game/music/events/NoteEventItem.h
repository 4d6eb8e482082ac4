#pragma once
// The reaction to one note or chart event: the note id, tag and side it answers, and the values
// the battle's handler reads when it is a chart event.
#include <string>
#include <string_view>

#include "game/music/events/EventItem.h"

namespace bb::VOX {

enum class NoteTriggerType : int {
    None = 0,
    Add_Camera_Zoom = 1,
    Play_Animation = 2,
    Change_Character = 3,
    Lyric = 4,
};

struct NoteEventItem : EventItem {
    int noteID = 0;  // -2 (EventHandler::ID_FOR_ALL_NOTE) answers every note id
    std::string noteTag;  // compared exactly, letter case included
    std::string eventName;
    std::string eventData1;
    std::string eventData2;
    std::string mappingEventData1;  // what the battle's handler reads
    std::string mappingEventData2;
    bool mustHitSection = false;
    NoteTriggerType triggerType = NoteTriggerType::None;
    // A matching GENERATE_NOTE entry with this set keeps its note from being spawned.
    bool ignoreGenerateNote = false;

    NoteEventItem() = default;
    // The values also become the mapping values; the trigger type is the event name with its
    // blanks as "_" ("Add Camera Zoom" is Add_Camera_Zoom), None when it names no type.
    NoteEventItem(int id, std::string tag, std::string name, std::string data1, std::string data2, bool mustHit,
                  GameEventType type);

    // The type an event name names, letter case included; None for any other name.
    static NoteTriggerType ParseTriggerType(std::string_view text);
};

}  // namespace bb::VOX
