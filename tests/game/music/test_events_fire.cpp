// Chart events coming due against a hand-driven song clock: both forms fire once each, on the
// first frame past their time, skips pass them, and nothing fires without a battle, a
// dispatcher or the stage's reactions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "EventTestSupport.h"
#include "engine/core/Core.h"
#include "game/music/events/DataEventHandler.h"
#include "game/music/events/EventHandler.h"

using namespace bb;
using namespace bb::test;
using bb::VOX::EventHandler;
using bb::VOX::GameEventType;
using bb::VOX::NoteEventItem;

namespace {

// Drives a DataEventHandler with a song clock that the tests set by hand. On a tick the handler
// asks the registered battle clock for the time and passes due records to the scene's
// EventHandler, which looks for an entry with the same tag and side and calls the battle callback.
// That callback stores the tag and the current clock in `arrivals`, which the tests then examine.
// SetUp registers both callbacks before the first tick, and TearDown clears them because they are
// static and point into the fixture.
class BattleStandIn : public eng::Component {};

struct Arrival {
    std::string tag;
    float clock;  // the song time of the frame it arrived on
};

class ChartEventsOnTime : public ::testing::Test {
protected:
    void SetUp() override {
        dispatcher = eng::GameObject::Create("events")->AddComponent<EventHandler>();
        // The stage's reactions: every chart event of the fixtures, by tag, on either side.
        for (const char* tag : {"Hey!", "Zoom", "", "Lyric", "7", "Edge", "Lyric-a-", "Add Camera Zoom--",
                                "Play Animation-hey-2", "Change Character--", "Lyric-b-"})
            for (bool side : {false, true})
                dispatcher->noteEvents.push_back(Entry(GameEventType::DATA_MUSIC_TRIGGER, -2, tag, side));
        battle = eng::GameObject::Create("battle")->AddComponent<BattleStandIn>();
        // Reads `clock` at the moment of the call, so a delayed reaction is stored with the time
        // it arrived and not the time it was raised.
        EventHandler::SetBattleHandler(battle, [this](const NoteEventItem& e) { arrivals.push_back({e.noteTag, clock}); });
        // Tied to the battle component: once that is destroyed, chart events stop coming due even
        // though this callback was not cleared.
        DataEventHandler::SetBattleClock(battle, [this] { return clock; });
    }
    void TearDown() override {
        EventHandler::SetBattleHandler(nullptr, nullptr);
        DataEventHandler::SetBattleClock(nullptr, nullptr);
    }

    // The texts are set before the first tick because that is when they are read. Leaving out the
    // reactions leaves listNoteEvents empty, which holds back the chart events; the "stage" entry
    // matches no tag in these tests and merely makes the list non-empty.
    DataEventHandler* MakeHandler(std::optional<std::string> sections, std::optional<std::string> list,
                                  bool withReactions = true) {
        auto* h = eng::GameObject::Create("data events")->AddComponent<DataEventHandler>();
        h->asset = std::move(sections);
        h->eventJsonV2 = std::move(list);
        if (withReactions) h->listNoteEvents = {Entry(GameEventType::DATA_MUSIC_TRIGGER, -2, "stage", true)};
        return h;
    }

    // Frames at 60 Hz with the song clock at `from` + frame / 60, until the clock passes `to`.
    void Play(float from, float to) {
        for (int f = 0;; ++f) {
            // Computed from the frame number instead of being added up, so the times agree with
            // FirstFrameAfter without accumulated rounding.
            clock = from + static_cast<float>(f) / 60.f;
            // Leaves the clock one frame past `to` with no tick made there. A test that ticks
            // again after Play does so at that time, for example 181/60 s after Play(0, 3).
            if (clock > to) break;
            world.Tick();
        }
    }

    // Uses the same formula as Play. For 1.5 s, frame 90 is exactly 1.5 and not above it, so the
    // result is frame 91, about 1.517 s.
    static float FirstFrameAfter(float time, float from = 0.f) {
        // The first frame time from + f / 60 that is above `time`.
        for (int f = 0;; ++f) {
            const float t = from + static_cast<float>(f) / 60.f;
            if (t > time) return t;
        }
    }

