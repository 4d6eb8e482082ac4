#pragma once
// Text helpers for scores and for accent-insensitive song search. All texts are UTF-8.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace bb {

class StringUtils {
public:
    StringUtils() = delete;

    // Scores on result panels and the HUD: the same text as FormatNumberWithSeparators.
    static std::string getNumberDot(std::int64_t number);
    static std::string getNumberDot(double number);
    template <std::integral T>
    static std::string getNumberDot(T number) {
        return getNumberDot(static_cast<std::int64_t>(number));
    }

    // Folds the accented Vietnamese letters (and đ/Đ) to their base letters, keeping case.
    // Every other character is kept as it is. Invalid UTF-8 comes back unchanged.
    // A value with at most `decimals` decimals in its shortest form: 100, 97.5, 68.75; halves
    // round away from zero ("0.#" is 1 decimal, a two-decimal accuracy 2).
    static std::string ShortDecimal(double value, int decimals);
    static std::string ConvertStringToUnUnicode(std::string_view text);

    // Canonical decomposition, combining marks dropped, then đ/Đ -> d/D. Folds any Latin
    // accent, not just Vietnamese ones; the result is left decomposed. Invalid UTF-8 comes
    // back unchanged.
    static std::string convertToUnSign3(std::string_view text);
};

}  // namespace bb
