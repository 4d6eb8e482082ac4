#pragma once
// The scene's event dispatcher. A raiser (the spawner before a section, a note when it is hit or
// missed, the chart-event handler when an event comes due) passes a kind and an event record
// {"note_id", "note_tag", "mustHitSection"}; the first configured entry that matches runs, at
// once or after its delay. Chart events go on to the battle controller.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "game/music/events/EventItem.h"
#include "game/music/events/NoteEventItem.h"

namespace bb::VOX {

class EventHandler : public eng::Component {
public:
    static inline eng::Ref<EventHandler> ins;
    static constexpr int ID_FOR_ALL_NOTE = -2;

    // Only appended to; the lookup never reads it.
    std::vector<EventItem> events;
    // The scene's entries, then the stage's chart-event entries appended when it loads.
    std::vector<NoteEventItem> noteEvents;

    // The battle scene's wiring registers the battle's chart-event handling. Chart events
    // reach it only while `battle` exists; without a battle they are dropped.
    static void SetBattleHandler(eng::Component* battle, std::function<void(const NoteEventItem&)> handle);

    // The event record raisers pass.
    static nlohmann::json MakeEventData(int noteId, const std::string& noteTag, bool mustHitSection);

    // Runs the first matching entry: chart events go to the battle, other kinds run the entry's
    // actions. False when nothing matches; else true, but for GENERATE_NOTE the entry's
    // ignoreGenerateNote, decided at once even when the reaction is delayed.
    bool HandleEvent(GameEventType kind, const nlohmann::json& data);
    // The same for a record given by its fields: no record is built, so a raiser on every
    // frame allocates nothing for an event no entry answers.
    bool HandleEvent(GameEventType kind, int noteId, const std::string& noteTag, bool mustHitSection);
    // The first entry of noteEvents whose kind, note id (or -2), tag and side match; null when
    // none does. The pointer lasts until noteEvents changes.
    const NoteEventItem* GetEvent(GameEventType kind, const nlohmann::json& data) const;
    // Whether any entry reacts to `kind`: raisers ask first, so a battle whose entries are all
    // chart events builds no event record per note.
    bool HasEventsOf(GameEventType kind) const;

    void AppendNoteEventListener(const std::vector<NoteEventItem>& list);
    void AppendEventListener(const std::vector<EventItem>& list);
    // Bindable from content; logs that it ran.
    void SampleEvent();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<eng::Component> battle_;
    static inline std::function<void(const NoteEventItem&)> battleHandle_;

    const NoteEventItem* Find(GameEventType kind, std::optional<int> noteId, const std::string& noteTag,
                              bool mustHitSection) const;
    bool Handle(GameEventType kind, const NoteEventItem* found);
    void HandToBattle(const NoteEventItem& item);
    void RunLater(float delay, std::function<void()> action);

    // Kept copies for reactions run at once, one per nesting level (a reaction may raise
    // another, and a deque keeps the outer ones in place): their strings' storage is reused,
    // so a chart event in play allocates nothing.
    std::deque<NoteEventItem> handling_;
    std::size_t handlingDepth_ = 0;
};

}  // namespace bb::VOX
