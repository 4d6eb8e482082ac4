/*
 * Converts colours between hex text and floats, with two digits for each channel.
 */
#include "Geometry.h"

#include <cstdio>

namespace art {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Writes to out only on success, and alpha stays 1 when the text has six digits.
bool ParseHexColor(const std::string& text, Rgba& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float v[4] = {0.f, 0.f, 0.f, 1.f};
    // Seven characters give three passes and nine give four, so v is never overrun.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

std::string ToHexColor(Rgba c, bool withAlpha) {
    // Clamping keeps each channel to two digits, and adding 0.5 rounds: 0.5 becomes 128, written
    // 80.
    auto byte = [](float f) { return static_cast<unsigned>(Clamp01(f) * 255.f + 0.5f); };
    char buf[16];
    if (withAlpha)
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    else
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

}  // namespace art
