/*
 * Turns a stage description into a picture by painting its layers in order onto one canvas, so a
 * later layer covers an earlier one. DrawStage finds the painter for each layer's type name in
 * kLayerTypes and calls it with the canvas, the layer and the picture size. Painters read their
 * numbers with a fallback for a missing key, take colours through ColorAt, and use Area to turn
 * world positions into pixels. Nothing but the canvas passes between layers: a painter that needs
 * chance seeds its own generator from the layer.
 */
#include "Stages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ArtError.h"

namespace art {
namespace {

constexpr float kPixelsPerUnit = 100.f;

// A small deterministic generator: the same seed draws the same city on every machine.
class Rng {
public:
    // Scaling before rounding lets fractional seeds count: 1 becomes 7919 and 1.5 becomes 11879.
    // Seeds that round to the same integer draw the same sequence.
    explicit Rng(float seed)
        : state_(0x9e3779b97f4a7c15ull ^ static_cast<std::uint64_t>(std::llround(seed * 7919.0))) {}
    // A SplitMix64 step: the state only moves by a fixed increment, and the mixing works on a
    // copy. Results lie in [0, 1).
    float Next() {
        state_ += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        // The 24 bits kept fit a float exactly, so the largest result is 16777215/16777216 and
        // rounding can't lift it to 1.
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    // Takes exactly one draw. Adding, removing or reordering calls changes each later value from
    // the same generator, and so the picture.
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint64_t state_;
};

struct Area {
    float w, h;
    // World y points up and pixel y down, hence the subtraction: in a picture 1152 high, 0.9 gives
    // 576 - 90 = 486.
    float Y(float worldY) const { return h * 0.5f - worldY * kPixelsPerUnit; }
    float X(float worldX) const { return w * 0.5f + worldX * kPixelsPerUnit; }
};

// An index past the end gives the last colour, so a sky with one colour comes out flat. The empty
// list has to be caught first, because size() - 1 would wrap round.
Rgba ColorAt(const StageLayer& l, std::size_t i) {
    if (l.colors.empty()) throw ArtError("stage layer \"" + l.type + "\" has no colours");
    return l.colors[std::min(i, l.colors.size() - 1)];
}

void Sky(Canvas& c, const StageLayer& l, const Area& f) {
    c.Flood(LinearGradient({0.f, 0.f}, {0.f, f.h}, ColorAt(l, 0), ColorAt(l, 1)));
}

void Stars(Canvas& c, const StageLayer& l, const Area& f) {
    Rng rng(l.Number("seed", 1.f));
    const int count = static_cast<int>(l.Number("count", 80.f));
    // Pixel y of the lowest place a star's centre may take; the default of 1 gives 476 in a
    // picture 1152 high.
    const float bottom = f.Y(l.Number("above", 1.f));
    for (int i = 0; i < count; ++i) {
        // Braces evaluate left to right, so x is drawn before y with every compiler; function
        // arguments would not promise that. Each star takes four draws, so a higher count keeps
        // the earlier stars where they were.
        const V2 p{rng.Range(0.f, f.w), rng.Range(0.f, bottom)};
        const float r = rng.Range(1.2f, 3.2f);
        const float a = rng.Range(0.4f, 1.f);
        c.Fill(Circle(p, r * 3.f), RadialGlow(p, r * 3.f, WithAlpha(ColorAt(l, 0), a * 0.35f)));
        c.Fill(Circle(p, r), WithAlpha(ColorAt(l, 0), a));
    }
}

void Moon(Canvas& c, const StageLayer& l, const Area& f) {
    const V2 p{f.X(l.Number("x", 5.f)), f.Y(l.Number("y", 4.f))};
    const float r = l.Number("radius", 70.f);
    c.Fill(Circle(p, r * 2.6f), RadialGlow(p, r * 2.6f, WithAlpha(ColorAt(l, 0), 0.35f)));
    c.Fill(Circle(p, r), ColorAt(l, 0));
    // Negative y is up here, so this spot sits to the upper right and the next one to the lower
    // left.
    c.Fill(Circle(p + V2{r * 0.3f, -r * 0.2f}, r * 0.22f), Shade(ColorAt(l, 0), -0.08f));
    c.Fill(Circle(p + V2{-r * 0.35f, r * 0.3f}, r * 0.14f), Shade(ColorAt(l, 0), -0.08f));
}

void Panels(Canvas& c, const StageLayer& l, const Area& f) {
    const float width = l.Number("width", 160.f);
    const float bottom = f.Y(l.Number("above", 0.9f));
    // The last board may run past the right edge: width 160 in a 2048 picture gives 13 boards,
    // ending at 2080.
    for (float x = 0.f; x < f.w; x += width) {
        const bool odd = static_cast<int>(x / width) % 2 == 1;
        c.Fill(RoundBox({x + width * 0.5f, bottom * 0.5f}, {width * 0.5f, bottom * 0.5f}, 0.f),
               WithAlpha(Shade(ColorAt(l, 0), odd ? -0.05f : 0.f), 1.f));
        // Centred on the board's left edge, the seam laps 2 pixels over the previous board, so it
        // must come after that board's fill.
        c.Fill(RoundBox({x, bottom * 0.5f}, {2.f, bottom * 0.5f}, 0.f), ColorAt(l, 1));
    }
    // A 28 pixel skirting ending exactly at the wall's lower edge, painted last to cover the feet
    // of the seams.
    c.Fill(RoundBox({f.w * 0.5f, bottom - 14.f}, {f.w * 0.5f, 14.f}, 0.f), Shade(ColorAt(l, 1), -0.1f));
}

void Windows(Canvas& c, const StageLayer& l, const Area& f) {
    const int count = std::max(1, static_cast<int>(l.Number("count", 4.f)));
    const float y = f.Y(l.Number("y", 3.f));
    const float w = l.Number("width", 220.f), h = l.Number("height", 260.f);
    for (int i = 0; i < count; ++i) {
        // Half a step is left at each end: four windows in 2048 pixels are centred at 256, 768,
        // 1280 and 1792.
        const float x = f.w * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const Shape frame = RoundBox({x, y}, {w * 0.5f, h * 0.5f}, 10.f);
        const Shape glass = RoundBox({x, y}, {w * 0.5f - 14.f, h * 0.5f - 14.f}, 4.f);
        c.Fill(frame, ColorAt(l, 0));
        c.Fill(glass, LinearGradient({x, y - h * 0.5f}, {x, y + h * 0.5f}, Shade(ColorAt(l, 1), 0.25f), ColorAt(l, 1)));
        // The slanted glint reaches out to the frame's edges, so it is cut to the glass to keep
        // the white off the frame.
        c.Fill(Intersect(glass, Polygon({{x - w * 0.5f, y + h * 0.1f},
                                         {x - w * 0.1f, y - h * 0.5f},
                                         {x + w * 0.1f, y - h * 0.5f},
                                         {x - w * 0.3f, y + h * 0.5f}})),
               WithAlpha(Rgba{1.f, 1.f, 1.f, 1.f}, 0.18f));
        c.Fill(RoundBox({x, y}, {4.f, h * 0.5f - 14.f}, 0.f), ColorAt(l, 0));
        c.Fill(RoundBox({x, y}, {w * 0.5f - 14.f, 4.f}, 0.f), ColorAt(l, 0));
    }
}

// Height decides how many windows are tried, and a lit one takes a second draw for its brightness.
// Changing low, high or lit therefore also reshuffles the buildings further right, while a wider
// picture only adds more at the end.
void Skyline(Canvas& c, const StageLayer& l, const Area& f) {
    Rng rng(l.Number("seed", 1.f));
    const float base = f.Y(l.Number("base", 0.9f));
    const float low = l.Number("low", 150.f), high = l.Number("high", 420.f);
    const float lit = l.Number("lit", 0.35f);
    const Rgba building = ColorAt(l, 0), window = ColorAt(l, 1);
    // Starting up to 60 pixels outside keeps the first building from always lining up with the
    // picture's edge.
    float x = -rng.Range(0.f, 60.f);
    while (x < f.w) {
        const float w = rng.Range(90.f, 210.f);
        const float h = rng.Range(low, high);
        const float top = base - h;
        // The roof is at base - h but the foot goes to base + 4, so the rounded lower corners sink
        // behind a floor painted later from the same height.
        c.Fill(RoundBox({x + w * 0.5f, base - h * 0.5f + 2.f}, {w * 0.5f, h * 0.5f + 2.f}, 3.f), building);
        if (rng.Next() < 0.35f) {
            c.Fill(RoundBox({x + w * 0.5f, top - 30.f}, {2.5f, 30.f}, 1.f), building);
            c.Fill(Circle({x + w * 0.5f, top - 62.f}, 5.f), WithAlpha(window, 0.9f));
        }
        // Windows are 12 by 16 pixels. The loop limits leave at least 10 pixels to the right wall
        // and 14 above the base.
        for (float wy = top + 22.f; wy < base - 30.f; wy += 34.f)
            for (float wx = x + 16.f; wx < x + w - 22.f; wx += 28.f)
                if (rng.Next() < lit)
                    c.Fill(RoundBox({wx + 6.f, wy + 8.f}, {6.f, 8.f}, 1.5f), WithAlpha(window, rng.Range(0.55f, 1.f)));
        // A negative gap overlaps the neighbours by up to 10 pixels. The step is still at least
        // about 80, so the loop reaches the right edge.
        x += w + rng.Range(-10.f, 24.f);
    }
}

void Lanterns(Canvas& c, const StageLayer& l, const Area& f) {
    const int rows = std::max(1, static_cast<int>(l.Number("rows", 1.f)));
    const int count = std::max(2, static_cast<int>(l.Number("count", 14.f)));
    const float sag = l.Number("sag", 90.f);
    for (int row = 0; row < rows; ++row) {
        const float y0 = f.Y(l.Number("y", 4.2f)) + static_cast<float>(row) * 120.f;
        // A parabola that is 0 at both ends and exactly `sag` at t = 0.5, since 4 * 0.5 * 0.5 = 1.
        // Rows end up 140 pixels apart: 120 from y0 and 20 from here.
        auto at = [&](float t) { return V2{t * f.w, y0 + sag * 4.f * t * (1.f - t) + static_cast<float>(row) * 20.f}; };
        std::vector<V2> cord;
        for (int i = 0; i <= 32; ++i) cord.push_back(at(static_cast<float>(i) / 32.f));
        c.Fill(Stroke(cord, 4.f), ColorAt(l, 0));
        for (int i = 0; i < count; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            const V2 p = at(t) + V2{0.f, 34.f};
            // Colour 0 is the cord, so lanterns cycle through the rest, shifted by one per row so
            // that the columns vary. With four colours, the first lantern takes colour 1 in row 0
            // and colour 2 in row 1. With a single colour the max avoids a modulo by zero and
            // ColorAt falls back to the cord's.
            const Rgba col =
                ColorAt(l, 1 + static_cast<std::size_t>(i + row) % std::max<std::size_t>(1, l.colors.size() - 1));
            c.Fill(Circle(p, 70.f), RadialGlow(p, 70.f, WithAlpha(col, 0.35f)));
            c.Fill(RoundBox(p + V2{0.f, -26.f}, {8.f, 5.f}, 2.f), ColorAt(l, 0));
            c.Fill(Ellipse(p, 22.f, 27.f), col);
            c.Fill(Ellipse(p, 10.f, 27.f), Shade(col, 0.25f));
            c.Fill(RoundBox(p + V2{0.f, 27.f}, {8.f, 4.f}, 2.f), ColorAt(l, 0));
            c.Fill(Stroke({p + V2{0.f, 31.f}, p + V2{0.f, 46.f}}, 3.f), Shade(col, -0.2f));
        }
    }
}

void FloorLayer(Canvas& c, const StageLayer& l, const Area& f) {
    const float top = f.Y(l.Number("top", 0.9f));
    // Runs from `top` to 4 pixels below the picture and 2 past each side, so only the upper edge
    // shows.
    const Shape floor =
        RoundBox({f.w * 0.5f, (top + f.h) * 0.5f + 2.f}, {f.w * 0.5f + 2.f, (f.h - top) * 0.5f + 2.f}, 0.f);
    c.Fill(floor, LinearGradient({0.f, top}, {0.f, f.h}, ColorAt(l, 0), ColorAt(l, 1)));
    const int lines = static_cast<int>(l.Number("lines", 14.f));
    const Rgba line = ColorAt(l, 2);
    // Boards run towards a vanishing point above the middle of the stage.
    const V2 vanish{f.w * 0.5f, top - 900.f};
    for (int i = 0; i <= lines; ++i) {
        // The lower ends fan out over three picture widths, from -f.w to 2 * f.w, so the outer
        // boards come in steeply slanted from the sides.
        const float x = f.w * (static_cast<float>(i) / static_cast<float>(lines) - 0.5f) * 3.f + f.w * 0.5f;
        const V2 bottom{x, f.h};
        // The fraction of the way from the vanishing point at which the line meets the floor's top
        // edge. With top 486 and height 1152 it is 900 / 1566, about 0.57.
        const float t = (top - vanish.y) / (f.h - vanish.y);
        c.Fill(Intersect(Stroke({Lerp(vanish, bottom, t), bottom}, 3.f), floor), WithAlpha(line, 0.55f));
    }
    for (float d = 0.f; d < 1.f; d += 0.16f) {
        // Squaring d spreads the cross lines towards the viewer: on a floor 666 pixels deep they
        // fall at about 0, 17, 68, 153, 273, 426 and 614.
        const float y = top + (f.h - top) * d * d;
        c.Fill(RoundBox({f.w * 0.5f, y}, {f.w * 0.5f, 1.5f}, 0.f), WithAlpha(line, 0.35f));
    }
    c.Fill(RoundBox({f.w * 0.5f, top + 3.f}, {f.w * 0.5f + 2.f, 4.f}, 0.f), Shade(line, -0.2f));
}

// `top` is the front edge, where the two faces meet: the upper surface goes 120 pixels up from it,
// narrowing with distance, and the front face goes `depth` down, flaring 20 pixels per side.
void Platform(Canvas& c, const StageLayer& l, const Area& f) {
    const float top = f.Y(l.Number("top", 0.4f));
    const float w = l.Number("width", 900.f), depth = l.Number("depth", 70.f);
    const float cx = f.w * 0.5f;
    const Shape face = Polygon({{cx - w * 0.5f, top},
                                {cx + w * 0.5f, top},
                                {cx + w * 0.5f + 20.f, top + depth},
                                {cx - w * 0.5f - 20.f, top + depth}});
    // The shadow comes first, so only what sticks out from under the platform stays visible.
    c.Fill(Ellipse({cx, top + depth}, w * 0.6f, 40.f), WithAlpha(Rgba{0.f, 0.f, 0.f, 1.f}, 0.25f));
    c.Fill(face, LinearGradient({0.f, top}, {0.f, top + depth}, ColorAt(l, 1), Shade(ColorAt(l, 1), -0.3f)));
    c.Fill(Polygon({{cx - w * 0.5f + 40.f, top - 120.f},
                    {cx + w * 0.5f - 40.f, top - 120.f},
                    {cx + w * 0.5f, top},
                    {cx - w * 0.5f, top}}),
           ColorAt(l, 0));
    c.Fill(RoundBox({cx, top}, {w * 0.5f, 5.f}, 2.f), ColorAt(l, 2));
    for (int i = 0; i < 9; ++i) {
        const float x = cx - w * 0.5f + w * (static_cast<float>(i) + 0.5f) / 9.f;
        c.Fill(Circle({x, top + depth * 0.5f}, 6.f), WithAlpha(ColorAt(l, 2), 0.9f));
    }
}

void Spotlights(Canvas& c, const StageLayer& l, const Area& f) {
    const int count = std::max(1, static_cast<int>(l.Number("count", 4.f)));
    const float floorY = f.Y(l.Number("top", 0.4f));
    const float spread = l.Number("spread", 0.8f);
    for (int i = 0; i < count; ++i) {
        // Runs from 0 at the left lamp to 1 at the right; a single lamp goes in the middle, which
        // also avoids dividing by zero.
        const float u = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
        const V2 from{f.w * (0.5f + (u - 0.5f) * spread), -20.f};
        // The negative factor makes the beams cross: with spread 0.8 the leftmost starts at 0.1 of
        // the width and lands at 0.64.
        const V2 to{f.w * (0.5f + (u - 0.5f) * spread * -0.35f), floorY + 60.f};
        // The max only keeps the modulo valid for an empty list, so that ColorAt can report it.
        const Rgba col = ColorAt(l, static_cast<std::size_t>(i) % std::max<std::size_t>(1, l.colors.size()));
        // The beam widens to the pool of light it makes on the floor and stops there.
        const Shape beam =
            Polygon({from + V2{-24.f, 0.f}, from + V2{24.f, 0.f}, to + V2{170.f, 0.f}, to + V2{-170.f, 0.f}});
        c.Fill(beam, LinearGradient(from, to, WithAlpha(col, 0.28f), WithAlpha(col, 0.06f)));
        c.Fill(Ellipse(to, 220.f, 46.f), RadialGlow(to, 220.f, WithAlpha(col, 0.3f)));
        c.Fill(Circle(from + V2{0.f, 30.f}, 34.f), Shade(col, -0.6f));
        c.Fill(Circle(from + V2{0.f, 30.f}, 20.f), Shade(col, 0.5f));
    }
}

void Speakers(Canvas& c, const StageLayer& l, const Area& f) {
    const float base = f.Y(l.Number("base", 0.9f));
    const float x = l.Number("x", 4.6f);
    const int stack = std::max(1, static_cast<int>(l.Number("stack", 2.f)));
    for (float side : {-1.f, 1.f}) {
        const float cx = f.X(side * x);
        for (int i = 0; i < stack; ++i) {
            // Boxes are 184 pixels high and 186 apart, which leaves a 2 pixel gap; the lowest ends
            // 3 above the base.
            const float cy = base - 95.f - static_cast<float>(i) * 186.f;
            c.Fill(RoundBox({cx, cy}, {92.f, 92.f}, 10.f), ColorAt(l, 0));
            c.Fill(Outline(RoundBox({cx, cy}, {92.f, 92.f}, 10.f), 4.f), Shade(ColorAt(l, 0), -0.35f));
            c.Fill(Circle({cx, cy + 14.f}, 56.f), Shade(ColorAt(l, 0), -0.35f));
            c.Fill(Circle({cx, cy + 14.f}, 46.f), ColorAt(l, 1));
            c.Fill(Circle({cx, cy + 14.f}, 16.f), Shade(ColorAt(l, 1), -0.35f));
            c.Fill(Circle({cx, cy - 62.f}, 14.f), ColorAt(l, 1));
        }
    }
}

void Curtains(Canvas& c, const StageLayer& l, const Area& f) {
    const float width = l.Number("width", 520.f);
    const float drop = l.Number("drop", 130.f);
    const Rgba cloth = ColorAt(l, 0), fold = ColorAt(l, 1);
    // A quadratic curve through three points, for the drape's inner edge.
    auto curve = [](V2 a, V2 m, V2 b, float t) {
        // The curve starts at a and ends at b, while m only pulls it: halfway it is a quarter a,
        // half m and a quarter b.
        return a * ((1.f - t) * (1.f - t)) + m * (2.f * t * (1.f - t)) + b * (t * t);
    };
    for (float side : {-1.f, 1.f}) {
        const float outer = side < 0.f ? 0.f : f.w;
        // Subtracting side * width mirrors the shape, so one outline serves both curtains: k =
        // 0.38 of 520 gives x = 197.6 on the left and 1850.4 on the right of a 2048 picture.
        auto across = [&](float k) { return outer - side * width * k; };  // k of the curtain's width in from the edge
        // Tied back at 60% of the height, flaring out a little below the tie.
        std::vector<V2> shape{{outer, 0.f}};
        for (int i = 0; i <= 12; ++i)
            shape.push_back(curve({across(1.f), 0.f}, {across(0.95f), f.h * 0.35f}, {across(0.38f), f.h * 0.6f},
                                  static_cast<float>(i) / 12.f));
        // Starts at 1 because the first curve already ended on the tie point.
        for (int i = 1; i <= 8; ++i)
            shape.push_back(curve({across(0.38f), f.h * 0.6f}, {across(0.42f), f.h * 0.8f}, {across(0.62f), f.h},
                                  static_cast<float>(i) / 8.f));
        shape.push_back({outer, f.h});
        const Shape curtain = Polygon(shape);
        c.Fill(curtain, cloth);
        // Each fold is the inner edge scaled to u of its distance from the side, so the folds
        // gather at the tie with it. They thicken inwards from 11.2 to 14.8 pixels and are cut to
        // the cloth.
        for (int k = 1; k < 5; ++k) {
            const float u = static_cast<float>(k) / 5.f;
            std::vector<V2> line;
            for (int i = 0; i <= 12; ++i) {
                const float t = static_cast<float>(i) / 12.f;
                const V2 p =
                    curve({across(u), 0.f}, {across(u * 0.95f), f.h * 0.35f}, {across(u * 0.38f), f.h * 0.6f}, t);
                line.push_back(p);
            }
            for (int i = 1; i <= 8; ++i)
                line.push_back(curve({across(u * 0.38f), f.h * 0.6f}, {across(u * 0.42f), f.h * 0.8f},
                                     {across(u * 0.62f), f.h}, static_cast<float>(i) / 8.f));
            c.Fill(Intersect(Stroke(line, 10.f + 6.f * u), curtain), WithAlpha(fold, 0.55f));
        }
        c.Fill(RoundBox({across(0.38f), f.h * 0.6f}, {width * 0.2f, 10.f}, 5.f), Shade(fold, -0.2f));
    }
    std::vector<V2> valance{{0.f, 0.f}, {f.w, 0.f}};
    const int scallops = 9;
    // Goes right to left because the outline has just reached the top right corner; the other
    // direction would make it cross itself. Each scallop adds a point 40 pixels lower, halfway to
    // the next, and i = 0 adds none since it would lie beyond the left edge.
    for (int i = scallops; i >= 0; --i) {
        const float x = f.w * static_cast<float>(i) / static_cast<float>(scallops);
        valance.push_back({x, drop});
        if (i > 0) valance.push_back({x - f.w / static_cast<float>(scallops) * 0.5f, drop + 40.f});
    }
    c.Fill(Polygon(valance), cloth);
    c.Fill(RoundBox({f.w * 0.5f, drop * 0.5f}, {f.w * 0.5f, 10.f}, 0.f), fold);
}

void Screens(Canvas& c, const StageLayer& l, const Area& f) {
    Rng rng(l.Number("seed", 1.f));
    const float base = f.Y(l.Number("base", 0.9f));
    const float x = l.Number("x", 5.f);
    const int count = std::max(1, static_cast<int>(l.Number("count", 3.f)));
    // One generator serves both sides, so the right stack carries on the sequence and differs from
    // the left.
    for (float side : {-1.f, 1.f}) {
        float y = base;
        for (int i = 0; i < count; ++i) {
            const float w = rng.Range(150.f, 210.f), h = w * 0.78f;
            const float cx = f.X(side * x) + rng.Range(-30.f, 30.f);
            const V2 mid{cx, y - h * 0.5f};
            c.Fill(RoundBox(mid, {w * 0.5f, h * 0.5f}, 16.f), ColorAt(l, 0));
            const Rgba screen =
                ColorAt(l, 1 + static_cast<std::size_t>(i) % std::max<std::size_t>(1, l.colors.size() - 1));
            // Shifted left to leave a strip of the frame for the two knobs.
            const Shape glass = RoundBox(mid + V2{-14.f, 0.f}, {w * 0.5f - 36.f, h * 0.5f - 18.f}, 18.f);
            c.Fill(glass, screen);
            for (float sy = mid.y - h * 0.5f; sy < mid.y + h * 0.5f; sy += 8.f)
                c.Fill(Intersect(RoundBox({cx, sy}, {w, 1.5f}, 0.f), glass), WithAlpha(Shade(screen, -0.3f), 0.5f));
            c.Fill(Circle(mid + V2{w * 0.5f - 20.f, -h * 0.15f}, 7.f), Shade(ColorAt(l, 0), 0.4f));
            c.Fill(Circle(mid + V2{w * 0.5f - 20.f, h * 0.15f}, 7.f), Shade(ColorAt(l, 0), 0.4f));
            // y is the foot of the next screen, so the stack grows upwards with 6 pixel gaps
            // whatever heights were drawn.
            y -= h + 6.f;
        }
    }
}

void Dish(Canvas& c, const StageLayer& l, const Area& f) {
    const V2 foot{f.X(l.Number("x", -5.f)), f.Y(l.Number("base", 0.9f))};
    const float r = l.Number("radius", 120.f);
    const Rgba dish = ColorAt(l, 0), stand = ColorAt(l, 1);
    const V2 hub = foot + V2{0.f, -r * 1.6f};
    c.Fill(Polygon({foot + V2{-r * 0.5f, 0.f}, foot + V2{r * 0.5f, 0.f}, hub + V2{8.f, 0.f}, hub + V2{-8.f, 0.f}}),
           stand);
    // Half of a tilted ellipse, cut through the hub. The cutting direction, kPi - 0.5, is also the
    // arm's below, so a new tilt has to change both.
    const Shape bowl =
        Intersect(Ellipse(hub + V2{0.f, -r * 0.2f}, r, r * 0.9f, -0.5f), HalfPlane(hub, Polar(-0.5f + kPi, 1.f)));
    c.Fill(bowl, dish);
    c.Fill(Intersect(bowl, Ellipse(hub + V2{-r * 0.2f, -r * 0.5f}, r * 0.6f, r * 0.4f, -0.5f)), Shade(dish, 0.2f));
    const V2 tip = hub + Polar(kPi - 0.5f, r * 0.9f);
    c.Fill(Stroke({hub, tip}, 5.f), stand);
    c.Fill(Circle(tip, 10.f), WithAlpha(Rgba{1.f, 0.3f, 0.3f, 1.f}, 1.f));
    c.Fill(Circle(tip, 30.f), RadialGlow(tip, 30.f, Rgba{1.f, 0.3f, 0.3f, 0.6f}));
}

using LayerFn = void (*)(Canvas&, const StageLayer&, const Area&);
struct LayerType {
    const char* name;
    LayerFn fn;
};
// Both the name check and the drawing read this table, so a new painter needs just one entry here
// to be accepted and drawn.
const LayerType kLayerTypes[] = {
    {"sky", Sky},           {"stars", Stars},
    {"moon", Moon},         {"panels", Panels},
    {"windows", Windows},   {"skyline", Skyline},
    {"lanterns", Lanterns}, {"floor", FloorLayer},
    {"platform", Platform}, {"spotlights", Spotlights},
    {"speakers", Speakers}, {"curtains", Curtains},
    {"screens", Screens},   {"dish", Dish},
};

}  // namespace

// Compares names exactly, including case, and says nothing about a layer's colours or numbers.
bool IsStageLayerType(const std::string& type) {
    for (const LayerType& t : kLayerTypes)
        if (type == t.name) return true;
    return false;
}

// With no layers the canvas comes back as constructed. An error in a later layer, including an
// empty colour list found by ColorAt, discards what was painted before it.
Canvas DrawStage(const StageStyle& style) {
    Canvas c(style.width, style.height);
    const Area f{static_cast<float>(style.width), static_cast<float>(style.height)};
    for (const StageLayer& l : style.layers) {
        const LayerType* type = nullptr;
        for (const LayerType& t : kLayerTypes)
            if (l.type == t.name) type = &t;
        if (!type) throw ArtError("stage \"" + style.id + "\" has the unknown layer type \"" + l.type + "\"");
        type->fn(c, l, f);
    }
    return c;
}

}  // namespace art
