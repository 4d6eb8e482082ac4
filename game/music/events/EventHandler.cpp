/*
 * Answers a raised event with the first configured entry that fits it. Both HandleEvent forms end
 * in the same search, Find, and hand its result to Handle, which picks the route: chart events go
 * to the callback registered by the battle, other kinds to the entry's own actions, either of them
 * now or through a delayed routine. The helpers ahead of the class methods turn a loosely typed
 * JSON record into the id, tag and side that Find compares.
 */
#include "game/music/events/EventHandler.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "game/state/scene/DelayedAction.h"

namespace bb::VOX {
namespace {

using nlohmann::json;

// The record's note id; none when it has no number there (then only entries for every note
// id match).
std::optional<int> NoteIdOf(const json& data) {
    auto it = data.find("note_id");
    if (it == data.end() || !it->is_number()) return std::nullopt;
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    // A fractional id is cut toward zero, so 3.9 counts as note 3. The range test is written as a
    // negated "inside" check because NaN fails both comparisons and so ends up without an id
    // instead of reaching the cast.
    const double d = std::trunc(it->get<double>());
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(d);
}

// A missing tag and a null one are treated alike. A tag that is not text is compared by its JSON
// spelling, so the number 7 matches an entry whose tag is "7".
std::string TagOf(const json& data) {
    auto it = data.find("note_tag");
    if (it == data.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Numbers other than 0 count as true. Text never does: the string "true" gives false.
bool SideOf(const json& data) {
    auto it = data.find("mustHitSection");
    if (it == data.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    return false;
}

// A new kind has to be listed here as well, or Find turns it away before it looks at the entries.
bool IsKnownKind(GameEventType kind) {
    switch (kind) {
        case GameEventType::GENERATE_NOTE:
        case GameEventType::TOUCHED_NOTE:
        case GameEventType::DATA_MUSIC_TRIGGER:
        case GameEventType::MISS_NOTE: return true;
    }
    return false;
}

}  // namespace

void EventHandler::Awake() { ins = this; }

// Another handler may have taken over `ins` in its own Awake; the old one must then leave it
// alone.
void EventHandler::OnDestroy() {
    if (ins.get() == this) ins = nullptr;
}

json EventHandler::MakeEventData(int noteId, const std::string& noteTag, bool mustHitSection) {
    json data = json::object();
    data["note_id"] = noteId;
    data["note_tag"] = noteTag;
    data["mustHitSection"] = mustHitSection;
    return data;
}

const NoteEventItem* EventHandler::GetEvent(GameEventType kind, const json& data) const {
    if (!data.is_object()) return nullptr;
    return Find(kind, NoteIdOf(data), TagOf(data), SideOf(data));
}

const NoteEventItem* EventHandler::Find(GameEventType kind, std::optional<int> id, const std::string& tag,
                                        bool side) const {
    if (!IsKnownKind(kind)) return nullptr;
    // List order decides, not how exact a match is: an entry with noteID -2 standing before one
    // for note 3 also answers note 3 when kind, tag and side agree.
    for (const NoteEventItem& e : noteEvents) {
        if (e.eventType != kind) continue;
        if (e.noteID != ID_FOR_ALL_NOTE && (!id || e.noteID != *id)) continue;
        if (e.noteTag != tag || e.mustHitSection != side) continue;
        return &e;
    }
    return nullptr;
}

bool EventHandler::HasEventsOf(GameEventType kind) const {
    for (const NoteEventItem& e : noteEvents)
        if (e.eventType == kind) return true;
    return false;
}

bool EventHandler::HandleEvent(GameEventType kind, const json& data) { return Handle(kind, GetEvent(kind, data)); }

bool EventHandler::HandleEvent(GameEventType kind, int noteId, const std::string& noteTag, bool mustHitSection) {
    return Handle(kind, Find(kind, noteId, noteTag, mustHitSection));
}

bool EventHandler::Handle(GameEventType kind, const NoteEventItem* found) {
    if (!found) return false;
    // A copy: a reaction must not point into a list that may grow meanwhile. A delayed one
    // keeps its own; one run at once uses the kept copy of its nesting level.
    if (handlingDepth_ == handling_.size()) handling_.emplace_back();
    NoteEventItem& item = handling_[handlingDepth_];
    item = *found;
    // The level is given back on every way out, an exception thrown by a reaction included. An
    // event raised from inside a reaction at level 0 therefore works in handling_[1] and leaves
    // the outer item untouched.
    struct Level {
        std::size_t& depth;
        explicit Level(std::size_t& d) : depth(d) { ++depth; }
        ~Level() { --depth; }
    } level(handlingDepth_);
    if (kind == GameEventType::DATA_MUSIC_TRIGGER) {
        if (item.delayTime > 0) {
            // The capture copies the item itself, since the next event at this level overwrites
            // the kept copy long before the delay ends.
            RunLater(item.delayTime, [this, item] { HandToBattle(item); });
        } else {
            HandToBattle(item);
        }
        return true;
    }
    const bool answer = kind == GameEventType::GENERATE_NOTE ? item.ignoreGenerateNote : true;
    if (item.delayTime > 0) {
        RunLater(item.delayTime, [item] { item.InvokeTrigger(); });
    } else {
        item.InvokeTrigger();
    }
    return answer;
}

void EventHandler::SetBattleHandler(eng::Component* battle, std::function<void(const NoteEventItem&)> handle) {
    battle_ = battle;
    battleHandle_ = battle ? std::move(handle) : nullptr;
}

void EventHandler::HandToBattle(const NoteEventItem& item) {
    // The battle may be gone by the time a delayed event runs: then the event is dropped.
    if (!battle_ || !battleHandle_) return;
    battleHandle_(item);
}

void EventHandler::RunLater(float delay, std::function<void()> action) {
    StartRoutine(DelayedAction::InvokeAfter(delay, std::move(action)));
}

// Growing the list can move its entries, which ends any pointer GetEvent gave out. New entries
// come last, so earlier ones win when both match.
void EventHandler::AppendNoteEventListener(const std::vector<NoteEventItem>& list) {
    noteEvents.insert(noteEvents.end(), list.begin(), list.end());
}

void EventHandler::AppendEventListener(const std::vector<EventItem>& list) {
    events.insert(events.end(), list.begin(), list.end());
}

void EventHandler::SampleEvent() { eng::Log::Info("Trigger Sample Event"); }

}  // namespace bb::VOX
