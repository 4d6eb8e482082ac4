#pragma once
// A theme colour of the ball mode: r, g, b, a in 0..1.
#include "engine/render/image/Color.h"

namespace bb {

struct GameColor {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    // r, g and b times `factor`, alpha kept. Not clamped: a material multiplies it in.
    GameColor Scale(float factor) const { return {r * factor, g * factor, b * factor, a}; }
    eng::Color ToColor() const { return {r, g, b, a}; }
    eng::Color ToColor(float alpha) const { return {r, g, b, alpha}; }

    bool operator==(const GameColor&) const = default;
};

}  // namespace bb
