/*
 * Converts single parsed chart values into ints, floats, flags, text or JSON, giving a result for
 * each kind of value instead of an error. The numeric conversions go through AsDouble, which hands
 * strings to ParseNumberText, and then limit the double to the target type; integers headed for an
 * int skip the double. No state is kept between calls. A Scalar's text is only a view, so the
 * conversions that return text copy it.
 */
#include "game/music/chart/ChartValues.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

namespace bb::chartformat {

namespace {

using json = nlohmann::json;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A text holding a number: decimal point, optional sign and exponent, spaces around allowed.
// Anything else (including "nan" and "inf") is not a number. Too large a number keeps its sign
// and becomes infinite, so it clamps like a JSON number of that size.
std::optional<double> ParseNumberText(std::string_view t) {
    while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
    // The sign is taken off by hand because from_chars accepts no leading plus. The check after it
    // wants a digit or a point, which turns away "+-5" as well as "inf" and "nan", two words
    // from_chars would accept.
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t.front())) || t.front() == '.')) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    // The whole text must be used up: "12abc" stops at the a and is no number. A number out of
    // range still gets past this line, since from_chars then points behind all it matched.
    if (end != t.data() + t.size()) return std::nullopt;
    // from_chars leaves value untouched in this case, so the result is chosen here: "1e-999" gives
    // 0 and "1e999" gives HUGE_VAL.
    if (ec == std::errc::result_out_of_range) {
        // Past the range with a negative exponent is too small: 0; otherwise too large.
        auto e = t.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < t.size() && t[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

double AsDouble(const Scalar& v) {
    switch (v.kind) {
        case Scalar::Kind::Int: return static_cast<double>(v.i);
        case Scalar::Kind::Uint: return static_cast<double>(v.u);
        case Scalar::Kind::Float: return v.d;
        case Scalar::Kind::String: return ParseNumberText(v.text).value_or(0.0);
        case Scalar::Kind::Bool: return v.b ? 1.0 : 0.0;
        case Scalar::Kind::Null: return 0.0;
    }
    return 0.0;
}

// Truncated towards zero; numbers past the int range stop at its ends.
int ClampToInt(double d) {
    // NaN fails both comparisons below, and casting it or a number outside the int range is
    // undefined behaviour, so these checks must stay ahead of the cast. For example 3.9 gives 3,
    // -3.9 gives -3 and 1e12 gives INT_MAX.
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

// Only a is lowered, and only its ASCII letters, so b must be given in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

// Integers are limited while still 64 bits wide, before they are narrowed. The other kinds take
// the double path, so the text "2.7" gives 2 and true gives 1.
int AsInt(const Scalar& v) {
    switch (v.kind) {
        case Scalar::Kind::Int: return static_cast<int>(std::clamp<std::int64_t>(v.i, INT_MIN, INT_MAX));
        case Scalar::Kind::Uint: return v.u > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(v.u);
        default: return ClampToInt(AsDouble(v));
    }
}

float AsFloat(const Scalar& v) {
    double d = AsDouble(v);
    if (std::isnan(d)) return 0.f;
    // Infinity from an oversized text is caught here as well: "1e999" becomes FLT_MAX.
    if (d > static_cast<double>(FLT_MAX)) return FLT_MAX;
    if (d < -static_cast<double>(FLT_MAX)) return -FLT_MAX;
    return static_cast<float>(d);
}

bool AsFlag(const Scalar& v) {
    switch (v.kind) {
        case Scalar::Kind::Bool: return v.b;
        case Scalar::Kind::Int: return v.i != 0;
        case Scalar::Kind::Uint: return v.u != 0;
        case Scalar::Kind::Float: return v.d != 0.0;
        case Scalar::Kind::String:
            if (EqualsNoCase(v.text, "true")) return true;
            if (EqualsNoCase(v.text, "false")) return false;
            // The text is not read as a number here: "0" is not empty and so counts as true.
            return !v.text.empty();
        case Scalar::Kind::Null: return false;
    }
    return false;
}

std::optional<std::string> AsText(const Scalar& v) {
    switch (v.kind) {
        case Scalar::Kind::String: return std::string(v.text);
        // The lexeme is used rather than d, so the chart's own spelling survives: 1.50 stays
        // "1.50".
        case Scalar::Kind::Float: return std::string(v.text);
        case Scalar::Kind::Int: return std::to_string(v.i);
        case Scalar::Kind::Uint: return std::to_string(v.u);
        case Scalar::Kind::Bool: return std::string(v.b ? "true" : "false");
        case Scalar::Kind::Null: return std::nullopt;
    }
    return std::nullopt;
}

json AsJson(const Scalar& v) {
    switch (v.kind) {
        case Scalar::Kind::String: return json(std::string(v.text));
        case Scalar::Kind::Float: return json(v.d);
        case Scalar::Kind::Int: return json(v.i);
        case Scalar::Kind::Uint: return json(v.u);
        case Scalar::Kind::Bool: return json(v.b);
        case Scalar::Kind::Null: return json(nullptr);
    }
    return json(nullptr);
}

// An indent of -1 keeps the output on one line. The replace handler writes U+FFFD for bytes that
// are not valid UTF-8, where the default handler would throw.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace bb::chartformat
