/*
 * Turns numbers and seconds into display text, and also holds two small lookups. The number
 * formatters reduce their input to a digit string without a sign, and GroupThousands then adds the
 * commas and the minus. The clock and duration texts both start from SplitSeconds, so they agree
 * on truncation and on how odd input is treated, and differ only in which units they print. The
 * text lookup lower-cases both sides before comparing. Nothing here keeps state between calls.
 */
#include "game/state/common/CommonHelpers.h"

#include "engine/render/animation/Animator.h"

#include <utf8proc.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace bb {
namespace {

// Puts "," between groups of three in a run of decimal digits.
std::string GroupThousands(std::string_view digits, bool negative) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The count of digits still to come decides the comma: in "1234567" it is 6 at i = 1 and 3
        // at i = 4, giving "1,234,567". The i > 0 test stops "123456" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

struct ClockParts {
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
};

ClockParts SplitSeconds(double seconds) {
    std::int64_t whole = 0;
    // Positive infinity takes this branch as well.
    if (seconds >= 9.0e18) {
        // Beyond this the cast is undefined; nothing in the game gets near it.
        whole = std::numeric_limits<std::int64_t>::max();
    } else if (seconds > 0.0) {  // false for NaN too
        whole = static_cast<std::int64_t>(seconds);
    }
    ClockParts parts;
    // Fractions are already cut off here. 93784.9 becomes 93784, which splits into 1 day, 2 hours,
    // 3 minutes and 4 seconds.
    parts.days = whole / 86400;
    parts.hours = whole % 86400 / 3600;
    parts.minutes = whole % 3600 / 60;
    parts.seconds = whole % 60;
    return parts;
}

std::string TwoDigits(std::int64_t value) {
    std::string text = std::to_string(value);
    return value < 10 ? "0" + text : text;
}

// Per-code-point lower case; falls back to ASCII when the text is not valid UTF-8.
std::string ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    for (utf8proc_ssize_t pos = 0; pos < size;) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(bytes + pos, size - pos, &cp);
        // Drops what was lowered so far and starts again, so one result never mixes Unicode and
        // ASCII rules.
        if (used <= 0) {
            out.clear();
            for (char c : text) {
                out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            }
            return out;
        }
        utf8proc_uint8_t buffer[4];
        const utf8proc_ssize_t written = utf8proc_encode_char(utf8proc_tolower(cp), buffer);
        out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
        pos += used;
    }
    return out;
}

}  // namespace

std::string CommonHelpers::FormatNumberWithSeparators(std::int64_t number) {
    // Work on the magnitude as unsigned so INT64_MIN does not overflow.
    const bool negative = number < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    return GroupThousands(std::to_string(magnitude), negative);
}

std::string CommonHelpers::FormatNumberWithSeparators(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
    // Rounding the magnitude makes -2.5 and 2.5 both give 3. The zero test then runs before any
    // sign is added, so -0.4 prints "0" and not "-0".
    const double rounded = std::round(std::fabs(number));  // half away from zero
    if (rounded == 0.0) return "0";
    // "%.0f" prints every digit of a whole double exactly, even past the int64 range.
    char digits[400];
    // The largest finite double has 309 digits, so the buffer holds it with room to spare.
    const int length = std::snprintf(digits, sizeof digits, "%.0f", rounded);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof digits) return "0";
    return GroupThousands(std::string_view(digits, static_cast<std::size_t>(length)), number < 0);
}

std::string CommonHelpers::FormatClockTime(double seconds) {
    const ClockParts t = SplitSeconds(seconds);
    std::string text;
    // The largest unit that is not zero picks the branch, and smaller units are written even when
    // zero: 3605 seconds gives "1:00:05".
    if (t.days > 0) {
        text = std::to_string(t.days) + ":" + TwoDigits(t.hours) + ":" + TwoDigits(t.minutes) + ":";
    } else if (t.hours > 0) {
        text = std::to_string(t.hours) + ":" + TwoDigits(t.minutes) + ":";
    } else if (t.minutes > 0) {
        text = TwoDigits(t.minutes) + ":";
    }
    return text + TwoDigits(t.seconds);
}

std::string CommonHelpers::FormatDurationText(double seconds) {
    const ClockParts t = SplitSeconds(seconds);
    std::string text;
    if (t.days > 0) text += std::to_string(t.days) + "d ";
    if (t.hours > 0) text += std::to_string(t.hours) + "h ";
    if (t.minutes > 0) text += std::to_string(t.minutes) + "m ";
    // Seconds are added even when zero, so the text is never empty: 3600 gives "1h 0sec".
    return text + std::to_string(t.seconds) + "sec";
}

bool CommonHelpers::ContainsIgnoreCase(const std::vector<std::string>& texts, std::string_view text) {
    // Entries are compared as a whole, so a mere substring is no match. The wanted text is lowered
    // once, the entries again on each call.
    const std::string wanted = ToLower(text);
    for (const std::string& entry : texts) {
        if (ToLower(entry) == wanted) return true;
    }
    return false;
}

bool CommonHelpers::HasAnimatorParameter(std::string_view name, const eng::Animator* animator) {
    return animator && animator->HasParameter(name);
}

}  // namespace bb
