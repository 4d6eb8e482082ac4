/*
 * Paints every frame of a note skin on a canvas of its own and hands them back with the names the
 * atlas uses. DrawNoteSkinFrames checks the shape, then goes lane by lane through heads, holds,
 * receptors and splashes. Heads and receptors are built in a unit space that LanePen centres,
 * scales and turns, so one upright arrow serves all four lanes. Holds and splashes are laid out
 * straight in canvas pixels. The lane index ties the names, the turns and the skin's lane colours
 * together, so their orders must agree.
 */
#include "Notes.h"

#include <cmath>
#include <cstdio>

#include "ArtError.h"

namespace art {

const char* const kNoteLaneNames[4] = {"left", "down", "up", "right"};

namespace {

// Arrows are drawn pointing up and turned for their lane.
const float kLaneTurn[4] = {-kPi * 0.5f, kPi, 0.f, kPi * 0.5f};

const Rgba kWhite{1.f, 1.f, 1.f, 1.f};

// Builds names such as "pressed-left_0001" from a pose and an index. The buffer holds seven
// characters and the terminator, so up to six digits fit and snprintf cuts off anything longer.
std::string Numbered(const std::string& pose, int i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "_%04d", i);
    return pose + buf;
}

// The arrow outline in a frame of half-size 1 (y up the arrow is negative), rounded by `round`.
Shape ArrowShape(const Pen& pen, float round) {
    // The corners are pulled in by about r and Grow pushes the edges back out, which rounds the
    // corners without making the arrow bigger. With r = 0.12 the shaft's side is placed at 0.34 -
    // 0.12 = 0.22 and grows back to 0.34.
    const float r = round;
    const std::vector<V2> pts = {{0.f, -0.86f + r * 1.6f},
                                 {0.8f - r * 1.2f, -0.06f - r * 0.2f},
                                 {0.34f - r, -0.06f - r * 0.2f},
                                 {0.34f - r, 0.8f - r},
                                 {-0.34f + r, 0.8f - r},
                                 {-0.34f + r, -0.06f - r * 0.2f},
                                 {-0.8f + r * 1.2f, -0.06f - r * 0.2f}};
    return Grow(pen.Polygon(pts), pen.Px(r));
}

// The head of a bubble note: a ball with a small arrow on it.
Shape BubbleShape(const Pen& pen) { return pen.Circle({0.f, 0.f}, 0.84f); }
Shape GlyphShape(const Pen& pen) {
    return Grow(pen.Polygon({{0.f, -0.42f},
                             {0.38f, 0.02f},
                             {0.16f, 0.02f},
                             {0.16f, 0.36f},
                             {-0.16f, 0.36f},
                             {-0.16f, 0.02f},
                             {-0.38f, 0.02f}}),
                pen.Px(0.05f));
}

// After this, (0, 0) is the middle of the canvas and one unit is `scale` pixels. `lane` indexes
// kLaneTurn unchecked, so it must be 0 to 3.
Pen LanePen(Canvas& c, int lane, float scale, Rgba ink, float inkWidth) {
    Xform x;
    x.origin = {static_cast<float>(c.width()) * 0.5f, static_cast<float>(c.height()) * 0.5f};
    x.scale = scale;
    x.angle = kLaneTurn[lane];
    return Pen(c, x, ink, inkWidth);
}

constexpr Rgba kOpponentGrey{0.93f, 0.93f, 0.95f, 1.f};

void DrawHead(Canvas& c, const NoteSkinStyle& st, int lane, float k, Rgba col) {
    // The factor 0.94 leaves a margin for the outline, whose width follows the size: a 140 pixel
    // frame with k = 1 gives half = 65.8 and an outline of about 4.9 pixels.
    const float half = static_cast<float>(c.width()) * 0.5f * 0.94f * k;
    const Pen pen = LanePen(c, lane, half, st.ink, half * 0.075f);
    if (st.shape == "bubble") {
        const Shape ball = BubbleShape(pen);
        pen.Inked(ball, col);
        // Cutting away a slightly smaller circle shifted towards the arrow's tip leaves a crescent
        // on the tail side. It is drawn in lane space, so it turns with the lane.
        pen.Fill(Subtract(ball, pen.Circle({0.f, -0.12f}, 0.8f)), Shade(col, -0.25f));
        pen.Fill(pen.Ellipse({-0.3f, -0.42f}, 0.26f, 0.14f, -0.6f), WithAlpha(kWhite, 0.55f));
        const Shape glyph = GlyphShape(pen);
        pen.Fill(Grow(glyph, pen.Px(0.06f)), Shade(col, -0.45f));
        pen.Fill(glyph, kWhite);
        return;
    }
    const Shape arrow = ArrowShape(pen, 0.12f);
    pen.Inked(arrow, col);
    const Shape inner = ArrowShape(pen.At({0.f, 0.06f}, 0.f, 0.72f), 0.1f);
    // Moved needs a canvas offset, so the difference of two transformed points gives 0.1 units
    // along the arrow with the lane's turn applied and the origin cancelled. What remains is a rim
    // on the edges facing the tail; the inner arrow is filled afterwards and lies over it.
    pen.Fill(Subtract(arrow, Moved(arrow, pen.xform().Apply({0.f, -0.1f}) - pen.xform().Apply({0.f, 0.f}))),
             Shade(col, -0.28f));
    pen.Fill(inner, Shade(col, 0.22f));
    pen.Fill(Intersect(inner, pen.HalfPlane({0.f, -0.2f}, {0.f, 1.f})), WithAlpha(kWhite, 0.3f));
}

void DrawReceptor(Canvas& c, const NoteSkinStyle& st, int lane, bool pressed, int frame) {
    // Pressing shrinks the target to 0.9 and the second frame brings it back to 0.96, on the way
    // to the idle size of 1. `frame` has no effect when `pressed` is false.
    const float k = pressed ? (frame == 0 ? 0.9f : 0.96f) : 1.f;
    const float half = static_cast<float>(c.width()) * 0.5f * 0.94f * k;
    const Pen pen = LanePen(c, lane, half, st.ink, half * 0.075f);
    const Rgba col = pressed ? Shade(st.lanes[lane], 0.3f) : st.receptor;
    // The glow goes down before the body so that it shows only as a halo. It reaches the canvas
    // edge, while the body's scale is at most 0.96 * 0.94 of that.
    if (pressed) {
        const float glow = frame == 0 ? 0.75f : 0.4f;
        c.Fill(Circle({static_cast<float>(c.width()) * 0.5f, static_cast<float>(c.height()) * 0.5f},
                      static_cast<float>(c.width()) * 0.5f),
               RadialGlow({static_cast<float>(c.width()) * 0.5f, static_cast<float>(c.height()) * 0.5f},
                          static_cast<float>(c.width()) * 0.5f, WithAlpha(Shade(st.lanes[lane], 0.5f), glow)));
    }
    const Shape body = st.shape == "bubble" ? BubbleShape(pen) : ArrowShape(pen, 0.12f);
    pen.Inked(body, WithAlpha(col, pressed ? 1.f : 0.9f));
    const Shape well =
        st.shape == "bubble" ? pen.Circle({0.f, 0.f}, 0.62f) : ArrowShape(pen.At({0.f, 0.05f}, 0.f, 0.66f), 0.1f);
    pen.Fill(well, pressed ? Shade(col, -0.15f) : Shade(col, -0.3f));
    if (st.shape == "bubble") pen.Fill(GlyphShape(pen), pressed ? kWhite : Shade(col, 0.25f));
}

void DrawHoldBody(Canvas& c, const NoteSkinStyle& st, Rgba col) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float ink = w * 0.12f;
    // The half-height is the full h, so the boxes run past the top and bottom of the canvas. No
    // outline crosses the ends, and the piece can be stretched or joined without a seam.
    c.Fill(RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - 1.f, h}, 0.f), st.ink);
    c.Fill(RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - 1.f - ink, h}, 0.f), WithAlpha(col, 0.92f));
    c.Fill(RoundBox({w * 0.42f, h * 0.5f}, {w * 0.1f, h}, 0.f), WithAlpha(Shade(col, 0.45f), 0.8f));
}

