// Reading both chart-event forms: records, tags and times as the files have them, and broken
// files stopping where they break with what came before kept.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "EventTestSupport.h"
#include "game/music/chart/ChartEventReader.h"

using namespace bb;
using namespace bb::test;

namespace {

// Rows are filled by position, and tag and name are neighbours of one type, so swapping the two
// fields would still compile and change what the tables mean.
struct Expected {
    int noteId;
    const char* tag;
    const char* name;
    const char* value1;
    const char* value2;
    float time;
    bool mustHit;
};

// The size check comes first because the loop indexes got by want's length. An ASSERT here leaves
// this helper alone, so steps added after a call to it would still run on a wrong list.
void ExpectRecords(const std::vector<ChartEventRecord>& got, const std::vector<Expected>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        // Rows share the assertion lines below, so the trace is what tells which record failed.
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(got[i].noteId, want[i].noteId);
        EXPECT_EQ(got[i].tag, want[i].tag);
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].value1, want[i].value1);
        EXPECT_EQ(got[i].value2, want[i].value2);
        EXPECT_FLOAT_EQ(got[i].time, want[i].time);
        EXPECT_EQ(got[i].mustHitSection, want[i].mustHit);
        EXPECT_FALSE(got[i].fired);
    }
}

// The rows pin file order, not time order: 2.5 s follows 3.0 s, and 2.0 s follows that.
TEST(ChartEventReader, PerSectionRecordsKeepFileOrderAndTakeTheirSectionsSide) {
    std::vector<ChartEventRecord> records;
    std::string error;
    ASSERT_TRUE(ChartEventReader::ReadSections(EventFixture("sections.json"), false, records, error)) << error;
    // Without conversion a tag is the name as compact JSON without its quotes; a number name
    // stays a number, a huge id is held to the int range, and a flag of 0 is false.
    ExpectRecords(records, {
                               {0, "Hey!", "Hey!", "a", "b", 1.5f, false},
                               {2, "Zoom", "Zoom", "0.02", "", 3.0f, false},
                               {3, "", "", "", "", 2.5f, false},
                               {1, "Lyric", "Lyric", "", "Sing", 2.0f, true},
                               {INT_MAX, "7", "7", "8", "", 4.0005f, true},
                               {-1, "Edge", "Edge", "", "", 60.f, false},
                           });
}

// With the flag set, a tag is name, value1 and value2 joined by dashes. Empty parts keep their
// dash: the nameless event gives "--", and a Lyric with only its second value gives "Lyric--Sing".
TEST(ChartEventReader, PerSectionTagsConvertedTheWayListTagsAreBuilt) {
    std::vector<ChartEventRecord> records;
    std::string error;
    ASSERT_TRUE(ChartEventReader::ReadSections(EventFixture("sections.json"), true, records, error)) << error;
    std::vector<std::string> tags;
    for (const ChartEventRecord& r : records) tags.push_back(r.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"Hey!-a-b", "Zoom-0.02-", "--", "Lyric--Sing", "7-8-", "Edge--"}));
}

// The name is the decoded string, while the tag comes from its JSON form, so the escaping
// backslashes stay behind when the quotes go.
TEST(ChartEventReader, NameWithQuotesAndEscapesLosesOnlyTheQuotes) {
    std::vector<ChartEventRecord> records;
    std::string error;
    const std::string text = R"({"song": {"notes": [{"mustHitSection": true, "sectionNotes": [
        [10, 0, "say \"hi\"\u00e9"], [20, 0, {"k": "v"}], [30, 0, true]]}]}})";
    ASSERT_TRUE(ChartEventReader::ReadSections(text, false, records, error)) << error;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].name, "say \"hi\"\xC3\xA9");
    EXPECT_EQ(records[0].tag, "say \\hi\\\xC3\xA9");
    // A name need not be a string: the object {"k": "v"} is compacted and then loses its four
    // quotes.
    EXPECT_EQ(records[1].tag, "{k:v}");
    EXPECT_EQ(records[2].tag, "true");
}

// This reader takes no conversion flag, and its tags have the joined form. File order holds here
// too, with 1.0 s after 2.5 s.
TEST(ChartEventReader, EventListRecordsAreThePlayersWithNoNoteId) {
    std::vector<ChartEventRecord> records;
    std::string error;
    ASSERT_TRUE(ChartEventReader::ReadList(EventFixture("list.json"), records, error)) << error;
    ExpectRecords(records, {
                               {-1, "Lyric-a-", "Lyric", "a", "", 1.5f, true},
                               {-1, "Add Camera Zoom--", "Add Camera Zoom", "", "", 2.5f, true},
                               {-1, "Play Animation-hey-2", "Play Animation", "hey", "2", 2.5f, true},
                               {-1, "Change Character--", "Change Character", "", "", 1.0f, true},
                               {-1, "Lyric-b-", "Lyric", "b", "", 60.f, true},
                           });
}

