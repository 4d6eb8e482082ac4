#pragma once
// Points, similarity transforms and colours for drawing in pixel space (x right, y down).
#include <cmath>
#include <cstdint>
#include <string>

namespace art {

constexpr float kPi = 3.14159265358979f;

struct V2 {
    float x = 0.f, y = 0.f;
};

inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float k) { return {a.x * k, a.y * k}; }
inline V2 operator*(float k, V2 a) { return {a.x * k, a.y * k}; }
inline float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(V2 a) { return std::sqrt(Dot(a, a)); }
inline V2 Lerp(V2 a, V2 b, float t) { return a + (b - a) * t; }
// A vector of the given length at an angle: 0 points down the screen, and angles turn clockwise
// on screen like Xform's (pi/2 points left, pi up, -pi/2 right).
inline V2 Polar(float angle, float length) { return {-std::sin(angle) * length, std::cos(angle) * length}; }

inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Uniform scale, rotation, optional mirror in x, then translation. Only these keep distances
// uniform, so shapes can be measured in their own units and scaled back.
struct Xform {
    V2 origin{};
    float scale = 1.f;
    float angle = 0.f;    // radians, clockwise on screen
    bool mirror = false;  // flips local x before rotating

    V2 Apply(V2 p) const {
        if (mirror) p.x = -p.x;
        const float c = std::cos(angle), s = std::sin(angle);
        return origin + V2{c * p.x - s * p.y, s * p.x + c * p.y} * scale;
    }
    // Angle of a local direction after the transform (mirror included).
    float ApplyAngle(float local) const { return (mirror ? -local : local) + angle; }
    // A child transform placed at local point p, turned by a local angle.
    Xform Child(V2 p, float localAngle = 0.f, float localScale = 1.f) const {
        Xform x;
        x.origin = Apply(p);
        x.scale = scale * localScale;
        x.mirror = mirror;
        x.angle = angle + (mirror ? -localAngle : localAngle);
        return x;
    }
};

// A straight (not premultiplied) colour, 0..1.
struct Rgba {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
};

inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
// Towards black (k < 0) or white (k > 0).
inline Rgba Shade(Rgba c, float k) {
    return k < 0.f ? Mix(c, Rgba{0.f, 0.f, 0.f, c.a}, -k) : Mix(c, Rgba{1.f, 1.f, 1.f, c.a}, k);
}

// "#rrggbb" or "#rrggbbaa"; false for anything else.
bool ParseHexColor(const std::string& text, Rgba& out);
std::string ToHexColor(Rgba c, bool withAlpha = false);

}  // namespace art
