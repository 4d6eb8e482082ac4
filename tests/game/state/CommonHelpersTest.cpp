/*
 * Pins down the exact text CommonHelpers gives for times and numbers, and how its list lookup
 * ignores letter case. Most tests walk a local table of inputs and expected results with EXPECT
 * checks, so one run reports every row that differs and names its input. The strings are compared
 * whole, so a change of padding, separator or unit name shows up here. The tests share no state
 * and can run in any order.
 */
#include "game/state/common/CommonHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace bb {
namespace {

// Row type of both time tests; seconds is a double so that fractions such as 65.99 can be listed.
struct TimeCase {
    double seconds;
    const char* expected;
};

TEST(CommonHelpersTest, FormatClockTimeShowsEveryUnitAfterTheLeadingOne) {
    // Minutes and seconds take two digits even when they lead, while leading hours and days are
    // not padded. 90061 is 86400 + 3600 + 60 + 1, which gives "1:01:01:01".
    const TimeCase cases[] = {
        {0, "00"},
        {5, "05"},
        {59, "59"},
        {60, "01:00"},
        {65, "01:05"},
        {600, "10:00"},
        {720, "12:00"},
        {3599, "59:59"},
        {3600, "1:00:00"},
        {3605, "1:00:05"},  // zero minutes stay once hours are shown
        {3660, "1:01:00"},
        {3725, "1:02:05"},
        {36000, "10:00:00"},
        {86399, "23:59:59"},
        {86400, "1:00:00:00"},
        {86405, "1:00:00:05"},  // zero hours and minutes stay once days are shown
        {90061, "1:01:01:01"},
        {12 * 86400 + 13 * 3600 + 14 * 60 + 15, "12:13:14:15"},
        {65.99, "01:05"},  // whole seconds only, never rounded up
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(CommonHelpers::FormatClockTime(c.seconds), c.expected) << "seconds " << c.seconds;
    }
}

TEST(CommonHelpersTest, FormatDurationTextLeavesOutZeroHoursAndMinutes) {
    // Seconds are written even when zero, so the text is never empty. 86460 is one day and one
    // minute: the zero hours vanish but "0sec" stays, giving "1d 1m 0sec".
    const TimeCase cases[] = {
        {0, "0sec"},
        {5, "5sec"},
        {60, "1m 0sec"},
        {65, "1m 5sec"},
        {3600, "1h 0sec"},
        {3605, "1h 5sec"},
        {3725, "1h 2m 5sec"},
        {86400, "1d 0sec"},
        {86460, "1d 1m 0sec"},
        {90061, "1d 1h 1m 1sec"},
        {59.99, "59sec"},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(CommonHelpers::FormatDurationText(c.seconds), c.expected) << "seconds " << c.seconds;
    }
}

TEST(CommonHelpersTest, TimeFormatsTreatNegativeAndNaNAsZero) {
    // NaN compares false with everything, so a plain "less than zero" check does not catch it; it
    // needs a row of its own.
    const double bad[] = {-1, -3605, -0.5, std::nan(""), -std::numeric_limits<double>::infinity()};
    for (double seconds : bad) {
        EXPECT_EQ(CommonHelpers::FormatClockTime(seconds), "00") << seconds;
        EXPECT_EQ(CommonHelpers::FormatDurationText(seconds), "0sec") << seconds;
    }
}

TEST(CommonHelpersTest, TimeFormatsSurviveHugeInput) {
    // Must not hit the undefined double -> int64 cast.
    EXPECT_FALSE(CommonHelpers::FormatClockTime(1e300).empty());
    // Positive infinity passes a check for negative or NaN input, so it reaches the upper limit.
    // Only non-empty text is required, which leaves the choice of limit open.
    EXPECT_FALSE(CommonHelpers::FormatDurationText(std::numeric_limits<double>::infinity()).empty());
}

TEST(CommonHelpersTest, FormatNumberWithSeparatorsGroupsIntegers) {
    struct Case {
        std::int64_t number;
        const char* expected;
    };
    // The minus sign must not count as a digit, or -999 would gain a comma. The lowest int64 has a
    // magnitude one larger than the highest, so negating it as an int64 would overflow.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonHelpers::FormatNumberWithSeparators(c.number), c.expected) << c.number;
    }
}

