/*
 * Raises chart events as the song time passes them, from two lists read from separate sources.
 * IndexList sorts record numbers by time, so Advance can step a cursor forward instead of scanning
 * a whole list. FireDueEvents raises what the cursor passed, while SkipEventToTime marks it fired
 * without raising it. The records themselves stay in file order; only the numbers in the cursors
 * are sorted.
 */
#include "game/music/events/DataEventHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "game/music/chart/ChartEventReader.h"
#include "game/music/events/EventHandler.h"

namespace bb {

void DataEventHandler::Awake() { ins = this; }

void DataEventHandler::Start() { PrepareListNoteEvents(); }

void DataEventHandler::OnDestroy() {
    // Another handler may have taken over ins in its Awake, so it is cleared only while it still
    // points here.
    if (ins.get() == this) ins = nullptr;
}

// Both lists are indexed even after a failed read, so the cursors fit whatever the lists now hold
// and start again from the front.
void DataEventHandler::PrepareListNoteEvents() {
    ReadListNoteEvents();
    IndexList(0);
    IndexList(1);
}

void DataEventHandler::ReadListNoteEvents() {
    std::string error;
    if (asset) {
        listNoteEventsData.clear();
        if (!ChartEventReader::ReadSections(*asset, isConvertEventV1ToV2, listNoteEventsData, error)) {
            eng::Log::Error("DataEventHandler :: chart events per section :: " + error);
            return;
        }
    }
    if (eventJsonV2) {
        listNoteEventsDataV2.clear();
        if (!ChartEventReader::ReadList(*eventJsonV2, listNoteEventsDataV2, error))
            eng::Log::Error("DataEventHandler :: chart event list :: " + error);
    }
}

std::vector<ChartEventRecord>& DataEventHandler::ListOf(int which) {
    return which == 0 ? listNoteEventsData : listNoteEventsDataV2;
}

void DataEventHandler::IndexList(int which) {
    const std::vector<ChartEventRecord>& list = ListOf(which);
    Cursor& c = cursors_[which];
    c.order.resize(list.size());
    std::iota(c.order.begin(), c.order.end(), 0u);
    // A time that is not a number never comes due: it sorts with the infinite ones, last.
    auto key = [&list](std::uint32_t i) {
        const float t = list[i].time;
        return std::isnan(t) ? std::numeric_limits<float>::infinity() : t;
    };
    std::sort(c.order.begin(), c.order.end(), [&key](std::uint32_t a, std::uint32_t b) {
        const float ta = key(a), tb = key(b);
        // Equal times fall back to the record number, since std::sort does not keep their order by
        // itself. Comparing raw NaN times here would break the ordering std::sort relies on.
        return ta < tb || (ta == tb && a < b);
    });
    c.next = 0;
    // The count tells a running FireDueEvents that the order it walks has been rebuilt.
    ++reads_;
}

// A changed list is noticed by its size alone, so replacing records while keeping their number
// needs a call to IndexList.
DataEventHandler::Cursor& DataEventHandler::CursorOf(int which) {
    // Passed records keep their flag, so walking them again from the start raises nothing twice.
    if (cursors_[which].order.size() != ListOf(which).size()) IndexList(which);
    return cursors_[which];
}

// Moves the cursor past records strictly earlier than time and returns where it stood before; a
// record at exactly 2.0 is not passed at 2.0. The cursor does not move back, so an earlier time
// passes nothing.
std::size_t DataEventHandler::Advance(int which, float time) {
    Cursor& c = CursorOf(which);
    const std::vector<ChartEventRecord>& list = ListOf(which);
    const std::size_t from = c.next;
    while (c.next < c.order.size() && list[c.order[c.next]].time < time) ++c.next;
    return from;
}

void DataEventHandler::SkipEventToTime(float time) {
    for (int which : {0, 1}) {
        const std::size_t from = Advance(which, time);
        const Cursor& c = cursors_[which];
        for (std::size_t i = from; i < c.next; ++i) ListOf(which)[c.order[i]].fired = true;
    }
}

void DataEventHandler::FireDueEvents(float time) {
    for (int which : {0, 1}) {
        const std::size_t from = Advance(which, time);
        // Taken after Advance, which may itself rebuild the index and raise the count.
        const unsigned reads = reads_;
        Cursor& c = cursors_[which];
        // With times 2, 1, 3 the order is 1, 0, 2. At time 2.5 the passed part is 1, 0; sorted to
        // 0, 1, it raises the event at 2 before the one at 1.
        const std::size_t to = c.next;
        // What comes due together goes in file order; the passed part's order is free to change.
        std::sort(c.order.begin() + static_cast<std::ptrdiff_t>(from), c.order.begin() + static_cast<std::ptrdiff_t>(to));
        // By index: a reaction may read the lists, skip or fire while they are walked.
        for (std::size_t i = from; i < to && reads == reads_; ++i) {
            ChartEventRecord& r = ListOf(which)[c.order[i]];
            if (r.fired) continue;
            // Marked before the call, so a reaction that walks the lists again does not raise this
            // record twice.
            r.fired = true;
            if (!VOX::EventHandler::ins) continue;
            VOX::EventHandler::ins->HandleEvent(VOX::GameEventType::DATA_MUSIC_TRIGGER, r.noteId, r.tag,
                                                r.mustHitSection);
        }
    }
}

void DataEventHandler::SetBattleClock(eng::Component* battle, std::function<float()> playTime) {
    battle_ = battle;
    // Without a battle the function is dropped too, along with anything it captured.
    battlePlayTime_ = battle ? std::move(playTime) : nullptr;
}

void DataEventHandler::Update() {
    // Returning while there is no event handler leaves the cursors where they are; FireDueEvents
    // would mark the due records as fired and raise nothing.
    if (!battle_ || !battlePlayTime_ || !VOX::EventHandler::ins || listNoteEvents.empty()) return;
    FireDueEvents(battlePlayTime_());
}

}  // namespace bb
