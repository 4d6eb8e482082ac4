/*
 * Checks how label markup is split into runs of text with a colour and a bold flag, written back
 * as markup, and cut to a number of visible characters. The parser tests share one table and go
 * through both the returning form and the form that refills a kept vector, where leftovers from an
 * earlier parse could show. Formatting and prefixes build on those runs, so a parser fault can
 * show up in their tests as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text/RichText.h"

using namespace eng;

namespace {

const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kGreen{0.f, 1.f, 0.f, 1.f};
// The alpha byte 80 in hex is 128, over 255. Runs are compared for equality, so this must be the
// same division the parser's result comes from, not a rounded 0.5.
const Color kHalfBlue{0.f, 0.f, 1.f, 128.f / 255.f};

// An empty colour means no colour tag is in force, which is different from an explicit white.
TextRun Plain(std::string t) { return TextRun{std::move(t), std::nullopt, false}; }
TextRun Bold(std::string t) { return TextRun{std::move(t), std::nullopt, true}; }
TextRun Colored(std::string t, Color c, bool bold = false) { return TextRun{std::move(t), c, bold}; }

struct MarkupCase {
    const char* name;
    std::string text;
    std::vector<TextRun> runs;
};

class RichTextParse : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextParse, SplitsIntoRuns) { EXPECT_EQ(ParseRichText(GetParam().text), GetParam().runs); }

// Parsed over the runs of a busier text (more runs, every style), as a retyped label does:
// nothing of the earlier parse shows through, and a second parse of the same text agrees.
TEST_P(RichTextParse, ParsedOverEarlierRunsGivesTheSameRuns) {
    std::vector<TextRun> runs;
    ParseRichTextInto("<b>one</b><color=#ff0000>two</color>three<color=#00ff00><b>four</b></color>five", runs);
    // Guards the set-up: with fewer runs to start from, the refill below would have less to
    // overwrite and prove less.
    ASSERT_EQ(runs.size(), 5u);
    ParseRichTextInto(GetParam().text, runs);
    EXPECT_EQ(runs, GetParam().runs);
    // This time the vector already holds the answer, so a parse that appended or skipped clearing
    // a run's text would double it.
    ParseRichTextInto(GetParam().text, runs);
    EXPECT_EQ(runs, GetParam().runs);
}

// A tag counts only if it is well formed and has its partner; otherwise its characters stay as
// text. In crossed_tags the b pair closes first, so the colour opened inside it has no partner
// there and both colour tags remain visible. Neighbouring text of the same style joins into one
// run, as "a" and "c" do around an empty pair.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        MarkupCase{"no_tags", "Hello world", {Plain("Hello world")}},
        MarkupCase{"empty", "", {}},
        MarkupCase{"one_colour", "a<color=#ff0000>b</color>c", {Plain("a"), Colored("b", kRed), Plain("c")}},
        MarkupCase{"upper_case_hex_and_tag", "<COLOR=#FF0000>x</Color>", {Colored("x", kRed)}},
        MarkupCase{"colour_with_alpha", "<color=#0000ff80>see</color>", {Colored("see", kHalfBlue)}},
        MarkupCase{"nested_colours", "<color=#ff0000>a<color=#00ff00>b</color>c</color>",
                   {Colored("a", kRed), Colored("b", kGreen), Colored("c", kRed)}},
        MarkupCase{"bold_inside_colour", "<color=#ff0000>a<b>b</b></color>",
                   {Colored("a", kRed), Colored("b", kRed, true)}},
        MarkupCase{"colour_inside_bold", "<b>x<color=#00ff00>y</color>z</b>",
                   {Bold("x"), Colored("y", kGreen, true), Bold("z")}},
        MarkupCase{"empty_tag_pair_vanishes", "a<b></b>c", {Plain("ac")}},
        MarkupCase{"unclosed_open_is_text", "<color=#ff0000>red?", {Plain("<color=#ff0000>red?")}},
        MarkupCase{"stray_close_is_text", "done</b>", {Plain("done</b>")}},
        MarkupCase{"unknown_tag_is_text", "<i>slanted</i>", {Plain("<i>slanted</i>")}},
        MarkupCase{"named_colour_is_text", "<color=red>x</color>", {Plain("<color=red>x</color>")}},
        MarkupCase{"bad_hex_is_text", "<color=#ff00zz>x</color>", {Plain("<color=#ff00zz>x</color>")}},
        MarkupCase{"short_hex_is_text", "<color=#f00>x</color>", {Plain("<color=#f00>x</color>")}},
        MarkupCase{"lone_angle_brackets", "1 < 2 > 0", {Plain("1 < 2 > 0")}},
        MarkupCase{"bracket_then_real_tag", "a <<b>x</b>", {Plain("a <"), Bold("x")}},
        MarkupCase{"crossed_tags_pair_the_nearest",
                   "<b>a<color=#ff0000>b</b>c</color>",
                   {Bold("a<color=#ff0000>b"), Plain("c</color>")}},
        MarkupCase{"vietnamese_utf8",
                   "Chào <color=#ff0000>bạn</color>, <b>điểm cao</b> mới!",
                   {Plain("Chào "), Colored("bạn", kRed), Plain(", "), Bold("điểm cao"), Plain(" mới!")}},
        MarkupCase{"newlines_stay_in_runs", "a\n<b>b\nc</b>", {Plain("a\n"), Bold("b\nc")}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(RichTextFormat, RoundTripsThroughTheParser) {
    const std::vector<std::string> texts = {
        "plain", "<color=#ff0000>a<color=#00ff00>b</color>c</color>", "<b>x<color=#0000ff80>y</color></b>z",
        "Chào <b>bạn</b>"};
    for (const auto& t : texts) {
        auto runs = ParseRichText(t);
        // Runs are compared, not strings, because nesting is flattened by parsing: red a, green b,
        // red c may be written back as three separate colour pairs.
        EXPECT_EQ(ParseRichText(FormatRichText(runs)), runs) << t;
    }
}

struct PrefixCase {
    std::string text;
    int count;
    bool rich;
    std::string expected;
};

// The count is in characters, not bytes, and tags are free when rich is set. Three characters of
// "ab", red "cd", "e" end inside the colour, which must still be closed. With rich off the tags
// are plain text, so three characters of "<b>x</b>" are just "<b>".
TEST(RichTextPrefix, CountsVisibleCharactersAndKeepsMarkupWhole) {
    const std::vector<PrefixCase> cases = {
        {"Hello", 3, true, "Hel"},
        {"Hello", 0, true, ""},
        {"Hello", 99, true, "Hello"},
        {"ab<color=#FF0000>cd</color>e", 3, true, "ab<color=#FF0000>c</color>"},
        {"ab<color=#FF0000>cd</color>e", 5, true, "ab<color=#FF0000>cd</color>e"},
        {"<b>đi</b>ểm", 2, true, "<b>đi</b>"},
        {"ễm", 1, false, "ễ"},
        {"<b>x</b>", 3, false, "<b>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RichTextPrefix(c.text, c.count, c.rich), c.expected) << c.text << " " << c.count;
    }
    // Written over one kept buffer, nothing of the previous prefix stays.
    std::string kept = "<b>left over from before</b>";
    for (const auto& c : cases) {
        if (!c.rich) continue;
        // Only runs come in here, so the markup is rebuilt from them; the table's upper-case,
        // six-digit hex is the spelling an opaque colour must come out with. The count of 0
        // follows "Hel" and has to empty the buffer.
        RichTextPrefixInto(ParseRichText(c.text), c.count, kept);
        EXPECT_EQ(kept, c.expected) << c.text << " " << c.count;
    }
    EXPECT_EQ(VisibleLength("ab<color=#FF0000>cd</color>e", true), 5);
    EXPECT_EQ(VisibleLength("điểm", true), 4);
    // With rich off each tag character counts: 3 + 1 + 4.
    EXPECT_EQ(VisibleLength("<b>x</b>", false), 8);
}

}  // namespace
