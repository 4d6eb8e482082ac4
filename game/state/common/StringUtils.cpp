/*
 * Formats scores and strips accents from UTF-8 text. Score formatting is passed on to
 * CommonHelpers, so both spellings of the call give the same text. There are two ways to strip
 * accents: ConvertStringToUnUnicode looks up whole code points in a fixed table of Vietnamese
 * letters, while convertToUnSign3 decomposes the text with utf8proc and drops the marks. Their
 * results can differ for the same input, so texts to be compared should go through the same one.
 */
#include "game/state/common/StringUtils.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "game/state/common/CommonHelpers.h"

namespace bb {
namespace {

const utf8proc_uint8_t* Bytes(std::string_view text) {
    return reinterpret_cast<const utf8proc_uint8_t*>(text.data());
}

void AppendCodePoint(std::string& out, utf8proc_int32_t cp) {
    utf8proc_uint8_t buffer[4];
    const utf8proc_ssize_t written = utf8proc_encode_char(cp, buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
}

// Empty text counts as valid, since the loop never runs.
bool IsValidUtf8(std::string_view text) {
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    for (utf8proc_ssize_t pos = 0; pos < size;) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(Bytes(text) + pos, size - pos, &cp);
        if (used <= 0) return false;
        pos += used;
    }
    return true;
}

// The Vietnamese letters that fold, family by family: lower case, upper case, base letter.
struct LetterFamily {
    std::string_view lower;
    std::string_view upper;
    // Kept in lower case; VietnameseFolds derives the capital from it.
    char base;
};

constexpr std::array<LetterFamily, 7> kFamilies{{
    {"áàảãạâấầẩẫậăắằẳẵặ", "ÁÀẢÃẠÂẤẦẨẪẬĂẮẰẲẴẶ", 'a'},
    {"đ", "Đ", 'd'},
    {"éèẻẽẹêếềểễệ", "ÉÈẺẼẸÊẾỀỂỄỆ", 'e'},
    {"íìỉĩị", "ÍÌỈĨỊ", 'i'},
    {"óòỏõọôốồổỗộơớờởỡợ", "ÓÒỎÕỌÔỐỒỔỖỘƠỚỜỞỠỢ", 'o'},
    {"úùủũụưứừửữự", "ÚÙỦŨỤƯỨỪỬỮỰ", 'u'},
    {"ýỳỷỹỵ", "ÝỲỶỸỴ", 'y'},
}};

using FoldTable = std::vector<std::pair<utf8proc_int32_t, char>>;

void AddLetters(FoldTable& table, std::string_view letters, char base) {
    const auto size = static_cast<utf8proc_ssize_t>(letters.size());
    for (utf8proc_ssize_t pos = 0; pos < size;) {
        utf8proc_int32_t cp = 0;
        // There is no error check on the step, so the letters passed in must be valid UTF-8, as
        // the literals in kFamilies are.
        pos += utf8proc_iterate(Bytes(letters) + pos, size - pos, &cp);
        table.emplace_back(cp, base);
    }
}

// Code point -> base letter, sorted for binary search. Built once.
const FoldTable& VietnameseFolds() {
    static const FoldTable table = [] {
        FoldTable t;
        for (const LetterFamily& family : kFamilies) {
            AddLetters(t, family.lower, family.base);
            // Shifts the base into the capital range, so 'd' gives 'D' for the upper-case letters.
            AddLetters(t, family.upper, static_cast<char>(family.base - 'a' + 'A'));
        }
        // The binary search in ConvertStringToUnUnicode relies on this order by code point.
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

struct FreeDeleter {
    void operator()(utf8proc_uint8_t* p) const { std::free(p); }
};

}  // namespace

std::string StringUtils::getNumberDot(std::int64_t number) {
    return CommonHelpers::FormatNumberWithSeparators(number);
}

std::string StringUtils::getNumberDot(double number) {
    return CommonHelpers::FormatNumberWithSeparators(number);
}

std::string StringUtils::ConvertStringToUnUnicode(std::string_view text) {
    // Checking the whole text first means the loop below can use each decoded length without
    // testing it for errors.
    if (!IsValidUtf8(text)) return std::string(text);
    const FoldTable& folds = VietnameseFolds();
    std::string out;
    out.reserve(text.size());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    for (utf8proc_ssize_t pos = 0; pos < size;) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(Bytes(text) + pos, size - pos, &cp);
        // Finds the first entry not below the code point. That may be a larger one or the end,
        // hence both tests that follow.
        const auto hit = std::lower_bound(folds.begin(), folds.end(), cp,
                                          [](const auto& entry, utf8proc_int32_t key) { return entry.first < key; });
        if (hit != folds.end() && hit->first == cp) {
            out += hit->second;
        } else {
            // Copy the original bytes so untouched characters stay byte for byte the same.
            out.append(text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(used)));
        }
        pos += used;
    }
    return out;
}

std::string StringUtils::convertToUnSign3(std::string_view text) {
    // Avoids handing utf8proc a view that may have no data pointer.
    if (text.empty()) return {};
    utf8proc_uint8_t* raw = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(Bytes(text), static_cast<utf8proc_ssize_t>(text.size()), &raw, UTF8PROC_DECOMPOSE);
    // utf8proc_map allocates the result with malloc and leaves freeing to the caller. Taking
    // ownership before the error check covers every return below.
    const std::unique_ptr<utf8proc_uint8_t, FreeDeleter> decomposed(raw);
    if (length < 0 || !decomposed) return std::string(text);

    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    for (utf8proc_ssize_t pos = 0; pos < length;) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(decomposed.get() + pos, length - pos, &cp);
        if (used <= 0) return std::string(text);  // utf8proc wrote it, so this should not happen
        pos += used;
        // For example, "ế" decomposes into "e" and two combining marks; both marks are skipped and
        // "e" remains.
        if (utf8proc_category(cp) == UTF8PROC_CATEGORY_MN) continue;
        // The stroke of đ is part of the letter and has no canonical decomposition, so these two
        // need their own case.
        if (cp == 0x0111) {
            out += 'd';
        } else if (cp == 0x0110) {
            out += 'D';
        } else {
            AppendCodePoint(out, cp);
        }
    }
    return out;
}

std::string StringUtils::ShortDecimal(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Rounding before printing settles the halves: 0.125 with 2 decimals becomes 0.13, where
    // printf alone could give 0.12.
    const double rounded = std::round(value * scale) / scale;
    char text[48];
    const int n = std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    int end = n;
    // Trims "97.50" to "97.5" and "100.00" to "100". Without decimals there is no point to stop
    // at, and trimming would turn "100" into "1".
    if (decimals > 0) {
        while (end > 0 && text[end - 1] == '0') --end;
        if (end > 0 && text[end - 1] == '.') --end;
    }
    std::string out(text, static_cast<std::size_t>(end));
    // A small negative value such as -0.001 with 2 decimals prints "-0.00" and is trimmed to "-0".
    return out == "-0" ? "0" : out;
}

}  // namespace bb