void DrawHoldEnd(Canvas& c, const NoteSkinStyle& st, Rgba col) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float ink = w * 0.12f;
    // This radius and the ink width match the half-width and ink of DrawHoldBody, so the sides
    // line up where cap and body meet. For a 40 by 60 canvas r is 19, the circle's centre is at y
    // = 20 and the box runs from 20 to 62, past the bottom edge.
    const float r = w * 0.5f - 1.f;
    // Round on top, square at the bottom where it meets the body.
    const Shape outer = Union(Circle({w * 0.5f, r + 1.f}, r),
                              RoundBox({w * 0.5f, (r + 1.f + h) * 0.5f + 1.f}, {r, (h - r - 1.f) * 0.5f + 1.f}, 0.f));
    c.Fill(outer, st.ink);
    const Shape inner =
        Union(Circle({w * 0.5f, r + 1.f}, r - ink),
              RoundBox({w * 0.5f, (r + 1.f + h) * 0.5f + 1.f}, {r - ink, (h - r - 1.f) * 0.5f + 1.f}, 0.f));
    c.Fill(inner, WithAlpha(col, 0.92f));
    c.Fill(Intersect(inner, RoundBox({w * 0.42f, h * 0.6f}, {w * 0.1f, h * 0.5f}, w * 0.1f)),
           WithAlpha(Shade(col, 0.45f), 0.8f));
}

