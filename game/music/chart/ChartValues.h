#pragma once
// How a value of the chart text reads as the field it fills: charts written by hand or by old
// tools put numbers in strings, flags in numbers and containers where numbers belong, so every
// value reads as something and none fails the chart.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace bb::chartformat {

// One scalar value as the parser hands it over. `text` points into the parser's buffer and is
// only valid during the callback.
struct Scalar {
    enum class Kind : std::uint8_t { Null, Bool, Int, Uint, Float, String };
    Kind kind = Kind::Null;
    bool b = false;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    std::string_view text;  // the string, or a float's lexeme
};

// Truncated towards zero; numbers past the int range stop at its ends. A text that is not a
// number ("nan" and "inf" included) reads as 0.
int AsInt(const Scalar& v);
// Numbers past the float range stop at its ends, so times and lengths stay finite.
float AsFloat(const Scalar& v);
// JSON true/false; a text "true"/"false" in any case, else true when not empty; a number is
// true unless it is 0.
bool AsFlag(const Scalar& v);
// The value's plain text; none for null.
std::optional<std::string> AsText(const Scalar& v);
nlohmann::json AsJson(const Scalar& v);
// Compact JSON text of a value.
std::string Dump(const nlohmann::json& value);

}  // namespace bb::chartformat