// The cases lie on both sides of the 64-level limit: 70 exceeds it by the value alone, while 20
// plus the 4 or 5 outer levels stays below.
TEST(ChartEventReader, ValuesNestedTooDeepFailWithAReason) {
    struct Case {
        bool list;
        int depth;
        bool fails;
    };
    // A 200 KB file nests 100,000 levels; the event itself sits 4 or 5 levels down.
    for (const Case c : {Case{false, 100000, true}, Case{true, 100000, true}, Case{false, 70, true},
                         Case{false, 20, false}, Case{true, 20, false}}) {
        const std::string label = std::string(c.list ? "list " : "sections ") + std::to_string(c.depth);
        // Depth 2 would give [[]]. With no spaces or quotes inside, this text is already its own
        // compact form, so the passing cases can compare against it unchanged.
        const std::string value =
            std::string(static_cast<std::size_t>(c.depth), '[') + std::string(static_cast<std::size_t>(c.depth), ']');
        // The nested value lands in value1 of a list event but in the name of a section note,
        // hence the different field checked per form below.
        const std::string text = c.list ? R"({"song": {"events": [[1000, [["Lyric", )" + value + "]]]]}}"
                                        : R"({"song": {"notes": [{"sectionNotes": [[1000, 0, )" + value + "]]}]}}";
        std::vector<ChartEventRecord> records;
        std::string error;
        const bool ok = c.list ? ChartEventReader::ReadList(text, records, error)
                               : ChartEventReader::ReadSections(text, false, records, error);
        EXPECT_EQ(ok, !c.fails) << label << ": " << error;
        if (c.fails) {
            EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << label << ": " << error;
            EXPECT_TRUE(records.empty()) << label;
        } else {
            // Has to stop the test on a wrong count, since records[0] is read next.
            ASSERT_EQ(records.size(), 1u) << label;
            EXPECT_EQ(c.list ? records[0].value1 : records[0].name, value) << label;
        }
    }
}

struct BrokenCase {
    const char* fixture;
    bool list;         // read as the event list, else per section
    std::size_t kept;  // records read before the break
    const char* why;   // part of the reason
};

class BrokenEventFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenEventFile, StopsWhereItBreaksAndKeepsWhatCameBefore) {
    const BrokenCase& c = GetParam();
    std::vector<ChartEventRecord> records;
    std::string error;
    const std::string text = EventFixture(c.fixture);
    const bool ok = c.list ? ChartEventReader::ReadList(text, records, error)
                           : ChartEventReader::ReadSections(text, false, records, error);
    EXPECT_FALSE(ok);
    // Matched as a fragment, so the wording around it is free, but the indexes inside it are
    // pinned.
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_EQ(records.size(), c.kept);
}

// Indexes in the reasons count from 0. "section 1" with 2 kept means that section 0 gave both
// records; "event entry 0 event 1" with 1 kept means that an entry's first event stays although
// its second one breaks.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenEventFile,
    ::testing::Values(BrokenCase{"not_json.json", false, 0, "not JSON"},
                      BrokenCase{"not_json.json", true, 0, "not JSON"},
                      BrokenCase{"root_not_object.json", false, 0, "no \"song\""},
                      BrokenCase{"no_song.json", false, 0, "no \"song\""},
                      BrokenCase{"notes_not_list.json", false, 0, "\"notes\" list"},
                      BrokenCase{"section_without_notes.json", false, 2, "section 1 has no \"sectionNotes\""},
                      BrokenCase{"entry_without_time.json", false, 1, "section 0 entry 1"},
                      BrokenCase{"entry_not_list.json", false, 1, "section 0 entry 1"},
                      BrokenCase{"list_without_events.json", true, 0, "\"events\" list"},
                      BrokenCase{"list_entry_not_list.json", true, 1, "event entry 1"},
                      BrokenCase{"list_events_not_list.json", true, 0, "event entry 0"},
                      BrokenCase{"list_event_not_list.json", true, 1, "event entry 0 event 1"}),
    [](const auto& tp) {
        // GoogleTest wants unique names of letters, digits and underscores. The suffix separates
        // the two not_json.json cases, as in not_json_json_as_list.
        std::string name = std::string(tp.param.fixture) + (tp.param.list ? "_as_list" : "_per_section");
        // A plain char may be negative, for which isalnum is undefined, hence the cast.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
