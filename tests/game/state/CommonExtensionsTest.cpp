/*
 * Checks the small helpers that compare numbers and turn values into text: comparison symbols,
 * ordinals, dates and enum descriptions. Most tests walk a table of inputs and expected results,
 * and add the input to the failure message where the result alone would not identify the row. The
 * enums at the top feed the description lookup, one with a table and one without, and an
 * out-of-range compare mode is shared by the comparison and symbol tests.
 */
#include "game/state/common/CommonExtensions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

#include "game/state/common/AppException.h"
#include "game/state/common/HexColors.h"

namespace bb {

// A described enum, as game code would write one.
enum class TestDifficulty { Easy, Normal, Hard, Secret };
// The lookup finds its texts through this specialisation. Secret has no row, and the lookup test
// needs it to stay that way.
template <>
struct EnumDescriptions<TestDifficulty> {
    static constexpr std::pair<TestDifficulty, std::string_view> table[] = {
        {TestDifficulty::Easy, "Relaxed"},
        {TestDifficulty::Normal, "Normal"},
        {TestDifficulty::Hard, "Very hard"},
    };
};

namespace {

// Has no EnumDescriptions specialisation, so a lookup on it must still compile and give an empty
// text.
enum class UndescribedEnum { First, Second };

// A value that matches none of the modes tested by name. Both Compare and GetCompareSymbol are
// expected to treat it as EQUALS.
const CompareMode kUnknownMode = static_cast<CompareMode>(7);

TEST(CommonExtensionsTest, CompareIntegers) {
    struct Case {
        CompareMode mode;
        int value;
        int target;
        bool expected;
    };
    const Case cases[] = {
        {CompareMode::LESS_THAN, 2, 3, true},   {CompareMode::LESS_THAN, 3, 3, false},
        {CompareMode::LESS_THAN, 4, 3, false},  {CompareMode::MORE_THAN, 4, 3, true},
        {CompareMode::MORE_THAN, 3, 3, false},  {CompareMode::MORE_THAN, 2, 3, false},
        {CompareMode::EQUALS, 3, 3, true},      {CompareMode::EQUALS, 2, 3, false},
        {CompareMode::EQUALS, -1, 1, false},    {kUnknownMode, 5, 5, true},
        {kUnknownMode, 5, 6, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonExtensions::Compare(c.mode, c.value, c.target), c.expected)
            << "mode " << static_cast<int>(c.mode) << ", " << c.value << " vs " << c.target;
    }
}

TEST(CommonExtensionsTest, CompareFloats) {
    // NaN is neither less than, greater than nor equal to anything, itself included, so all three
    // modes must answer false for it.
    const float nan = std::nanf("");
    struct Case {
        CompareMode mode;
        float value;
        float target;
        bool expected;
    };
    const Case cases[] = {
        {CompareMode::EQUALS, 2.0f, 2.0f, true},     {CompareMode::EQUALS, 2.0f, 2.001f, false},
        {CompareMode::LESS_THAN, 1.5f, 2.0f, true},  {CompareMode::LESS_THAN, 2.0f, 2.0f, false},
        {CompareMode::MORE_THAN, 2.5f, 2.0f, true},  {CompareMode::MORE_THAN, 2.0f, 2.0f, false},
        {CompareMode::MORE_THAN, -0.5f, -1.0f, true}, {CompareMode::EQUALS, nan, nan, false},
        {CompareMode::LESS_THAN, nan, 1.0f, false},  {CompareMode::MORE_THAN, nan, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonExtensions::Compare(c.mode, c.value, c.target), c.expected)
            << "mode " << static_cast<int>(c.mode) << ", " << c.value << " vs " << c.target;
    }
}

// An empty colour gives the bare symbol, and any other text is put as it stands into a colour tag
// around it. "yellow" with EQUALS gives <color=yellow>=</color>, so names work as well as hex
// codes.
TEST(CommonExtensionsTest, GetCompareSymbolPlainAndColoured) {
    struct Case {
        CompareMode mode;
        const char* colour;
        const char* expected;
    };
    const Case cases[] = {
        {CompareMode::LESS_THAN, "", "<"},
        {CompareMode::MORE_THAN, "", ">"},
        {CompareMode::EQUALS, "", "="},
        {kUnknownMode, "", "="},
        {CompareMode::LESS_THAN, HexColors::MET_COLOR, "<color=#00FF00><</color>"},
        {CompareMode::MORE_THAN, HexColors::NOT_MET_COLOR, "<color=#FF0000>></color>"},
        {CompareMode::EQUALS, "yellow", "<color=yellow>=</color>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonExtensions::GetCompareSymbol(c.mode, c.colour), c.expected)
            << "mode " << static_cast<int>(c.mode) << ", colour '" << c.colour << "'";
    }
    // The colour may be left out, with the same result as an empty one.
    EXPECT_EQ(CommonExtensions::GetCompareSymbol(CompareMode::MORE_THAN), ">");
}

// The last digit picks the suffix, except that numbers ending in 11, 12 or 13 take "th". So 101
// gives "101st" but 111 gives "111th", and 1003 gives "1003rd".
TEST(CommonExtensionsTest, ToOrdinalFollowsEnglishSuffixes) {
    struct Case {
        int n;
        const char* expected;
    };
    const Case cases[] = {
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {10, "10th"},
        {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},
        {23, "23rd"},   {24, "24th"},   {100, "100th"}, {101, "101st"}, {111, "111th"},
        {112, "112th"}, {113, "113th"}, {122, "122nd"}, {1003, "1003rd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonExtensions::ToOrdinal(c.n), c.expected) << c.n;
    }
}

TEST(CommonExtensionsTest, ToOrdinalRejectsNumbersBelowOne) {
    struct Case {
        int n;
        const char* message;
    };
    const Case cases[] = {
        {0, "number 0 is invalid order"},
        {-3, "number -3 is invalid order"},
    };
    for (const Case& c : cases) {
        try {
            (void)CommonExtensions::ToOrdinal(c.n);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // test, so the remaining numbers are still tried.
            ADD_FAILURE() << "no error for " << c.n;
        } catch (const AppException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CommonExtensionsTest, ToDateTextOfCalendarFields) {
    struct Case {
        int year, month, day, hour, minute;
        const char* expected;
    };
    const Case cases[] = {
        {2024, 3, 7, 9, 5, "03/07/2024 09:05"},  // month before day, both padded
        {1999, 12, 31, 23, 59, "12/31/1999 23:59"},
        {2000, 1, 1, 0, 0, "01/01/2000 00:00"},
        {987, 6, 15, 14, 30, "06/15/0987 14:30"},
    };
    for (const Case& c : cases) {
        std::tm date{};
        // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
        // The year 987 becomes -913 and must still print with four digits, as 0987.
        date.tm_year = c.year - 1900;
        date.tm_mon = c.month - 1;
        date.tm_mday = c.day;
        date.tm_hour = c.hour;
        date.tm_min = c.minute;
        date.tm_sec = 42;  // seconds are not shown
        EXPECT_EQ(CommonExtensions::ToDateText(date), c.expected);
    }
}

TEST(CommonExtensionsTest, ToDateTextOfTimePointUsesLocalTime) {
    // Built from local calendar fields, so the check holds in any time zone.
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 10;
    local.tm_mday = 28;
    local.tm_hour = 18;
    local.tm_min = 7;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    // mktime returns -1 when it can't represent the time, and the comparison below would then mean
    // nothing.
    ASSERT_NE(when, std::time_t(-1));
    // The extra 59 seconds make the time 18:07:59, which must still read 18:07: seconds are cut
    // off, not rounded up.
    EXPECT_EQ(CommonExtensions::ToDateText(std::chrono::system_clock::from_time_t(when) + std::chrono::seconds(59)),
              "11/28/2024 18:07");
}

TEST(CommonExtensionsTest, GetEnumDescriptionReadsTheTable) {
    EXPECT_EQ(CommonExtensions::GetEnumDescription(TestDifficulty::Easy), "Relaxed");
    EXPECT_EQ(CommonExtensions::GetEnumDescription(TestDifficulty::Hard), "Very hard");
    EXPECT_EQ(CommonExtensions::GetEnumDescription(TestDifficulty::Secret), "");  // no entry
    // A number outside the enum has no row either and gives an empty text, not an error.
    EXPECT_EQ(CommonExtensions::GetEnumDescription(static_cast<TestDifficulty>(42)), "");
    EXPECT_EQ(CommonExtensions::GetEnumDescription(UndescribedEnum::Second), "");  // no table
}

}  // namespace
}  // namespace bb