    eng::World world;
    EventHandler* dispatcher = nullptr;
    BattleStandIn* battle = nullptr;
    float clock = 0.f;
    std::vector<Arrival> arrivals;
};

TEST_F(ChartEventsOnTime, BothFormsFireOnceOnTheFirstFramePastTheirTime) {
    MakeHandler(EventFixture("sections.json"), EventFixture("list.json"));
    // Runs past 60 s because the last records lie exactly there and come due one frame later.
    Play(0.f, 61.f);
    struct Due {
        const char* tag;
        float time;
    };
    // Per-section records first, in file order, then the list's; all within the song here.
    const std::vector<Due> due = {{"Hey!", 1.5f},  {"Zoom", 3.f},  {"", 2.5f},
                                  {"Lyric", 2.f},  {"7", 4.0005f}, {"Edge", 60.f},
                                  {"Lyric-a-", 1.5f}, {"Add Camera Zoom--", 2.5f}, {"Play Animation-hey-2", 2.5f},
                                  {"Change Character--", 1.f}, {"Lyric-b-", 60.f}};
    // Together with the count of one per tag below, this rules out an extra arrival under a tag
    // missing from `due`.
    ASSERT_EQ(arrivals.size(), due.size());
    for (const Due& d : due) {
        int count = 0;
        for (const Arrival& a : arrivals) {
            if (a.tag != d.tag) continue;
            ++count;
            EXPECT_FLOAT_EQ(a.clock, FirstFrameAfter(d.time)) << "\"" << d.tag << "\"";
        }
        EXPECT_EQ(count, 1) << "\"" << d.tag << "\"";
    }
}

TEST_F(ChartEventsOnTime, AnEventAtOnePointFiveSecondsWaitsForAFramePastIt) {
    // Times in the list form are in milliseconds. The tag is the name and its two values joined by
    // dashes, so "Lyric", "a" and "" become "Lyric-a-".
    MakeHandler(std::nullopt, R"({"song": {"events": [[1500, [["Lyric", "a", ""]]]]}})");
    clock = 1.5f;
    world.RunFrames(3);
    EXPECT_TRUE(arrivals.empty()) << "due only once the time is past it";
    clock = 1.5001f;
    world.Tick();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].tag, "Lyric-a-");
}

TEST_F(ChartEventsOnTime, EverythingDueInOneFrameFiresThenInListOrder) {
    MakeHandler(EventFixture("sections.json"), EventFixture("list.json"));
    world.Tick();  // start: the texts are read
    clock = 100.f;
    world.Tick();
    std::vector<std::string> order;
    for (const Arrival& a : arrivals) order.push_back(a.tag);
    // List order and not time order: "Lyric" at 2 s follows the empty tag at 2.5 s, and "Change
    // Character--" at 1 s comes next to last.
    EXPECT_EQ(order, (std::vector<std::string>{"Hey!", "Zoom", "", "Lyric", "7", "Edge", "Lyric-a-",
                                               "Add Camera Zoom--", "Play Animation-hey-2", "Change Character--",
                                               "Lyric-b-"}));
    world.RunFrames(5);
    EXPECT_EQ(arrivals.size(), order.size()) << "each fires once";
}

