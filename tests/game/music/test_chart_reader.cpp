// The chart reader against small fixture charts, one fault each: every one is read as the
// format says or fails with a reason the battle can test.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/base/Log.h"
#include "engine/storage/FileIO.h"
#include "game/music/chart/LevelData.h"
#include "game/state/common/AppConstants.h"

namespace bb {
namespace {

// Reads one fixture chart as raw text. A missing file is recorded as a test failure and comes back
// as empty text, so the reader then fails on it too. EXPECT is used because ASSERT cannot stand in
// a function that returns a value.
std::string Fixture(const std::string& name) {
    auto path = std::filesystem::path(BEATBOUT_TEST_FIXTURES) / "fixtures" / "charts" / name;
    auto text = eng::ReadFile(path);
    EXPECT_TRUE(text.has_value()) << "missing fixture " << path;
    return text.value_or("");
}

// Returns the chart whether or not the read worked, ignoring the result of ReadText. Callers look
// at HasError and at whatever was filled in before the fault.
LevelData Read(const std::string& fixture) {
    LevelData chart;
    chart.chartId = fixture;
    chart.ReadText(Fixture(fixture));
    return chart;
}

// Uses at() on each level, so a chart with fewer parts than expected throws and fails the test
// instead of reading past the end. The reference points into the chart passed in, which must
// outlive it.
const ChartSection& SectionAt(const LevelData& c, size_t segment, size_t group, size_t section) {
    return c.segments.at(segment).notes.at(group).sections.at(section);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold just letters, digits or underscores. The check runs for failing charts as well, which is
// how a row pins down what a broken chart still keeps.
struct ChartCase {
    const char* name;
    const char* fixture;
    const char* errorPart;  // null: the chart reads whole
    std::function<void(const LevelData&)> check;
};

class ChartFixtureTest : public ::testing::TestWithParam<ChartCase> {};

TEST_P(ChartFixtureTest, ReadsAsTheFormatSaysOrFailsCleanly) {
    const ChartCase& c = GetParam();
    // Stands before the read because the errors looked for below are logged while the chart is
    // being read.
    eng::LogCapture log;
    LevelData chart = Read(c.fixture);
    if (c.errorPart) {
        EXPECT_TRUE(chart.HasError());
        // The same piece of text must be found both in the chart's own error and in an error line
        // of the log, so a reworded message has to match in both places.
        EXPECT_NE(chart.error.find(c.errorPart), std::string::npos) << chart.error;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.errorPart));
    } else {
        EXPECT_FALSE(chart.HasError()) << chart.error;
        EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "could not be read"));
    }
    // Reached even when an expectation above fails, so one run shows both the wrong error and the
    // wrong contents. Each row must supply a check, since calling an empty std::function throws.
    c.check(chart);
}

