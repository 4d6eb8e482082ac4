// The scene's event dispatcher: which entry answers an event, what HandleEvent reports, delayed
// reactions, and chart events reaching the battle only while it exists.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EventTestSupport.h"
#include "engine/core/Core.h"
#include "game/music/events/EventHandler.h"

using namespace bb;
using namespace bb::test;
using bb::VOX::EventHandler;
using bb::VOX::GameEventType;
using bb::VOX::NoteEventItem;
using bb::VOX::NoteTriggerType;
using nlohmann::json;

namespace {

// Stands in for the battle controller, which registers itself with the dispatcher.
class BattleStandIn : public eng::Component {};

// Gives each test a world with one woken EventHandler in it. Tests fill noteEvents by hand and
// then either look entries up through Found or raise events through HandleEvent.
class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override { handler = eng::GameObject::Create("events")->AddComponent<EventHandler>(); }
    // The battle handler is static and outlives the test, while the callbacks set here capture
    // test locals by reference, so it has to be cleared before the next test.
    void TearDown() override { EventHandler::SetBattleHandler(nullptr, nullptr); }

    // Which entry of noteEvents GetEvent finds, by index; -1 for none.
    int Found(GameEventType kind, const json& data) const {
        // The subtraction relies on GetEvent returning a pointer into noteEvents itself; a pointer
        // to a copy would make the index meaningless.
        const NoteEventItem* e = handler->GetEvent(kind, data);
        return e ? static_cast<int>(e - handler->noteEvents.data()) : -1;
    }

    // Constructed with the fixture, before SetUp runs, so the game objects are created while a
    // world exists.
    eng::World world;
    EventHandler* handler = nullptr;
};

TEST_F(Dispatcher, WakingMakesItTheScenesDispatcher) { EXPECT_EQ(EventHandler::ins.get(), handler); }

struct LookupCase {
    const char* what;
    GameEventType kind;
    json data;
    // Index into noteEvents, or -1 when no entry should answer.
    int expected;
};

TEST_F(Dispatcher, FirstEntryMatchingKindIdTagAndSideAnswers) {
    using K = GameEventType;
    // The position in this list is the expected value in the cases below, so inserting or
    // reordering entries means renumbering them.
    handler->noteEvents = {
        Entry(K::GENERATE_NOTE, 1, "", true),        // 0
        Entry(K::GENERATE_NOTE, 1, "", true),        // 1: never reached, 0 comes first
        Entry(K::TOUCHED_NOTE, -2, "flash", false),  // 2: every note id
        Entry(K::TOUCHED_NOTE, 3, "Flash", false),   // 3
        Entry(K::MISS_NOTE, 2, "", false),           // 4
        Entry(K::DATA_MUSIC_TRIGGER, -1, "Lyric-a-", true),  // 5
    };
    // Entries are tried in order and must agree on kind, id, tag and side. For id 3 with "Flash",
    // entry 2 takes the id but its tag "flash" differs in case, so the search goes on to entry 3.
    // An id of 2.7 finds the entry for 2, so decimals are cut and not rounded. With no id, an
    // entry for -2 can still answer but one for id 1 cannot, and a missing side matches an entry
    // whose side is false.
    const std::vector<LookupCase> cases = {
        {"first of two matches", K::GENERATE_NOTE, EventHandler::MakeEventData(1, "", true), 0},
        {"other side", K::GENERATE_NOTE, EventHandler::MakeEventData(1, "", false), -1},
        {"other kind", K::MISS_NOTE, EventHandler::MakeEventData(1, "", true), -1},
        {"-2 takes any id", K::TOUCHED_NOTE, EventHandler::MakeEventData(77, "flash", false), 2},
        {"tags keep their case", K::TOUCHED_NOTE, EventHandler::MakeEventData(3, "Flash", false), 3},
        {"untagged entry only for untagged notes", K::MISS_NOTE, EventHandler::MakeEventData(2, "x", false), -1},
        {"tagged entry never for untagged notes", K::TOUCHED_NOTE, EventHandler::MakeEventData(3, "", false), -1},
        {"chart event", K::DATA_MUSIC_TRIGGER, EventHandler::MakeEventData(-1, "Lyric-a-", true), 5},
        {"id as a decimal", K::MISS_NOTE, json{{"note_id", 2.7}, {"note_tag", ""}, {"mustHitSection", false}}, 4},
        {"side as a number", K::GENERATE_NOTE, json{{"note_id", 1}, {"note_tag", ""}, {"mustHitSection", 1}}, 0},
        {"no id: only entries for every id", K::TOUCHED_NOTE, json{{"note_tag", "flash"}}, 2},
        {"no id, fixed-id entry", K::GENERATE_NOTE, json{{"note_tag", ""}, {"mustHitSection", true}}, -1},
        {"kind outside the four", static_cast<K>(9), EventHandler::MakeEventData(1, "", true), -1},
        {"record that is not an object", K::GENERATE_NOTE, json::array({1, "", true}), -1},
    };
    for (const LookupCase& c : cases) EXPECT_EQ(Found(c.kind, c.data), c.expected) << c.what;
}