TEST_F(ChartEventsOnTime, SkipPassesWhatLiesBeforeItWithoutRaisingIt) {
    DataEventHandler* h = MakeHandler(EventFixture("sections.json"), EventFixture("list.json"));
    // The records exist only after the first tick; a skip made before it would find nothing to
    // mark.
    world.Tick();
    h->SkipEventToTime(60.f);
    // A skip marks the records before its time as fired without raising them. The comparison is
    // strict, so the two at exactly 60 s stay due.
    for (const auto* list : {&h->listNoteEventsData, &h->listNoteEventsDataV2})
        for (const ChartEventRecord& r : *list) EXPECT_EQ(r.fired, r.time < 60.f) << r.tag;
    Play(60.f, 61.f);
    ASSERT_EQ(arrivals.size(), 2u) << "only the two at exactly 60 s";
    EXPECT_EQ(arrivals[0].tag, "Edge");
    EXPECT_EQ(arrivals[1].tag, "Lyric-b-");
    EXPECT_FLOAT_EQ(arrivals[0].clock, FirstFrameAfter(60.f, 60.f));

    // A rewind does not raise passed events again.
    arrivals.clear();
    // The fired marks outlast the clock going back, so playing the whole song again raises
    // nothing.
    Play(0.f, 61.f);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(ChartEventsOnTime, NothingFiresWithoutTheStagesReactions) {
    MakeHandler(EventFixture("sections.json"), EventFixture("list.json"), /*withReactions=*/false);
    Play(0.f, 61.f);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(ChartEventsOnTime, WithoutABattleEventsWaitAndFireWhenOneRegisters) {
    DataEventHandler* h = MakeHandler(std::nullopt, EventFixture("list.json"));
    // Removes the clock alone; the battle callback stays registered, so an event raised by mistake
    // would still show in `arrivals`.
    DataEventHandler::SetBattleClock(nullptr, nullptr);
    Play(0.f, 3.f);
    EXPECT_TRUE(arrivals.empty());
    for (const ChartEventRecord& r : h->listNoteEventsDataV2) EXPECT_FALSE(r.fired);

    DataEventHandler::SetBattleClock(battle, [this] { return clock; });
    world.Tick();
    // The records at 1, 1.5, 2.5 and 2.5 s. The fifth lies at 60 s, and the last part of the test
    // plays over it with the battle gone.
    EXPECT_EQ(arrivals.size(), 4u) << "the four due before 3 s, at once";

    // A battle that is gone stops the clock for chart events.
    eng::Object::Destroy(battle->gameObject());
    world.Tick();
    Play(59.f, 61.f);
    EXPECT_EQ(arrivals.size(), 4u);
}

TEST_F(ChartEventsOnTime, DelayedReactionArrivesLater) {
    // Inserted at the front because the first matching entry answers; behind the undelayed entry
    // for the same tag from SetUp it would not be reached.
    dispatcher->noteEvents.insert(dispatcher->noteEvents.begin(),
                                  Entry(GameEventType::DATA_MUSIC_TRIGGER, -2, "Lyric-a-", true, 0.5f));
    MakeHandler(std::nullopt, R"({"song": {"events": [[1000, [["Lyric", "a", ""]]]]}})");
    Play(0.f, 2.f);
    ASSERT_EQ(arrivals.size(), 1u);
    // Due at 1 s, the event is raised on the frame at about 1.017 s and arrives near 1.517 s, give
    // or take two frames.
    EXPECT_NEAR(arrivals[0].clock, FirstFrameAfter(1.f) + 0.5f, 2.0 / 60);
}

TEST_F(ChartEventsOnTime, BrokenPerSectionTextKeepsItsFirstRecordsAndSkipsTheList) {
    eng::LogCapture log;
    DataEventHandler* h = MakeHandler(EventFixture("section_without_notes.json"), EventFixture("list.json"));
    world.Tick();
    EXPECT_TRUE(log.Contains("DataEventHandler :: chart events per section :: section 1 has no \"sectionNotes\""));
    EXPECT_EQ(h->listNoteEventsData.size(), 2u);
    // The list text is a good one, yet it is not read after the per-section text has failed.
    EXPECT_TRUE(h->listNoteEventsDataV2.empty());

    eng::LogCapture listLog;
    // Has no per-section text, so reading gets as far as the list and reports the error there.
    DataEventHandler* other = MakeHandler(std::nullopt, EventFixture("not_json.json"));
    world.Tick();
    EXPECT_TRUE(listLog.Contains("DataEventHandler :: chart event list :: not JSON"));
    EXPECT_TRUE(other->listNoteEventsDataV2.empty());
}

TEST_F(ChartEventsOnTime, ReadingAgainStartsTheListsAfresh) {
    DataEventHandler* h = MakeHandler(EventFixture("sections.json"), EventFixture("list.json"));
    world.Tick();
    h->PrepareListNoteEvents();
    // 6 and 5 are the counts of a single reading; without clearing the lists first, the second one
    // would give 12 and 10.
    EXPECT_EQ(h->listNoteEventsData.size(), 6u);
    EXPECT_EQ(h->listNoteEventsDataV2.size(), 5u);
    EXPECT_EQ(DataEventHandler::ins.get(), h);
}

}  // namespace
