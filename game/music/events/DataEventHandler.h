#pragma once
// Raises a song's timed chart events as the play time passes them. The two chart-event texts
// (per section and as a list; see ChartEventReader) are read once at start; every record then
// fires once as a DATA_MUSIC_TRIGGER on the scene's dispatcher, on the first frame whose play
// time is past it. Skips mark what lies before the new time as done without raising it.
// Each list is walked by a cursor over its records in time order, so a frame costs what comes
// due in it, not the length of the chart; the cursor never goes back (a rewind raises nothing
// twice).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/music/chart/ChartEventRecord.h"
#include "game/music/events/NoteEventItem.h"

namespace bb {

class DataEventHandler : public eng::Component {
public:
    static inline eng::Ref<DataEventHandler> ins;

    std::optional<std::string> asset;        // the per-section text
    std::optional<std::string> eventJsonV2;  // the event-list text
    // Per-section tags built as name-value1-value2, the way event-list tags are.
    bool isConvertEventV1ToV2 = false;
    std::vector<ChartEventRecord> listNoteEventsData;    // from `asset`
    std::vector<ChartEventRecord> listNoteEventsDataV2;  // from `eventJsonV2`
    // The stage's reactions, handed to the dispatcher when the stage loads. Without any, no
    // chart event fires.
    std::vector<VOX::NoteEventItem> listNoteEvents;

    // The battle scene's wiring registers the battle's play time (its music controller's
    // GetCurrentTimePlay); events fire only while `battle` exists.
    static void SetBattleClock(eng::Component* battle, std::function<float()> playTime);

    // Reads both texts into the record lists. A broken per-section text keeps what was read
    // before the break, and the event list is then not read. Records added to a list by hand
    // are taken in on the next skip or frame.
    void PrepareListNoteEvents();
    // Marks every record before `time` as fired without raising it.
    void SkipEventToTime(float time);
    // Raises every unfired record before `time`, per-section records first, each in file order.
    void FireDueEvents(float time);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One list's records by time (ties in file order); those before `next` are passed.
    struct Cursor {
        std::vector<std::uint32_t> order;
        std::size_t next = 0;
    };

    Cursor cursors_[2];   // per-section, event list
    unsigned reads_ = 0;  // counts indexings, so a reaction that reads again ends a walk

    void ReadListNoteEvents();
    std::vector<ChartEventRecord>& ListOf(int which);
    void IndexList(int which);
    // The cursor of a list, indexed afresh when the list changed size.
    Cursor& CursorOf(int which);
    // Moves the cursor past every record before `time`; returns where it stood.
    std::size_t Advance(int which, float time);

    static inline eng::Ref<eng::Component> battle_;
    static inline std::function<float()> battlePlayTime_;
};

}  // namespace bb
