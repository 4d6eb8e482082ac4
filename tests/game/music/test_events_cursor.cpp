// Chart events walked in time order while the song clock runs, jumps, skips and rewinds: what
// comes due together arrives in file order, a skip passes over what lies before it, nothing is
// raised twice, and records added by hand are taken in.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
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

class BattleStandIn : public eng::Component {};

// Out of time order in the file: E at 0.5 s is written after C and D, which share 3 s.
constexpr const char* kList = R"({"song": {"events": [
    [1000, [["A", "", ""]]], [2000, [["B", "", ""]]], [3000, [["C", "", ""], ["D", "", ""]]],
    [500, [["E", "", ""]]], [5000, [["F", "", ""]]]]}})";
// Times that are no ordinary number: never due, always due, past any song.
constexpr const char* kOddTimes = R"({"song": {"events": [
    ["nan", [["N", "", ""]]], [1000, [["A", "", ""]]], ["-inf", [["M", "", ""]]], [1e42, [["I", "", ""]]]]}})";

enum class Do { Frame, Skip, Add };
struct Step {
    Do what;
    float time;
    const char* name;  // of a record added by hand to the event list
};
Step Frame(float t) { return {Do::Frame, t, ""}; }
Step Skip(float t) { return {Do::Skip, t, ""}; }
Step Add(float t, const char* name) { return {Do::Add, t, name}; }

class ChartEventCursor : public ::testing::Test {
protected:
    void SetUp() override {
        dispatcher = eng::GameObject::Create("events")->AddComponent<EventHandler>();
        battle = eng::GameObject::Create("battle")->AddComponent<BattleStandIn>();
        EventHandler::SetBattleHandler(battle, [this](const NoteEventItem& e) {
            arrivals.push_back(e.noteTag + "@" + Seconds(clock));
        });
        handler = eng::GameObject::Create("data events")->AddComponent<DataEventHandler>();
    }
    void TearDown() override { EventHandler::SetBattleHandler(nullptr, nullptr); }

    static std::string Seconds(float t) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(t));
        return text;
    }

    // One reaction for every tag the handler's records carry, on their side.
    void React() {
        dispatcher->noteEvents.clear();
        for (const auto* list : {&handler->listNoteEventsData, &handler->listNoteEventsDataV2})
            for (const ChartEventRecord& r : *list)
                dispatcher->noteEvents.push_back(
                    Entry(GameEventType::DATA_MUSIC_TRIGGER, EventHandler::ID_FOR_ALL_NOTE, r.tag, r.mustHitSection));
    }

    void Run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            switch (s.what) {
                case Do::Frame:
                    clock = s.time;
                    handler->FireDueEvents(clock);
                    break;
                case Do::Skip: handler->SkipEventToTime(s.time); break;
                case Do::Add: {
                    ChartEventRecord r;
                    r.tag = std::string(s.name) + "--";
                    r.time = s.time;
                    r.mustHitSection = true;
                    handler->listNoteEventsDataV2.push_back(r);
                    React();
                    break;
                }
            }
        }
    }

    eng::World world;
    EventHandler* dispatcher = nullptr;
    BattleStandIn* battle = nullptr;
    DataEventHandler* handler = nullptr;
    float clock = 0.f;
    std::vector<std::string> arrivals;  // tag@song time of the frame it arrived on
};