// A GENERATE_NOTE event answers with its entry's ignoreGenerateNote flag, TOUCHED_NOTE and
// MISS_NOTE answer true once an entry is found, and an event without an entry answers false. The
// reaction runs whatever the answer is.
TEST_F(Dispatcher, AnswerPerKindAndWhetherTheReactionRan) {
    using K = GameEventType;
    int ran = 0;
    auto count = [&ran] { ++ran; };
    NoteEventItem keep = Entry(K::GENERATE_NOTE, 0, "", true);
    keep.onTrigger = {count};
    NoteEventItem drop = Entry(K::GENERATE_NOTE, 1, "", true);
    // This flag is what turns the answer for id 1 into true; the two actions below still run,
    // hence the expected count of 2.
    drop.ignoreGenerateNote = true;
    drop.onTrigger = {count, count};
    NoteEventItem touched = Entry(K::TOUCHED_NOTE, 0, "", true);
    touched.onTrigger = {count};
    NoteEventItem missed = Entry(K::MISS_NOTE, 0, "", true);
    missed.onTrigger = {count, nullptr};  // an unbound slot is passed over
    handler->noteEvents = {keep, drop, touched, missed};

    struct Case {
        GameEventType kind;
        int id;
        bool answer;
        int runs;
    };
    // The last case has no entry for id 5, so it expects false and no runs.
    for (const Case& c : {Case{K::GENERATE_NOTE, 0, false, 1}, Case{K::GENERATE_NOTE, 1, true, 2},
                          Case{K::TOUCHED_NOTE, 0, true, 1}, Case{K::MISS_NOTE, 0, true, 1},
                          Case{K::MISS_NOTE, 5, false, 0}}) {
        // Reset before each call so the count belongs to that call alone and not to the record
        // form and the fields form together.
        ran = 0;
        EXPECT_EQ(handler->HandleEvent(c.kind, EventHandler::MakeEventData(c.id, "", true)), c.answer)
            << static_cast<int>(c.kind) << " id " << c.id;
        EXPECT_EQ(ran, c.runs) << static_cast<int>(c.kind) << " id " << c.id;
        // Given by its fields instead of a record, the same event gets the same answer.
        ran = 0;
        EXPECT_EQ(handler->HandleEvent(c.kind, c.id, "", true), c.answer) << "fields, " << static_cast<int>(c.kind);
        EXPECT_EQ(ran, c.runs) << "fields, " << static_cast<int>(c.kind) << " id " << c.id;
    }
}

TEST_F(Dispatcher, DelayedReactionRunsAfterItsDelayButAnswersAtOnce) {
    // -1 means the reaction has not run yet; afterwards it holds the frame number on which it did.
    int ranOnFrame = -1;
    NoteEventItem drop = Entry(GameEventType::GENERATE_NOTE, -2, "", false, 0.5f);
    drop.ignoreGenerateNote = true;
    drop.onTrigger = {[&] { ranOnFrame = static_cast<int>(eng::Time::frameCount()); }};
    handler->noteEvents = {drop};

    const long long start = eng::Time::frameCount();
    // The true comes from ignoreGenerateNote at once, before the reaction has run, so a caller
    // need not wait out the delay.
    EXPECT_TRUE(handler->HandleEvent(GameEventType::GENERATE_NOTE, EventHandler::MakeEventData(4, "", false)));
    // At 60 frames a second 0.5 s is 30 frames. After 28 nothing may have happened, and after 4
    // more, 32 in all, it must have. The tolerance of one frame below allows for rounding in the
    // summed frame times.
    world.RunFrames(28);
    EXPECT_EQ(ranOnFrame, -1) << "0.5 s have not passed";
    world.RunFrames(4);
    ASSERT_NE(ranOnFrame, -1);
    EXPECT_NEAR(ranOnFrame - start, 30, 1);
}