void DrawSplash(Canvas& c, const NoteSkinStyle& st, int lane, int frame, int frames) {
    const float s = static_cast<float>(c.width());
    const V2 mid{s * 0.5f, s * 0.5f};
    // Runs from 1/frames to 1, so with four frames it is 0.25, 0.5, 0.75 and 1. The ring and
    // sparks still have a quarter of their strength in the last frame, while the glow's alpha has
    // reached 0.
    const float t = (static_cast<float>(frame) + 1.f) / static_cast<float>(frames);
    const Rgba col = Shade(st.lanes[lane], 0.2f);
    const float fade = 1.f - 0.75f * t * t;
    c.Fill(Circle(mid, s * (0.18f + 0.22f * t)),
           RadialGlow(mid, s * (0.18f + 0.22f * t), WithAlpha(Shade(col, 0.6f), 0.8f * (1.f - t))));
    const float ringR = s * (0.14f + 0.28f * t);
    c.Fill(Outline(Circle(mid, ringR), s * (0.07f * (1.f - t) + 0.015f)), WithAlpha(col, fade));
    for (int i = 0; i < 8; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / 8.f + static_cast<float>(lane) * 0.2f;
        // Even sparks fly the full distance and odd ones 0.8 of it. At t = 1 the farthest tip is
        // at 0.46 + 0.025 = 0.485 of the canvas width from the middle, just inside the edge.
        const float d = s * (0.2f + 0.26f * t) * (i % 2 == 0 ? 1.f : 0.8f);
        const float len = s * (0.07f * (1.f - t) + 0.025f);
        const V2 dir = Polar(a, 1.f);
        const V2 side{-dir.y, dir.x};
        const V2 p = mid + dir * d;
        const Shape spark = Polygon({p + dir * len, p + side * (len * 0.35f), p - dir * len, p - side * (len * 0.35f)});
        c.Fill(spark, WithAlpha(i % 2 == 0 ? kWhite : col, fade));
    }
}

}  // namespace

std::vector<Frame> DrawNoteSkinFrames(const NoteSkinStyle& st) {
    // The drawing helpers treat whatever is not "bubble" as an arrow, so an unknown shape has to
    // be stopped here.
    if (st.shape != "arrow" && st.shape != "bubble")
        throw ArtError("note skin \"" + st.id + "\" has the unknown shape \"" + st.shape + "\"");
    const int n = st.noteSize;
    // A note size of 140 gives holds 40 wide, with a body 70 high and an end 60 high. The floor of
    // 8 keeps room for the outline in small skins.
    const int holdW = std::max(8, n * 2 / 7);
    std::vector<Frame> frames;
    for (int lane = 0; lane < 4; ++lane) {
        const std::string l = kNoteLaneNames[lane];
        // The player's notes in the lane colours; the opponent's in a light grey the game tints
        // with the opponent's colour.
        for (const bool opponent : {false, true}) {
            const Rgba col = opponent ? kOpponentGrey : st.lanes[lane];
            const std::string tag = opponent ? "-op-" : "-";
            Canvas head(n, n);
            DrawHead(head, st, lane, 1.f, col);
            frames.push_back({"arrow" + tag + l, std::move(head)});
            Canvas body(holdW, n / 2);
            DrawHoldBody(body, st, col);
            frames.push_back({"hold" + tag + l, std::move(body)});
            Canvas end(holdW, holdW * 3 / 2);
            DrawHoldEnd(end, st, col);
            frames.push_back({"hold-end" + tag + l, std::move(end)});
        }
        Canvas receptor(n, n);
        DrawReceptor(receptor, st, lane, false, 0);
        frames.push_back({"receptor-" + l, std::move(receptor)});
        for (int k = 0; k < 2; ++k) {
            Canvas pressed(n, n);
            DrawReceptor(pressed, st, lane, true, k);
            frames.push_back({Numbered("pressed-" + l, k), std::move(pressed)});
        }
        constexpr int kSplashFrames = 4;
        for (int k = 0; k < kSplashFrames; ++k) {
            Canvas splash(n * 3 / 2, n * 3 / 2);
            DrawSplash(splash, st, lane, k, kSplashFrames);
            frames.push_back({Numbered("splash-" + l, k), std::move(splash)});
        }
    }
    return frames;
}

}  // namespace art