const ChartCase kCases[] = {
    {"MissingKeysReadAsZeroAndDefaults", "missing_root_keys.json", nullptr,
     [](const LevelData& c) {
         EXPECT_FALSE(c.songName.has_value());
         EXPECT_FALSE(c.singer.has_value());
         // Missing whole numbers read as 0, but the three star scores take their defaults from
         // AppConstants instead.
         EXPECT_EQ(c.numNote, 0);
         EXPECT_EQ(c.bpm, 0);
         EXPECT_EQ(c.scoreStar1, AppConstants::DEFAULT_SCORE_STAR_1);
         EXPECT_EQ(c.scoreStar2, AppConstants::DEFAULT_SCORE_STAR_2);
         EXPECT_EQ(c.scoreStar3, AppConstants::DEFAULT_SCORE_STAR_3);
         const ChartSection& s = SectionAt(c, 0, 0, 0);
         EXPECT_EQ(s.note_id, 0);
         EXPECT_FALSE(s.mustHitSection);
         EXPECT_EQ(s.note_tag, "");
         EXPECT_FLOAT_EQ(s.start_time, 0.f);
         ASSERT_EQ(s.notes.size(), 1u);
         EXPECT_FALSE(s.notes[0].spawned);
     }},
    {"EachStarFallsBackOnItsOwn", "stars_partial.json", nullptr,
     [](const LevelData& c) {
         EXPECT_EQ(c.scoreStar1, 100);
         EXPECT_EQ(c.scoreStar2, 20);
         EXPECT_EQ(c.scoreStar3, 1000);
         // A track that yields no segments is still a chart without error; it is the lack of the
         // track itself that fails, as the next row shows.
         EXPECT_TRUE(c.segments.empty());
     }},
    {"NoTrackFailsButKeepsRootValues", "no_track.json", "track_1",
     [](const LevelData& c) {
         // The root values are kept although the track is missing, so a caller must test HasError
         // and not take a filled title as proof of a usable chart.
         EXPECT_EQ(c.songName, "Lost Track");
         EXPECT_EQ(c.bpm, 90);
         EXPECT_EQ(c.numNote, 3);
         EXPECT_TRUE(c.segments.empty());
     }},
    {"TrackThatIsAnObjectFails", "track_not_array.json", "not an array",
     [](const LevelData& c) {
         EXPECT_EQ(c.songName, "Object Track");
         EXPECT_TRUE(c.segments.empty());
     }},
    {"SegmentThatIsNotAnObjectKeepsTheOnesBefore", "segment_not_object.json", "segment 1 is not an object",
     [](const LevelData& c) { EXPECT_EQ(c.segments.size(), 1u); }},
    {"GroupMemberThatIsNotAnObjectDropsItsSegment", "group_member_not_object.json", "not an object",
     [](const LevelData& c) { EXPECT_EQ(c.segments.size(), 1u); }},
    {"FaultInTheThirdSegmentKeepsTwo", "third_segment_no_notes.json", "segment 2, group 0, section 0: no \"notes\"",
     [](const LevelData& c) {
         // Segments are counted from 0 in the message: the fault lies in segment 2, so segments 0
         // and 1 stay and the size is 2. The faulty segment is dropped whole.
         EXPECT_EQ(c.segments.size(), 2u);
         EXPECT_EQ(c.songName, "Three Parts");
         EXPECT_EQ(c.bpm, 100);
         EXPECT_EQ(c.numNote, 3);
     }},
    {"SectionWithoutExtraNotesFails", "no_extra_notes.json", "no \"extra_notes\"",
     [](const LevelData& c) { EXPECT_TRUE(c.segments.empty()); }},
    {"WrongTypesConvert", "wrong_types.json", nullptr,
     [](const LevelData& c) {
         EXPECT_EQ(c.songName, "42");
         EXPECT_FALSE(c.singer.has_value());
         EXPECT_EQ(c.bpm, 128);
         EXPECT_EQ(c.numNote, 12);  // truncated
         EXPECT_FLOAT_EQ(c.speedOffset, 1.5f);
         EXPECT_EQ(c.minLength, 0);  // not a number
         EXPECT_EQ(c.maxLength, 1);
         const auto& g = c.segments.at(0).notes.at(0);
         EXPECT_EQ(g[0].num, 0);  // an array where a number belongs
         EXPECT_EQ(g[0].note_id, 3);
         EXPECT_FLOAT_EQ(g[0].start_time, 2.5f);
         EXPECT_FLOAT_EQ(g[0].length, -0.75f);
         EXPECT_FLOAT_EQ(g[0].speed, 2.5f);
         EXPECT_EQ(g[0].notes.at(0).noteId, 7);
         EXPECT_FLOAT_EQ(g[0].notes.at(0).vol, 0.5f);
         // A note that is not an object reads as zeros.
         EXPECT_EQ(g[1].notes.at(0).noteId, 0);
         // Flags: "FALSE", "True", "yes", "", 0, 1, 0.0, null, false.
         const bool expected[] = {false, true, true, false, false, true, false, false, false};
         // Must be an ASSERT, because the loop indexes the expected array by the group's size and
         // would run past its end if the group were longer. Of the texts, "FALSE" and the empty
         // one read as false while "True" and "yes" read as true; of the numbers, 1 is true and 0
         // and 0.0 are false.
         ASSERT_EQ(g.size(), std::size(expected));
         for (size_t i = 0; i < g.size(); ++i) EXPECT_EQ(g[i].mustHitSection, expected[i]) << "section " << i;
     }},
    {"ShortKeysAreExpandedOnlyAsKeys", "short_key_values.json", nullptr,
     [](const LevelData& c) {
         // These values hold pieces such as o1, a1 and b1 that look like short keys. Replacing
         // short keys across the raw text would change them, so the expansion has to tell keys
         // from values.
         EXPECT_EQ(c.songName, "Go1o1");
         EXPECT_EQ(c.singer, "Band a1 b1");
         const ChartSection& s = SectionAt(c, 0, 0, 0);
         EXPECT_EQ(s.note_id, 2);
         EXPECT_FLOAT_EQ(s.start_time, 1.5f);
         // The tag is stored as JSON text, so a string keeps its quotes here; TagText gives the
         // same tag without them.
         EXPECT_EQ(s.note_tag, "\"o1-b1\"");
         EXPECT_EQ(s.TagText(), "o1-b1");
     }},
    {"EscapesAndExponentsSurvive", "unicode_escape.json", nullptr,
     [](const LevelData& c) {
         // The bytes C3 A9 and C3 A1 are é and á in UTF-8, two bytes for each letter.
         EXPECT_EQ(c.songName, "Caf\xC3\xA9 \xC3\xA1");
         // The decoded singer holds real quotes and one backslash, so handling of short keys must
         // not mistake an escaped quote for the end of a string.
         EXPECT_EQ(c.singer, "\"q1\" \\ b1");
         EXPECT_EQ(c.numNote, 10);
         const ChartSection& s = SectionAt(c, 0, 0, 0);
         EXPECT_FLOAT_EQ(s.start_time, 10.f);
         EXPECT_FLOAT_EQ(s.length, 0.25f);
         EXPECT_FLOAT_EQ(s.notes.at(0).startTime, 10.f);
     }},
    {"OutOfOrderGroupsKeepFileOrder", "out_of_order.json", nullptr,
     [](const LevelData& c) {
         const auto& groups = c.segments.at(0).notes;
         ASSERT_EQ(groups.size(), 3u);
         // The start times stay 3, 1, 2 as in the file. The reader does not sort, so code that
         // needs groups in time order cannot count on their position.
         EXPECT_FLOAT_EQ(groups[0].StartTime(), 3.f);
         EXPECT_FLOAT_EQ(groups[1].StartTime(), 1.f);
         EXPECT_FLOAT_EQ(groups[2].StartTime(), 2.f);
     }},
    {"EmptyNotesKeepTheClockWhole", "empty_notes.json", nullptr,
     [](const LevelData& c) {
         ASSERT_EQ(c.segments.size(), 3u);
         // The empty group and the scalar group are left out; the section without notes gets
         // one made from its own values, so the group still has a head.
         const auto& groups = c.segments[0].notes;
         ASSERT_EQ(groups.size(), 2u);
         const NoteData* head = groups[0].Head();
         // Head returns a pointer that is read on the next lines, so the test has to stop here if
         // it is null.
         ASSERT_NE(head, nullptr);
         EXPECT_EQ(head->noteId, 4);
         EXPECT_FLOAT_EQ(head->startTime, 1.5f);
         EXPECT_FLOAT_EQ(head->length, 0.5f);
         EXPECT_FLOAT_EQ(groups[1].StartTime(), 2.f);
         // A segment left without groups keeps its place in the list, so the segment after it is
         // still found at index 2.
         EXPECT_TRUE(c.segments[1].notes.empty());
         EXPECT_EQ(c.segments[2].notes.size(), 1u);
     }},
    {"HugeNumbersStopAtTheRangeEnds", "huge_numbers.json", nullptr,
     [](const LevelData& c) {
         // Converting a double that does not fit an int or a float is undefined in C++, so values
         // must be cut to the range before the conversion. Whole numbers stop at INT_MIN and
         // INT_MAX.
         EXPECT_EQ(c.numNote, INT_MAX);
         EXPECT_EQ(c.bpm, INT_MIN);
         EXPECT_EQ(c.minLength, 0);
         EXPECT_FLOAT_EQ(c.speedOffset, FLT_MAX);
         EXPECT_EQ(c.maxLength, INT_MIN);
         const ChartSection& s = SectionAt(c, 0, 0, 0);
         // Floats stop at the largest finite value on either side, so infinity never enters the
         // note times here.
         EXPECT_FLOAT_EQ(s.start_time, FLT_MAX);
         EXPECT_FLOAT_EQ(s.length, -FLT_MAX);
         EXPECT_EQ(s.num, INT_MAX);
     }},
    {"NumberPastDoubleFailsAsNotJson", "number_overflow.json", "not valid JSON",
     [](const LevelData& c) {
         // A number too large even for a double makes the JSON parse itself fail. Nothing is kept
         // then, not even the root values that survive a missing track.
         EXPECT_FALSE(c.songName.has_value());
         EXPECT_EQ(c.bpm, 0);
     }},
    {"TruncatedTextYieldsNothing", "not_json.json", "not valid JSON",
     [](const LevelData& c) {
         EXPECT_FALSE(c.songName.has_value());
         EXPECT_TRUE(c.segments.empty());
     }},
    {"EmptyTextFails", "empty_text.json", "not valid JSON",
     [](const LevelData& c) { EXPECT_TRUE(c.segments.empty()); }},
    {"RootThatIsNotAnObjectFails", "root_not_object.json", "not a JSON object",
     [](const LevelData& c) { EXPECT_TRUE(c.segments.empty()); }},
    {"TagsAreCompactJsonText", "tags.json", nullptr,
     [](const LevelData& c) {
         const auto& g = c.segments.at(0).notes.at(0);
         ASSERT_EQ(g.size(), 5u);
         EXPECT_EQ(g[0].note_tag, "\"flash\"");
         EXPECT_EQ(g[0].TagText(), "flash");
         EXPECT_EQ(g[1].note_tag, "");
         EXPECT_EQ(g[2].note_tag, "3");
         // An object or array tag is written back whole as JSON without spaces.
         EXPECT_EQ(g[3].note_tag, "{\"fx\":[1,\"x\"]}");
         // The tag text "null" is distinct from the empty text, which is also what a section with
         // no tag gets.
         EXPECT_EQ(g[4].note_tag, "null");
     }},
    {"GroupWrittenAsObjectKeepsMemberOrder", "group_object.json", nullptr,
     [](const LevelData& c) {
         const auto& g = c.segments.at(0).notes.at(0);
         ASSERT_EQ(g.size(), 2u);
         // The order 3, 1 is the order of the members in the file. The default object of
         // nlohmann::json sorts its keys, so reading through it would not preserve file order in
         // general.
         EXPECT_EQ(g[0].note_id, 3);
         EXPECT_EQ(g[1].note_id, 1);
     }},
    {"SegmentSpeedAfterItsGroupsStillReachesThem", "segment_speed_last.json", nullptr,
     [](const LevelData& c) {
         // The section takes the speed of its segment, although that key comes after the groups in
         // the file. The segment's speed must therefore be looked up before its sections are
         // finished, not picked up in reading order.
         EXPECT_FLOAT_EQ(SectionAt(c, 0, 0, 0).speed, 3.5f);
         // The segment name is kept as a JSON value of whatever type the file gives. The doubled
         // braces build an object with one member, not an array.
         EXPECT_EQ(c.segments[0].segment_name, nlohmann::json({{"part", "A"}}));
     }},
};

