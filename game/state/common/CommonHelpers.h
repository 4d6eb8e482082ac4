#pragma once
// Number and time formatting shared by the HUD, result panels, shops and timers.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Animator;
}

namespace bb {

class CommonHelpers {
public:
    CommonHelpers() = delete;

    // Whole number with "," between thousands: 1234567 -> "1,234,567", -1234 -> "-1,234".
    // Fractions round half away from zero; anything that rounds to zero prints "0".
    static std::string FormatNumberWithSeparators(std::int64_t number);
    static std::string FormatNumberWithSeparators(double number);
    // Every other integer type goes through the int64 form (plain `int` would be ambiguous).
    template <std::integral T>
    static std::string FormatNumberWithSeparators(T number) {
        return FormatNumberWithSeparators(static_cast<std::int64_t>(number));
    }

    // Clock text of the whole seconds: "05", "01:05", "1:02:05", "1:00:00:05".
    // The leading unit is bare (except minutes and seconds, always two digits); every unit
    // after it is two digits and never dropped. Negative or NaN input counts as 0.
    static std::string FormatClockTime(double seconds);

    // Spelled-out duration of the whole seconds: "1d 1h 1m 1sec", "1h 5sec", "0sec".
    // Zero hours and minutes are left out. Negative or NaN input counts as 0.
    static std::string FormatDurationText(double seconds);

    // True when an entry equals the text once both are lower-cased (Unicode-aware for
    // valid UTF-8, ASCII-only otherwise).
    static bool ContainsIgnoreCase(const std::vector<std::string>& texts, std::string_view text);

    // False without an animator; true when one of its parameters has exactly that name.
    static bool HasAnimatorParameter(std::string_view name, const eng::Animator* animator);
};

}  // namespace bb
