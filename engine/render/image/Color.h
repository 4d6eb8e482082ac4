#pragma once
// Colours are RGBA floats in 0..1.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {

using Color = glm::vec4;

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Red{1, 0, 0, 1};
inline constexpr Color Green{0, 1, 0, 1};
inline constexpr Color Blue{0, 0, 1, 1};
inline constexpr Color Yellow{1, 0.92f, 0.016f, 1};
}  // namespace Colors

// "#rgb", "#rrggbb" or "#rrggbbaa" (the '#' is optional); nullopt for anything else.
std::optional<Color> ParseHtmlColor(std::string_view text);
// "#RRGGBB", or "#RRGGBBAA" when alpha is below 1.
std::string ToHtmlColor(const Color& c);
// Packs to 8-bit RGBA bytes in memory order r, g, b, a.
std::uint32_t PackRgba(const Color& c);

}  // namespace eng