INSTANTIATE_TEST_SUITE_P(Charts, ChartFixtureTest, ::testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Every field of two charts, section by section and note by note.
void ExpectSameChart(const LevelData& a, const LevelData& b) {
    // The chartId is not compared, because Read sets it to the fixture's name and it differs
    // between two files.
    EXPECT_EQ(a.songName, b.songName);
    EXPECT_EQ(a.singer, b.singer);
    EXPECT_EQ(a.numNote, b.numNote);
    EXPECT_EQ(a.bpm, b.bpm);
    // Floats are compared exactly here and below: both charts should pass through the same
    // conversion, so even a rounding difference means the two forms were read differently.
    EXPECT_EQ(a.speedOffset, b.speedOffset);
    EXPECT_EQ(a.minLength, b.minLength);
    EXPECT_EQ(a.maxLength, b.maxLength);
    EXPECT_EQ(a.scoreStar1, b.scoreStar1);
    EXPECT_EQ(a.scoreStar2, b.scoreStar2);
    EXPECT_EQ(a.scoreStar3, b.scoreStar3);
    ASSERT_EQ(a.segments.size(), b.segments.size());
    auto sameNotes = [](const std::vector<NoteData>& x, const std::vector<NoteData>& y) {
        // Leaves just this lambda when the sizes differ, which protects the indexing below while
        // the remaining sections are still compared.
        ASSERT_EQ(x.size(), y.size());
        for (size_t i = 0; i < x.size(); ++i) {
            EXPECT_EQ(x[i].noteId, y[i].noteId);
            EXPECT_EQ(x[i].startTime, y[i].startTime);
            EXPECT_EQ(x[i].vol, y[i].vol);
            EXPECT_EQ(x[i].length, y[i].length);
            EXPECT_EQ(x[i].offsetTime, y[i].offsetTime);
            EXPECT_EQ(x[i].subSizeY, y[i].subSizeY);
        }
    };
    for (size_t s = 0; s < a.segments.size(); ++s) {
        const ChartSegment& x = a.segments[s];
        const ChartSegment& y = b.segments[s];
        EXPECT_EQ(x.start_time, y.start_time);
        EXPECT_EQ(x.end_time, y.end_time);
        EXPECT_EQ(x.speed, y.speed);
        EXPECT_EQ(x.offset_time, y.offset_time);
        EXPECT_EQ(x.segment_name, y.segment_name);
        // The size checks on each level are ASSERTs because the loops index both charts by the
        // size of the first.
        ASSERT_EQ(x.notes.size(), y.notes.size());
        for (size_t g = 0; g < x.notes.size(); ++g) {
            ASSERT_EQ(x.notes[g].size(), y.notes[g].size());
            for (size_t i = 0; i < x.notes[g].size(); ++i) {
                const ChartSection& p = x.notes[g][i];
                const ChartSection& q = y.notes[g][i];
                EXPECT_EQ(p.num, q.num);
                EXPECT_EQ(p.note_id, q.note_id);
                EXPECT_EQ(p.mustHitSection, q.mustHitSection);
                EXPECT_EQ(p.note_tag, q.note_tag);
                EXPECT_EQ(p.length, q.length);
                EXPECT_EQ(p.size_y, q.size_y);
                EXPECT_EQ(p.start_time, q.start_time);
                EXPECT_EQ(p.speed, q.speed);
                EXPECT_EQ(p.bpm, q.bpm);
                sameNotes(p.notes, q.notes);
                sameNotes(p.extra_notes, q.extra_notes);
            }
        }
    }
}

TEST(ChartReader, ShortKeyChartReadsTheSameAsLongKeys) {
    LevelData longKeys = Read("full_long.json");
    LevelData shortKeys = Read("full_short.json");
    // Checked before comparing, since two charts that both failed early could be equally empty and
    // pass as the same.
    ASSERT_FALSE(longKeys.HasError()) << longKeys.error;
    ASSERT_FALSE(shortKeys.HasError()) << shortKeys.error;
    ExpectSameChart(longKeys, shortKeys);
}

TEST(ChartReader, FullChartFillsEveryRecord) {
    LevelData c = Read("full_long.json");
    ASSERT_FALSE(c.HasError()) << c.error;
    EXPECT_EQ(c.songName, "Night Drive");
    EXPECT_EQ(c.singer, "Ava");
    EXPECT_EQ(c.numNote, 5);
    EXPECT_EQ(c.bpm, 120);
    EXPECT_FLOAT_EQ(c.speedOffset, 0.5f);
    EXPECT_EQ(c.minLength, 1);
    EXPECT_EQ(c.maxLength, 4);
    EXPECT_EQ(c.scoreStar1, 100);
    EXPECT_EQ(c.scoreStar2, 200);
    EXPECT_EQ(c.scoreStar3, 300);
    EXPECT_FLOAT_EQ(c.startTime, 0.f);
    ASSERT_EQ(c.segments.size(), 3u);

    const ChartSegment& first = c.segments[0];
    EXPECT_EQ(first.end_time, 4000);
    EXPECT_EQ(first.offset_time, 10);
    // The three segments carry a string, a number and null as their names, and each is kept with
    // its own type.
    EXPECT_EQ(first.segment_name, "intro");
    EXPECT_EQ(c.segments[1].segment_name, 7);
    EXPECT_TRUE(c.segments[2].segment_name.is_null());
    ASSERT_EQ(first.notes.size(), 2u);

    const ChartSection& tapped = first.notes[0][0];
    EXPECT_EQ(tapped.num, 1);
    EXPECT_EQ(tapped.note_id, 2);
    EXPECT_TRUE(tapped.mustHitSection);
    EXPECT_EQ(tapped.TagText(), "flash");
    EXPECT_FLOAT_EQ(tapped.size_y, 0.5f);
    EXPECT_FLOAT_EQ(tapped.speed, 1.5f);
    ASSERT_EQ(tapped.extra_notes.size(), 1u);
    EXPECT_EQ(tapped.extra_notes[0].offsetTime, 40);
    EXPECT_FLOAT_EQ(tapped.extra_notes[0].vol, 0.5f);
    // "offset_time" is read for extra notes only.
    EXPECT_EQ(tapped.notes.at(0).offsetTime, 0);
    EXPECT_FLOAT_EQ(tapped.notes.at(0).subSizeY, 0.25f);

    // A section can carry its own tempo: 140 here against 120 for the whole chart.
    const ChartSection& tempo = c.segments[1].notes.at(0)[0];
    EXPECT_EQ(tempo.bpm, 140);
    EXPECT_FLOAT_EQ(tempo.length, 1.25f);
    EXPECT_FLOAT_EQ(tempo.speed, 2.f);
}

// A value nested `depth` arrays deep, as a chart file can carry it.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Tags and segment names are kept with whatever nesting the file has. Writing a value out with
// nlohmann's dump recurses once per level, so unlimited depth could exhaust the stack; the reader
// has to refuse such values with an ordinary error.
TEST(ChartReader, CapturedValuesNestedTooDeepFailWithAReason) {
    struct Case {
        const char* field;
        int depth;
        bool fails;
    };
    // 100,000 levels is what a 200 KB file holds; 64 is the deepest kept.
    for (const Case c : {Case{"note_tag", 100000, true}, Case{"segment_name", 100000, true}, Case{"note_tag", 65, true},
                         Case{"note_tag", 64, false}, Case{"segment_name", 64, false}}) {
        const std::string label = std::string(c.field) + " " + std::to_string(c.depth);
        const std::string value = Nested(c.depth);
        const bool inSection = std::string(c.field) == "note_tag";
        // Puts the value where its field belongs, in the section or in the segment. A note_tag of
        // depth 2 gives
        // {"track_1":[{"notes":[[{"note_id":1,"note_tag":[[]],"notes":[{}],"extra_notes":[]}]]}]}.
        // The empty extra_notes is needed, as a section without that key fails for another reason.
        const std::string text = std::string("{\"track_1\":[{") + (inSection ? "" : "\"segment_name\":" + value + ",") +
                                 "\"notes\":[[{\"note_id\":1," + (inSection ? "\"note_tag\":" + value + "," : "") +
                                 "\"notes\":[{}],\"extra_notes\":[]}]]}]}";
        eng::LogCapture log;
        LevelData chart;
        // The return value must agree with the outcome: true at 64 levels, false at 65.
        EXPECT_EQ(chart.ReadText(text), !c.fails) << label;
        if (c.fails) {
            EXPECT_NE(chart.error.find(std::string("\"") + c.field + "\" is nested deeper than 64 levels"), std::string::npos)
                << label << ": " << chart.error;
            EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "nested deeper")) << label;
        } else {
            ASSERT_EQ(chart.segments.size(), 1u) << label << ": " << chart.error;
            if (inSection) {
                // The tag is already compact text and can be compared directly, while the segment
                // name is a JSON value and has to be dumped first. Brackets without spaces come
                // back exactly as they went in.
                EXPECT_EQ(SectionAt(chart, 0, 0, 0).note_tag, value) << label;
            } else {
                EXPECT_EQ(chart.segments[0].segment_name.dump(), value) << label;
            }
        }
    }
}

TEST(ChartReader, ReadingAgainStartsFromNothing) {
    LevelData c = Read("full_long.json");
    ASSERT_EQ(c.segments.size(), 3u);
    // Reuses the chart that was just filled, so segments left from the first read would show up
    // here.
    EXPECT_FALSE(c.ReadText(Fixture("no_track.json")));
    EXPECT_TRUE(c.segments.empty());
    EXPECT_EQ(c.songName, "Lost Track");
    EXPECT_TRUE(c.ReadText(Fixture("stars_partial.json")));
    // The error of the failed read before must be cleared as well, or a good chart would still
    // count as broken.
    EXPECT_FALSE(c.HasError());
    EXPECT_FALSE(c.songName.has_value());
}

}  // namespace
}  // namespace bb
