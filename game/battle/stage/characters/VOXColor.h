#pragma once
// A singer's tint and how long the tint tween takes.
#include <optional>
#include <string_view>

#include "engine/render/image/Color.h"

namespace bb {

struct VOXColor {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    float time = 0.f;  // seconds of the tint tween

    eng::Color ToColor() const { return {r, g, b, a}; }
    // "#rrggbb" or "#rrggbbaa"; nullopt for anything else.
    static std::optional<VOXColor> Parse(std::string_view html, float time = 0.f) {
        std::optional<eng::Color> c = eng::ParseHtmlColor(html);
        if (!c) return std::nullopt;
        return VOXColor{c->r, c->g, c->b, c->a, time};
    }
};

}  // namespace bb
