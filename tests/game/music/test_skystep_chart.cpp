// The ball mode's chart: one flat list in file order, holds cut into pieces, neighbours linked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "game/music/chart/SkyStepLevelData.h"

namespace bb {
namespace {

// Builds one section as JSON text. The extra text is pasted in after a complete value, so it must
// begin with its own comma, as in ,"note_tag":"flash".
std::string Section(int id, float time, float length, bool must, const std::string& extra = "") {
    return R"({"note_id":)" + std::to_string(id) + R"(,"start_time":)" + std::to_string(time) + R"(,"length":)" +
           std::to_string(length) + R"(,"mustHitSection":)" + (must ? "true" : "false") + extra +
           R"(,"notes":[{}],"extra_notes":[]})";
}

// Wraps groups into a chart with a single segment. The argument is one or more bracketed groups
// separated by commas; a bare section without its brackets would not be a group.
std::string Chart(const std::string& groups) { return R"({"bpm":100,"track_1":[{"notes":[)" + groups + "]}]}"; }

struct Piece {
    float time;
    bool continuation;
    bool last;
};

// The pieces are listed in the order of the chart. A note that isn't cut has one piece with both
// flags false, so "last" marks the end of a cut hold and not just any final note.
struct SplitCase {
    const char* name;
    float length;
    std::vector<Piece> pieces;
};

class SkyStepSplitTest : public ::testing::TestWithParam<SplitCase> {};

// The unit is 0.2 seconds, and the number of pieces is the count of whole units in the length. A
// length of 0.41 gives two pieces and drops the rest, while 0.39 holds only one whole unit and
// stays a single note. Piece i starts at 10 + 0.2 * i.
TEST_P(SkyStepSplitTest, HoldsAreCutIntoHoldUnits) {
    const SplitCase& c = GetParam();
    SkyStepLevelData chart;
    ASSERT_TRUE(chart.ReadSkyStepText(Chart("[" + Section(2, 10.f, c.length, true) + "]")));
    ASSERT_EQ(chart.notes.size(), c.pieces.size());
    for (size_t i = 0; i < c.pieces.size(); ++i) {
        const SkyStepNoteData& n = chart.notes[i];
        EXPECT_NEAR(n.time, c.pieces[i].time, 1e-5) << "piece " << i;
        EXPECT_EQ(n.isContinuation, c.pieces[i].continuation) << "piece " << i;
        EXPECT_EQ(n.isLastPiece, c.pieces[i].last) << "piece " << i;
        EXPECT_FLOAT_EQ(n.length, c.length);  // every piece keeps the whole length
        // Pieces copy the id and the side of their section, so a piece can be handled without
        // looking up the first one.
        EXPECT_EQ(n.noteId, 2);
        EXPECT_EQ(n.weight, 1);
        EXPECT_TRUE(n.mustHitSection);
        // After a successful read the index is the position in the flat list, counted over pieces
        // and not over sections.
        EXPECT_EQ(n.index, static_cast<int>(i));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, SkyStepSplitTest,
    ::testing::Values(SplitCase{"OneSecondIsFivePieces", 1.f,
                                {{10.f, false, false},
                                 {10.2f, true, false},
                                 {10.4f, true, false},
                                 {10.6f, true, false},
                                 {10.8f, true, true}}},
                      SplitCase{"TwoUnitsIsTwoPieces", 0.4f, {{10.f, false, false}, {10.2f, true, true}}},
                      SplitCase{"ThreeUnitsIsThreePieces", 0.6f,
                                {{10.f, false, false}, {10.2f, true, false}, {10.4f, true, true}}},
                      // 2.6 / 0.2 is 12.999999 in float: the piece a plain floor loses.
                      SplitCase{"ThirteenUnitsIsThirteenPieces", 2.6f,
                                {{10.f, false, false},
                                 {10.2f, true, false},
                                 {10.4f, true, false},
                                 {10.6f, true, false},
                                 {10.8f, true, false},
                                 {11.f, true, false},
                                 {11.2f, true, false},
                                 {11.4f, true, false},
                                 {11.6f, true, false},
                                 {11.8f, true, false},
                                 {12.f, true, false},
                                 {12.2f, true, false},
                                 {12.4f, true, true}}},
                      SplitCase{"JustPastTwoUnitsIsTwoPieces", 0.41f, {{10.f, false, false}, {10.2f, true, true}}},
                      SplitCase{"JustShortOfTwoUnitsStaysWhole", 0.39f, {{10.f, false, false}}},
                      SplitCase{"TapStaysWhole", 0.f, {{10.f, false, false}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Five sections go in and four notes come out, because the section with id -1 is dropped. The
// order of the file is kept even where times run backwards: 2, 2, 1, 5. Code that needs notes by
// time can't rely on the list order.
TEST(SkyStepChart, FlatListInFileOrderWithoutEventSectionsAndLinked) {
    SkyStepLevelData chart;
    // Two segments; the second group of the first holds an event section (id -1) and is out of
    // time order.
    std::string text = R"({"bpm":100,"songName":"Hop","track_1":[{"notes":[)" + std::string("[") +
                       Section(0, 2.f, 0, true) + "," + Section(1, 2.f, 0, false) + "],[" + Section(-1, 1.f, 0, true) +
                       "," + Section(3, 1.f, 0, true) + R"(]]},{"notes":[[)" + Section(2, 5.f, 0, false) + "]]}]}";
    ASSERT_TRUE(chart.ReadSkyStepText(text)) << chart.error;
    EXPECT_EQ(chart.songName, "Hop");
    EXPECT_EQ(chart.bpm, 100);
    // Only the flat list remains after the read; the segments are emptied, so later code must work
    // from the notes.
    EXPECT_TRUE(chart.segments.empty());
    ASSERT_EQ(chart.notes.size(), 4u);
    const int ids[] = {0, 1, 3, 2};
    const float times[] = {2.f, 2.f, 1.f, 5.f};
    const bool sides[] = {true, false, true, false};
    for (size_t i = 0; i < 4; ++i) {
        const SkyStepNoteData& n = chart.notes[i];
        EXPECT_EQ(n.noteId, ids[i]);
        EXPECT_FLOAT_EQ(n.time, times[i]);
        EXPECT_EQ(n.mustHitSection, sides[i]);
        EXPECT_EQ(n.index, static_cast<int>(i));
        // The links are raw pointers to elements of the notes vector, and they run across group
        // and segment borders. Inserting, erasing or sorting would leave them pointing at the
        // wrong notes or at freed memory, so the list must keep its shape once linked.
        EXPECT_EQ(n.previous, i == 0 ? nullptr : &chart.notes[i - 1]);
        EXPECT_EQ(n.next, i == 3 ? nullptr : &chart.notes[i + 1]);
        EXPECT_FALSE(n.handedOut);
        EXPECT_FALSE(n.triggered);
    }
}

// The second section is a hold of one second, so the list has one tap and five pieces, six notes
// in all. Each piece must flip, or a hold would change sides in the middle.
TEST(SkyStepChart, SwapSidesTwiceRestoresEverySide) {
    SkyStepLevelData chart;
    ASSERT_TRUE(chart.ReadSkyStepText(Chart("[" + Section(0, 1.f, 0, true) + "," + Section(1, 1.f, 1.f, false) + "]")));
    // The sides are copied first, because SwapSides changes the notes in place.
    std::vector<bool> before;
    for (const auto& n : chart.notes) before.push_back(n.mustHitSection);
    chart.SwapSides();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NE(chart.notes[i].mustHitSection, before[i]);
    chart.SwapSides();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(chart.notes[i].mustHitSection, before[i]);
}

// Only the full key note_tag fills the tag; a section with q1 reads as if it had no tag. The value
// is kept as raw JSON text, so its quotes are part of the string and a comparison has to include
// them.
TEST(SkyStepChart, ShortTagKeyIsNotExpandedHere) {
    SkyStepLevelData chart;
    ASSERT_TRUE(chart.ReadSkyStepText(Chart("[" + Section(0, 1.f, 0, true, R"(,"q1":"flash")") + "," +
                                            Section(1, 1.f, 0, true, R"(,"note_tag":"flash")") + "," +
                                            Section(2, 1.f, 0, true) + "]")));
    ASSERT_EQ(chart.notes.size(), 3u);
    EXPECT_EQ(chart.notes[0].noteTag, "");
    EXPECT_EQ(chart.notes[1].noteTag, "\"flash\"");
    EXPECT_EQ(chart.notes[2].noteTag, "");
}

// Cutting and linking come after the whole text has been read. A fault in the second segment stops
// before both, so the one-second hold is still one note, not five, and the neighbours are null.
// Callers must check the result before they follow links.
TEST(SkyStepChart, FaultKeepsTheNotesSoFarUnsplitAndUnlinked) {
    SkyStepLevelData chart;
    eng::LogCapture log;
    // Groups at positions 0 and 2 (position 1 is not a group), then a segment that cannot be read.
    std::string text = R"({"track_1":[{"notes":[[)" + Section(0, 1.f, 1.f, true) + "],7,[" + Section(1, 2.f, 0, true) +
                       R"(]]},{"notes":[["broken"]]}]})";
    EXPECT_FALSE(chart.ReadSkyStepText(text));
    EXPECT_TRUE(chart.HasError());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "not an object"));
    ASSERT_EQ(chart.notes.size(), 2u);
    EXPECT_FLOAT_EQ(chart.notes[0].length, 1.f);  // not cut
    EXPECT_EQ(chart.notes[0].next, nullptr);
    EXPECT_EQ(chart.notes[1].previous, nullptr);
    // Until linked, a note's index is its group's position in the segment.
    EXPECT_EQ(chart.notes[0].index, 0);
    // The group position counts entries that aren't groups: the 7 takes position 1, so the second
    // note gets index 2 although it is the second element of the list.
    EXPECT_EQ(chart.notes[1].index, 2);
}

// A text that isn't valid JSON differs from a readable one with a bad segment: nothing of it is
// kept. Reading into a chart that already has notes shows that the old ones are cleared too.
TEST(SkyStepChart, TextThatDoesNotParseYieldsNoNotes) {
    const std::string whole = Chart("[" + Section(0, 1.f, 1.f, true) + "],[" + Section(1, 2.f, 0, true) + "]");
    // Three kinds of damage: the last three closing characters missing, a stray comma after the
    // end, and a cut just before the last opening bracket, which leaves the key extra_notes
    // without a value.
    for (const std::string& text : {whole.substr(0, whole.size() - 3), whole + ",", whole.substr(0, whole.rfind('['))}) {
        SkyStepLevelData chart;
        ASSERT_TRUE(chart.ReadSkyStepText(whole));
        ASSERT_FALSE(chart.notes.empty());
        eng::LogCapture log;
        EXPECT_FALSE(chart.ReadSkyStepText(text)) << text;
        EXPECT_NE(chart.error.find("not valid JSON"), std::string::npos) << chart.error;
        EXPECT_TRUE(chart.notes.empty()) << text;
    }
}

TEST(SkyStepChart, ManyLongHoldsStopAtTheTotalBound) {
    // Each hold alone stays at its own bound of pieces; together they pass the chart's.
    std::string groups = "[" + Section(7, 0.f, 0, true) + "]";
    // At 0.2 seconds a piece, a length of 1e9 would ask for about five billion pieces, more than a
    // 32-bit int can count, so the number has to be bounded before anything is allocated.
    for (int i = 0; i < 3; ++i) groups += ",[" + Section(i, static_cast<float>(i + 1), 1e9f, true) + "]";
    groups += ",[" + Section(8, 5.f, 0, true) + "]";
    SkyStepLevelData chart;
    eng::LogCapture log;
    // Reaching the bound is no failure: the read returns true, the chart can be played and a
    // warning is logged. The notes beyond the bound are lost in file order.
    ASSERT_TRUE(chart.ReadSkyStepText(Chart(groups))) << chart.error;
    ASSERT_EQ(chart.notes.size(), SkyStepLevelData::kMaxNotes);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "the rest are left out"));
    const SkyStepNoteData& last = chart.notes.back();
    EXPECT_EQ(chart.notes.front().noteId, 7);
    EXPECT_EQ(last.noteId, 1) << "the second hold is cut short; the third and the last tap are left out";
    // The hold that is cut short must still end properly, so its final remaining piece carries the
    // last flag and has no next note. Code waiting for the end of a hold would otherwise never see
    // it.
    EXPECT_TRUE(last.isLastPiece);
    EXPECT_EQ(last.next, nullptr);
    EXPECT_EQ(last.index, static_cast<int>(SkyStepLevelData::kMaxNotes) - 1);
}

TEST(SkyStepChart, ReadsFromTheDataFolderOrTheBuiltInResource) {
    // The process id and the counter together make the folder unique, both between test programs
    // running side by side and between repeated runs in one process.
    static std::atomic<int> counter{0};
    auto root = std::filesystem::temp_directory_path() /
                ("bb-skystep-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "content" / "Level");
    eng::DataFolder::SetPath(root / "data");
    eng::Resources::SetRoot(root / "content");
    ASSERT_TRUE(eng::WriteFileAtomic(root / "content" / "Level" / "hop.json",
                                     Chart("[" + Section(0, 1.f, 0.4f, true) + "]")));
    // The constructor reads the chart itself, with the id first and the file name second. The
    // built-in file has a hold of 0.4 seconds, which gives two notes, while the file in the data
    // folder has one tap. The number of notes thus shows which file was read.
    SkyStepLevelData builtIn("hop-id", "hop");
    EXPECT_FALSE(builtIn.HasError()) << builtIn.error;
    EXPECT_EQ(builtIn.chartId, "hop-id");
    EXPECT_EQ(builtIn.notes.size(), 2u);

    ASSERT_TRUE(eng::WriteFileAtomic(root / "data" / "hop.json", Chart("[" + Section(0, 1.f, 0, true) + "]")));
    // With both files present, the one in the data folder wins over the built-in resource.
    SkyStepLevelData downloaded("hop-id", "hop");
    EXPECT_EQ(downloaded.notes.size(), 1u);

    // A name found in neither place sets the error and leaves the notes empty; the constructor has
    // no return value, so HasError is the check to make.
    SkyStepLevelData missing("x", "nowhere");
    EXPECT_TRUE(missing.HasError());
    EXPECT_TRUE(missing.notes.empty());

    // Both roots are global and would carry over into later tests, so they are reset before the
    // folder they point to is removed. The error_code form of remove_all reports a failure without
    // throwing.
    eng::Resources::Reset();
    eng::DataFolder::SetPath({});
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

}  // namespace
}  // namespace bb