TEST_F(ChartEventCursor, ClockJumpsSkipsRewindsAndAddedRecords) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"frames in order", kList,
         {Frame(0.6f), Frame(1.5f), Frame(3.5f), Frame(6.f)},
         {"E--@0.6", "A--@1.5", "B--@3.5", "C--@3.5", "D--@3.5", "F--@6"}},
        {"one late frame raises everything in file order", kList,
         {Frame(10.f), Frame(11.f)},
         {"A--@10", "B--@10", "C--@10", "D--@10", "E--@10", "F--@10"}},
        {"a skip passes over what lies before it", kList,
         {Skip(2.5f), Frame(3.5f), Frame(6.f)},
         {"C--@3.5", "D--@3.5", "F--@6"}},
        {"a skip onto an event's time leaves it due", kList,
         {Skip(3.f), Frame(3.f), Frame(3.01f)},
         {"C--@3.01", "D--@3.01"}},
        {"a skip back raises nothing twice", kList,
         {Frame(3.5f), Skip(1.f), Frame(1.5f), Frame(6.f)},
         {"A--@3.5", "B--@3.5", "C--@3.5", "D--@3.5", "E--@3.5", "F--@6"}},
        {"a rewound clock raises nothing twice", kList,
         {Frame(2.5f), Frame(0.1f), Frame(2.6f), Frame(3.5f), Frame(6.f)},
         {"A--@2.5", "B--@2.5", "E--@2.5", "C--@3.5", "D--@3.5", "F--@6"}},
        {"back and forward again skips what lies between", kList,
         {Frame(1.5f), Skip(0.f), Skip(4.f), Frame(6.f)},
         {"A--@1.5", "E--@1.5", "F--@6"}},
        {"added records join in file order, passed or not", kList,
         {Frame(1.5f), Add(1.f, "G"), Add(4.f, "H"), Frame(4.5f), Frame(6.f)},
         {"A--@1.5", "E--@1.5", "B--@4.5", "C--@4.5", "D--@4.5", "G--@4.5", "H--@4.5", "F--@6"}},
        {"odd times: never, at once, never", kOddTimes,
         {Frame(-5.f), Frame(2.f), Frame(1e9f)},
         {"M--@-5", "A--@2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler->asset.reset();
        handler->eventJsonV2 = c.text;
        handler->PrepareListNoteEvents();
        React();
        arrivals.clear();
        Run(c.steps);
        EXPECT_EQ(arrivals, c.expected);
    }
}

// Thousands of records with shared times in both lists, played through frames, jumps, skips
// both ways and rewinds: what arrives, when and in what order is what a scan of every record on
// every frame gives.
TEST_F(ChartEventCursor, ArrivalsMatchAScanOfEveryRecord) {
    std::mt19937 rng(15);
    for (int i = 0; i < 3000; ++i) {
        ChartEventRecord r;
        r.tag = "r" + std::to_string(i);
        r.time = static_cast<float>(rng() % 1200) * 0.05f;  // 0 to 60 s in steps, many shared
        r.mustHitSection = i % 3 == 0;
        (i % 4 == 0 ? handler->listNoteEventsData : handler->listNoteEventsDataV2).push_back(r);
    }
    React();

    std::vector<ChartEventRecord> scanSections = handler->listNoteEventsData;
    std::vector<ChartEventRecord> scanList = handler->listNoteEventsDataV2;
    std::vector<std::string> expected;
    float t = 0.f;
    for (int step = 0; step < 6000 && t < 62.f; ++step) {
        const unsigned roll = rng() % 100;
        if (roll < 3) {
            const float to = t + static_cast<float>(rng() % 400) / 100.f - 1.5f;  // either way
            handler->SkipEventToTime(to);
            for (auto* list : {&scanSections, &scanList})
                for (ChartEventRecord& r : *list)
                    if (r.time < to) r.fired = true;
            continue;
        }
        if (roll < 5) t -= static_cast<float>(rng() % 300) / 100.f;  // a rewind
        else if (roll < 7) t += static_cast<float>(rng() % 300) / 100.f;  // a seek
        else t += 1.f / 60.f;
        clock = t;
        handler->FireDueEvents(t);
        for (auto* list : {&scanSections, &scanList})
            for (ChartEventRecord& r : *list)
                if (!r.fired && r.time < t) {
                    r.fired = true;
                    expected.push_back(r.tag + "@" + Seconds(t));
                }
    }
    ASSERT_GT(t, 60.f) << "the song was played past its last record";
    EXPECT_EQ(arrivals, expected);
    for (std::size_t i = 0; i < scanList.size(); ++i) EXPECT_TRUE(handler->listNoteEventsDataV2[i].fired);
    for (std::size_t i = 0; i < scanSections.size(); ++i) EXPECT_TRUE(handler->listNoteEventsData[i].fired);
}

}  // namespace
