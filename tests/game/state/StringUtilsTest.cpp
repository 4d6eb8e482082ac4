/*
 * Checks the two ways of turning accented text into plain letters, and the number grouping that
 * must agree with CommonHelpers. Both foldings sit in one table of function pointers, so the rules
 * they share run through the same loops. Two separate tests mark where they part: one folds just
 * the Vietnamese letters, the other drops combining marks from other letters too.
 */
#include "game/state/common/StringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/common/CommonHelpers.h"

namespace bb {
namespace {

using Fold = std::string (*)(std::string_view);

struct Folding {
    // Printed on failure, since both foldings run through the same check and the text alone would
    // not tell which one failed.
    const char* name;
    Fold fold;
};

const Folding kFoldings[] = {
    {"ConvertStringToUnUnicode", &StringUtils::ConvertStringToUnUnicode},
    {"convertToUnSign3", &StringUtils::convertToUnSign3},
};

struct FoldCase {
    // Held as std::string so that a row can contain a NUL byte, where a C string would end.
    std::string text;
    std::string expected;
};

TEST(StringUtilsTest, GetNumberDotMatchesFormatNumberWithSeparators) {
    // The last value does not fit in 32 bits, so a narrowing on the way would show.
    const std::int64_t integers[] = {0, 999, 1000, -1234567, 9876543210};
    for (std::int64_t n : integers) {
        EXPECT_EQ(StringUtils::getNumberDot(n), CommonHelpers::FormatNumberWithSeparators(n)) << n;
    }
    // The doubles cover halves, a negative that rounds to zero and a value past the int64 range,
    // so a path through an integer cast would give a different text.
    const double reals[] = {1234.5, -0.4, -2.5, 1e20};
    for (double n : reals) {
        EXPECT_EQ(StringUtils::getNumberDot(n), CommonHelpers::FormatNumberWithSeparators(n)) << n;
    }
    // The loops above compare two functions with each other; this line ties them to a fixed text.
    EXPECT_EQ(StringUtils::getNumberDot(1234567), "1,234,567");
}

TEST(StringUtilsTest, BothFoldingsStripVietnameseAccents) {
    // Đ has no Unicode decomposition into D and a mark, so dropping marks is not enough for it. In
    // the last row á takes two bytes, hence four bytes in and three out; the explicit lengths
    // carry the text past its NUL.
    const FoldCase cases[] = {
        {"ư", "u"},
        {"ờ", "o"},
        {"Đ", "D"},
        {"đ", "d"},
        {"Ữ", "U"},
        {"Tiếng Việt có dấu: Đường đến trường hôm nay thật đẹp!",
         "Tieng Viet co dau: Duong den truong hom nay that dep!"},
        {"ĐẶNG THỊ NGỌC HÀ – Mùa thu ơi, ở lại đây", "DANG THI NGOC HA – Mua thu oi, o lai day"},
        {"", ""},
        {std::string("a\0á", 4), std::string("a\0a", 3)},  // an embedded NUL is just a character
    };
    for (const Folding& f : kFoldings) {
        for (const FoldCase& c : cases) {
            EXPECT_EQ(f.fold(c.text), c.expected) << f.name << ": " << c.text;
        }
    }
}

TEST(StringUtilsTest, BothFoldingsLeaveOtherTextAlone) {
    // None of these samples holds a letter that splits into a base and a mark, so the
    // mark-dropping folding has nothing to remove either.
    const std::string untouched[] = {
        "Hello, World! 0123456789 ~`@#$%^&*()_+-=[]{}|;:'\",.<>/?",
        "tab\tand\nnewline",
        "日本語のうた",  // no combining marks
        "Привет мир",
        "αβγ ΔΕΖ",
        "emoji 🎵🥁",
    };
    for (const Folding& f : kFoldings) {
        for (const std::string& text : untouched) {
            EXPECT_EQ(f.fold(text), text) << f.name;
        }
    }
}

TEST(StringUtilsTest, ConvertStringToUnUnicodeKeepsLettersOutsideTheVietnameseTable) {
    // Only the Vietnamese letters fold; other accented letters are kept as they are.
    EXPECT_EQ(StringUtils::ConvertStringToUnUnicode("Ärger, señor, ç, öü, å, brûl"), "Ärger, señor, ç, öü, å, brûl");
}

TEST(StringUtilsTest, ConvertToUnSign3FoldsAnyCombiningMark) {
    // Composed letters, letters already split into base and marks, and marks standing alone must
    // all end the same way: the marks go and the base, if there is one, stays.
    const FoldCase cases[] = {
        {"Ärger, señor, ç, öü, å, brûl", "Arger, senor, c, ou, a, brul"},
        {"Crème brûlée", "Creme brulee"},
        {"ø ł", "ø ł"},                      // strokes are not marks, so nothing to drop
        {"e\xCC\x81", "e"},                  // already decomposed: e + U+0301
        {"a\xCC\x81\xCC\xA3\xCC\x88", "a"},  // a whole run of marks goes
        {"\xCC\x81x", "x"},                  // a stray mark with no base letter
    };
    for (const FoldCase& c : cases) {
        EXPECT_EQ(StringUtils::convertToUnSign3(c.text), c.expected) << c.text;
    }
}

TEST(StringUtilsTest, BothFoldingsReturnInvalidUtf8Unchanged) {
    // One bad sequence returns the whole text as it came, so even the Đ in "Đường" keeps its
    // stroke. The literal "abc\xFF" is split before "def" because d is a hex digit and would be
    // read as part of the escape.
    const std::string broken[] = {
        "\xC3",                  // cut-off sequence
        "abc\xFF" "def",         // byte that never starts a character
        "\xC0\xAF",              // overlong "/"
        "\xED\xA0\x80",          // UTF-16 surrogate
        "\xF4\x90\x80\x80",      // past U+10FFFF
        "Đường \xE1\xBB",        // good letters before a cut-off one
        "\x80 Việt",             // continuation byte first
    };
    for (const Folding& f : kFoldings) {
        for (const std::string& text : broken) {
            EXPECT_EQ(f.fold(text), text) << f.name;
        }
    }
}

// Every accented Vietnamese letter, lower and upper case, with its base letter.
struct LetterFamily {
    // Both lists are separated by single spaces and keep the same order, so the letter at index i
    // of one is the other case of index i in the other.
    const char* lower;
    const char* upper;
    char base;
};

const LetterFamily kVietnamese[] = {
    {"á à ả ã ạ â ấ ầ ẩ ẫ ậ ă ắ ằ ẳ ẵ ặ", "Á À Ả Ã Ạ Â Ấ Ầ Ẩ Ẫ Ậ Ă Ắ Ằ Ẳ Ẵ Ặ", 'a'},
    {"đ", "Đ", 'd'},
    {"é è ẻ ẽ ẹ ê ế ề ể ễ ệ", "É È Ẻ Ẽ Ẹ Ê Ế Ề Ể Ễ Ệ", 'e'},
    {"í ì ỉ ĩ ị", "Í Ì Ỉ Ĩ Ị", 'i'},
    {"ó ò ỏ õ ọ ô ố ồ ổ ỗ ộ ơ ớ ờ ở ỡ ợ", "Ó Ò Ỏ Õ Ọ Ô Ố Ồ Ổ Ỗ Ộ Ơ Ớ Ờ Ở Ỡ Ợ", 'o'},
    {"ú ù ủ ũ ụ ư ứ ừ ử ữ ự", "Ú Ù Ủ Ũ Ụ Ư Ứ Ừ Ử Ữ Ự", 'u'},
    {"ý ỳ ỷ ỹ ỵ", "Ý Ỳ Ỷ Ỹ Ỵ", 'y'},
};

std::vector<std::string> SplitOnSpaces(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // At the last word find returns npos, which min turns into the text length. For "a b" the
        // ends are 1 and 3, and start then becomes 4 and ends the loop. Empty text gives one empty
        // part, and a trailing space would add one too.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

TEST(StringUtilsTest, EveryVietnameseLetterFoldsTheSameUnderBothFoldings) {
    std::size_t lowerLetters = 0;
    for (const LetterFamily& family : kVietnamese) {
        const std::vector<std::string> lower = SplitOnSpaces(family.lower);
        const std::vector<std::string> upper = SplitOnSpaces(family.upper);
        // The loop below indexes both lists by the length of the first, so unequal lists must stop
        // the test here.
        ASSERT_EQ(lower.size(), upper.size()) << family.base;
        lowerLetters += lower.size();
        const std::string base(1, family.base);
        // Shifts the base letter to upper case by its distance from 'a': 'd' is 3 further on,
        // which gives 'D'.
        const std::string upperBase(1, static_cast<char>(family.base - 'a' + 'A'));
        for (std::size_t i = 0; i < lower.size(); ++i) {
            EXPECT_EQ(StringUtils::ConvertStringToUnUnicode(lower[i]), base) << lower[i];
            EXPECT_EQ(StringUtils::convertToUnSign3(lower[i]), base) << lower[i];
            EXPECT_EQ(StringUtils::ConvertStringToUnUnicode(upper[i]), upperBase) << upper[i];
            EXPECT_EQ(StringUtils::convertToUnSign3(upper[i]), upperBase) << upper[i];
        }
    }
    // The families hold 17 + 1 + 11 + 5 + 17 + 11 + 5 letters; a letter dropped from the table
    // would otherwise go unnoticed.
    EXPECT_EQ(lowerLetters, 67u) << "the letter list above is incomplete";
}

}  // namespace
}  // namespace bb