TEST(CommonHelpersTest, FormatNumberWithSeparatorsRoundsHalfAwayFromZero) {
    struct Case {
        double number;
        const char* expected;
    };
    // Rounding comes before grouping: 999.5 becomes 1000 and only then gains its comma. The sign
    // follows the rounded value, so -0.4 loses it and -0.5 keeps it.
    const Case cases[] = {
        {0.0, "0"},
        {0.4, "0"},
        {-0.4, "0"},  // rounds to zero: no "-0"
        {-0.0, "0"},
        {0.5, "1"},
        {-0.5, "-1"},
        {2.5, "3"},  // not banker's rounding
        {999.4, "999"},
        {999.5, "1,000"},
        {1234.5, "1,235"},
        {-1234.5, "-1,235"},
        {-1234567.0, "-1,234,567"},
        {1e20, "100,000,000,000,000,000,000"},  // past the int64 range
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonHelpers::FormatNumberWithSeparators(c.number), c.expected) << c.number;
    }
}

TEST(CommonHelpersTest, FormatNumberWithSeparatorsNamesNonFiniteValues) {
    // These values have no digits to round or group, so they come back as words, and infinity
    // keeps its sign.
    EXPECT_EQ(CommonHelpers::FormatNumberWithSeparators(std::nan("")), "NaN");
    EXPECT_EQ(CommonHelpers::FormatNumberWithSeparators(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(CommonHelpers::FormatNumberWithSeparators(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(CommonHelpersTest, FormatNumberWithSeparatorsTakesEveryNumberType) {
    // Plain int, unsigned and float arguments pick a sensible overload.
    EXPECT_EQ(CommonHelpers::FormatNumberWithSeparators(-1234), "-1,234");
    // This value is above the 32-bit signed maximum of 2,147,483,647, so a detour through int
    // would change it.
    EXPECT_EQ(CommonHelpers::FormatNumberWithSeparators(4000000000u), "4,000,000,000");
    EXPECT_EQ(CommonHelpers::FormatNumberWithSeparators(short{1000}), "1,000");
    // A float has to reach the rounding overload; cut to an integer it would read "1,999".
    EXPECT_EQ(CommonHelpers::FormatNumberWithSeparators(1999.6f), "2,000");
}

TEST(CommonHelpersTest, ContainsIgnoreCaseComparesWholeEntries) {
    // The entries mix upper and lower case so that folding just one side of the comparison is not
    // enough.
    const std::vector<std::string> texts = {"Tutorial", "ĐÀ NẴNG", "night drive"};
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"tutorial", true},
        {"TUTORIAL", true},
        {"Night Drive", true},
        {"đà nẵng", true},  // non-ASCII letters change case too
        {"Đà Nẵng", true},
        {"tutor", false},  // a part of an entry is not a match
        {"tutorial ", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonHelpers::ContainsIgnoreCase(texts, c.text), c.expected) << c.text;
    }
    EXPECT_FALSE(CommonHelpers::ContainsIgnoreCase({}, "tutorial"));
    // An empty text does match an empty entry; it fails in the table above because that list holds
    // none.
    EXPECT_TRUE(CommonHelpers::ContainsIgnoreCase({""}, ""));
}

TEST(CommonHelpersTest, ContainsIgnoreCaseHandlesInvalidUtf8) {
    const std::vector<std::string> texts = {"ABC\xFF", "x"};
    // The letters around a bad byte still ignore case, but the byte itself must be equal.
    // Replacing bad bytes with one common substitute would make FF and FE match.
    EXPECT_TRUE(CommonHelpers::ContainsIgnoreCase(texts, "abc\xFF"));
    EXPECT_FALSE(CommonHelpers::ContainsIgnoreCase(texts, "abc\xFE"));
}

}  // namespace
}  // namespace bb