TEST_F(Dispatcher, ChartEventsGoToTheBattleWhileItExists) {
    std::vector<std::string> received;
    auto* battle = eng::GameObject::Create("battle")->AddComponent<BattleStandIn>();
    EventHandler::SetBattleHandler(battle, [&](const NoteEventItem& e) { received.push_back(e.noteTag); });
    int actions = 0;
    NoteEventItem now = Entry(GameEventType::DATA_MUSIC_TRIGGER, -2, "now", true);
    // Counts runs of the entry's own action, which must stay at 0 because the battle callback gets
    // the event in its place.
    now.onTrigger = {[&] { ++actions; }};
    handler->noteEvents = {now, Entry(GameEventType::DATA_MUSIC_TRIGGER, -2, "later", true, 0.25f)};

    EXPECT_TRUE(handler->HandleEvent(GameEventType::DATA_MUSIC_TRIGGER, EventHandler::MakeEventData(-1, "now", true)));
    EXPECT_EQ(received, std::vector<std::string>{"now"});
    EXPECT_EQ(actions, 0) << "a chart event is the battle's to carry out, not the entry's actions";

    EXPECT_TRUE(handler->HandleEvent(GameEventType::DATA_MUSIC_TRIGGER, EventHandler::MakeEventData(-1, "later", true)));
    // Still one: the second event was accepted but waits 0.25 s, about 15 frames, which the 20
    // frames below cover.
    EXPECT_EQ(received.size(), 1u);
    world.RunFrames(20);
    EXPECT_EQ(received, (std::vector<std::string>{"now", "later"}));

    // Gone before a delayed event comes due: the event is dropped without a word.
    eng::LogCapture log;
    EXPECT_TRUE(handler->HandleEvent(GameEventType::DATA_MUSIC_TRIGGER, EventHandler::MakeEventData(-1, "later", true)));
    eng::Object::Destroy(battle->gameObject());
    world.RunFrames(20);
    // The entry is still found, so the answer stays true even though no battle is left to receive
    // the event.
    EXPECT_TRUE(handler->HandleEvent(GameEventType::DATA_MUSIC_TRIGGER, EventHandler::MakeEventData(-1, "now", true)));
    EXPECT_EQ(received.size(), 2u);
    for (const eng::LogRecord& r : log.Records()) EXPECT_LT(r.level, eng::LogLevel::Warning) << r.text;
}

// A reaction run at once reads a kept copy of its entry: one that raises another chart event, or
// grows the list it came from, still reads its own values afterwards, and the next event of the
// same kind gets its own.
TEST_F(Dispatcher, ANestedOrListGrowingReactionKeepsItsOwnValues) {
    using K = GameEventType;
    eng::Component* battle = eng::GameObject::Create("battle")->AddComponent<BattleStandIn>();
    std::vector<std::string> seen;
    EventHandler::SetBattleHandler(battle, [&](const NoteEventItem& e) {
        // Copied before the list grows and the inner event is raised, to be compared with what the
        // same reference reads afterwards.
        const std::string before = e.mappingEventData1;
        if (e.noteTag == "outer") {
            // Grows the list past its storage, then raises the inner event.
            for (int i = 0; i < 64; ++i) handler->noteEvents.push_back(Entry(K::MISS_NOTE, 100 + i, "", false));
            // Runs this callback again before the outer call has finished, so the inner event is
            // recorded first.
            handler->HandleEvent(K::DATA_MUSIC_TRIGGER, -1, "inner", true);
        }
        seen.push_back(e.noteTag + ":" + before + ":" + e.mappingEventData1);
    });
    // Forty characters do not fit the small-string buffer of the common standard libraries, so the
    // text lives on the heap and a reference to a freed or overwritten entry would show up as a
    // different value.
    const std::string longOuter(40, 'o'), longInner(40, 'i');
    NoteEventItem outer(-1, "outer", "Lyric", longOuter, "", true, K::DATA_MUSIC_TRIGGER);
    NoteEventItem inner(-1, "inner", "Lyric", longInner, "", true, K::DATA_MUSIC_TRIGGER);
    handler->noteEvents = {outer, inner};
    EXPECT_TRUE(handler->HandleEvent(K::DATA_MUSIC_TRIGGER, -1, "outer", true));
    EXPECT_TRUE(handler->HandleEvent(K::DATA_MUSIC_TRIGGER, -1, "inner", true));
    // The first two records come from raising "outer": the nested "inner" ends first, then "outer"
    // adds itself. The third is "inner" raised on its own.
    EXPECT_EQ(seen, (std::vector<std::string>{"inner:" + longInner + ":" + longInner,
                                              "outer:" + longOuter + ":" + longOuter,
                                              "inner:" + longInner + ":" + longInner}));
}

