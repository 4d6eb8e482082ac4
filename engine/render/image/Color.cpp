/*
 * Converts colours between floats, HTML hex text and packed bytes. Both output functions go
 * through ToByte, so text and packed pixels round alike.
 */
#include "engine/render/image/Color.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace eng {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Without the added half the cast
// would cut it to 127.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    int digits[8];
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i)
        if ((digits[i] = HexDigit(text[i])) < 0) return std::nullopt;
    // Multiplying by 17 doubles the digit: 'a' is 10, and 170 is 0xAA.
    if (text.size() == 3)
        return Color(digits[0] * 17 / 255.f, digits[1] * 17 / 255.f, digits[2] * 17 / 255.f, 1.f);
    auto byte = [&](int i) { return static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.f; };
    return Color(byte(0), byte(1), byte(2), text.size() == 8 ? byte(3) : 1.f);
}

std::string ToHtmlColor(const Color& c) {
    char buf[16];
    // The test is on the float, so an alpha of 0.999 still writes eight digits, ending in FF.
    if (c.a < 1.f)
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    else
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b));
    return buf;
}

std::uint32_t PackRgba(const Color& c) {
    std::uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    std::uint32_t out;
    // Copying bytes instead of shifting keeps r first in memory on either byte order.
    std::memcpy(&out, bytes, 4);
    return out;
}

}  // namespace eng
