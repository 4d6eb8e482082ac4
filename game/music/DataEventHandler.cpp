/*
 * Holds the timed chart events of a song and raises each one once as the song clock passes it.
 * Start fills two lists from the two text assets, Update reads the battle's play time and hands it
 * to FireDueEvents, and SkipEventToTime marks earlier records as done without raising them. Both
 * paths share the fired mark of each record.
 */
#include "game/music/DataEventHandler.h"

#include "game/music/ChartEventReader.h"
#include "game/music/EventHandler.h"

namespace bb {

void DataEventHandler::Awake() { ins = this; }

void DataEventHandler::Start() { PrepareListNoteEvents(); }

void DataEventHandler::OnDestroy() {
    if (ins.get() == this) ins = nullptr;
}

void DataEventHandler::PrepareListNoteEvents() {
    std::string error;
    if (asset) {
        listNoteEventsData.clear();
        if (!ChartEventReader::ReadSections(*asset, isConvertEventV1ToV2, listNoteEventsData, error)) {
            eng::Log::Error("DataEventHandler :: chart events per section :: " + error);
            // Stops here, so the second text is not read after a fault in the first; records read
            // before the fault stay listed.
            return;
        }
    }
    if (eventJsonV2) {
        listNoteEventsDataV2.clear();
        if (!ChartEventReader::ReadList(*eventJsonV2, listNoteEventsDataV2, error))
            eng::Log::Error("DataEventHandler :: chart event list :: " + error);
    }
}

void DataEventHandler::SkipEventToTime(float time) {
    for (auto* list : {&listNoteEventsData, &listNoteEventsDataV2})
        for (ChartEventRecord& r : *list)
            if (!r.fired && r.time < time) r.fired = true;
}

void DataEventHandler::FireDueEvents(float time) {
    for (auto* list : {&listNoteEventsData, &listNoteEventsDataV2}) {
        // By index: a reaction may read the lists while they are walked.
        for (std::size_t i = 0; i < list->size(); ++i) {
            // Strictly earlier: a record at 12.5 waits at time 12.5 and goes out on the first
            // later reading.
            if ((*list)[i].fired || !((*list)[i].time < time)) continue;
            (*list)[i].fired = true;
            if (!VOX::EventHandler::ins) continue;
            const ChartEventRecord& r = (*list)[i];
            VOX::EventHandler::ins->HandleEvent(VOX::GameEventType::DATA_MUSIC_TRIGGER,
                                                VOX::EventHandler::MakeEventData(r.noteId, r.tag, r.mustHitSection));
        }
    }
}

void DataEventHandler::SetBattleClock(eng::Component* battle, std::function<float()> playTime) {
    battle_ = battle;
    battlePlayTime_ = battle ? std::move(playTime) : nullptr;
}

void DataEventHandler::Update() {
    if (!battle_ || !battlePlayTime_ || !VOX::EventHandler::ins || listNoteEvents.empty()) return;
    FireDueEvents(battlePlayTime_());
}

}  // namespace bb