TEST_F(Dispatcher, ReactionsAppendedLaterAreFoundAfterTheScenesOwn) {
    handler->noteEvents = {Entry(GameEventType::MISS_NOTE, 1, "", false)};
    // Appending keeps the order, so the scene's entry for id 1 stays at index 0 and wins over the
    // appended one for -2. Id 2 passes index 0 and is answered by index 1.
    handler->AppendNoteEventListener(
        {Entry(GameEventType::MISS_NOTE, -2, "", false), Entry(GameEventType::TOUCHED_NOTE, 1, "", false)});
    // Goes into the separate `events` list, so the noteEvents indexes checked below do not move.
    handler->AppendEventListener({VOX::EventItem{GameEventType::TOUCHED_NOTE, {}, 0.f}});
    EXPECT_EQ(handler->noteEvents.size(), 3u);
    EXPECT_EQ(handler->events.size(), 1u);
    EXPECT_EQ(Found(GameEventType::MISS_NOTE, EventHandler::MakeEventData(1, "", false)), 0);
    EXPECT_EQ(Found(GameEventType::MISS_NOTE, EventHandler::MakeEventData(2, "", false)), 1);
    EXPECT_EQ(Found(GameEventType::TOUCHED_NOTE, EventHandler::MakeEventData(1, "", false)), 2);
}

TEST_F(Dispatcher, SampleEventLogs) {
    eng::LogCapture log;
    handler->SampleEvent();
    EXPECT_TRUE(log.Contains("Trigger Sample Event"));
}

TEST(NoteEventItem, ValuesBecomeMappingValuesAndTheNameATriggerType) {
    struct Case {
        const char* name;
        NoteTriggerType type;
    };
    // A space and an underscore count the same, but case matters and a doubled space no longer
    // matches. A name without a trigger type, such as "Hey!", gives None instead of failing.
    for (const Case& c : {Case{"Add Camera Zoom", NoteTriggerType::Add_Camera_Zoom},
                          Case{"Play_Animation", NoteTriggerType::Play_Animation},
                          Case{"Change Character", NoteTriggerType::Change_Character},
                          Case{"Lyric", NoteTriggerType::Lyric}, Case{"lyric", NoteTriggerType::None},
                          Case{"Add  Camera Zoom", NoteTriggerType::None}, Case{"", NoteTriggerType::None},
                          Case{"Hey!", NoteTriggerType::None}}) {
        // The two values after the name land in mappingEventData1 and mappingEventData2 unchanged,
        // as text; "0.2" is not turned into a number here.
        NoteEventItem e(3, "tag", c.name, "0.2", "pl", true, GameEventType::DATA_MUSIC_TRIGGER);
        EXPECT_EQ(e.triggerType, c.type) << c.name;
        EXPECT_EQ(e.mappingEventData1, "0.2");
        EXPECT_EQ(e.mappingEventData2, "pl");
        EXPECT_EQ(e.eventType, GameEventType::DATA_MUSIC_TRIGGER);
        EXPECT_EQ(e.noteID, 3);
        EXPECT_TRUE(e.mustHitSection);
    }
}

}  // namespace
