/*
 * Builds shapes as distance functions with bounding boxes and rasterises them into a float pixel
 * buffer. Combinators wrap the functions of their inputs and carry along a box and a slope, both
 * of which FillWith uses to skip work, so a box too small or a slope too low would cut pieces out
 * of a shape. Fills blend over what is already there, so drawing order matters. Pen converts local
 * coordinates to pixels and then calls the free functions.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {
namespace {

// Large enough to act as unbounded, yet still within int range when FillWith casts a bound.
constexpr float kHuge = 1e9f;

Bounds Around(V2 c, float r) { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
Bounds Join(Bounds a, Bounds b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
Bounds Meet(Bounds a, Bounds b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
Bounds Widen(Bounds b, float by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

// Signed distance to two circles joined by their common tangents. y and z measure p along the axis
// from a and from b, and q is the part across it. x2, y2 and z2 all carry a factor of l2 squared,
// which il2 removes after the root.
float RoundCone(V2 p, V2 a, V2 b, float r1, float r2) {
    const V2 ba = b - a;
    const float l2 = Dot(ba, ba);
    const float rr = r1 - r2;
    // Also keeps 1 / l2 from dividing by zero when the ends coincide. Radii 5 and 2 with centres 3
    // apart give 9 >= 9, so only the circle of radius 5 counts.
    if (l2 < 1e-6f || rr * rr >= l2) {
        // One end swallows the other.
        return r1 >= r2 ? Length(p - a) - r1 : Length(p - b) - r2;
    }
    const float a2 = l2 - rr * rr;
    const float il2 = 1.f / l2;
    const V2 pa = p - a;
    const float y = Dot(pa, ba);
    const float z = y - l2;
    const V2 q = pa * l2 - ba * y;
    const float x2 = Dot(q, q);
    const float y2 = y * y * l2;
    const float z2 = z * z * l2;
    const float k = (rr > 0.f ? 1.f : (rr < 0.f ? -1.f : 0.f)) * rr * rr * x2;
    const float signZ = z > 0.f ? 1.f : (z < 0.f ? -1.f : 0.f);
    const float signY = y > 0.f ? 1.f : (y < 0.f ? -1.f : 0.f);
    // Picks the nearest part: the round end at b, the round end at a, or else the slanted side
    // between them.
    if (signZ * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - r2;
    if (signY * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - r1;
    return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - r1;
}

}  // namespace

Shape Circle(V2 c, float r) {
    return {[c, r](V2 p) { return Length(p - c) - r; }, Around(c, r)};
}

// Estimates the distance as k0 * (k0 - 1) / k1, where k0 is 1 on the edge. With radii 4 and 2, the
// local point (6, 0) gives 1.5 * 0.5 / 0.375 = 2. At the centre k1 is zero, so the shorter radius
// is returned instead of dividing. The same ellipse reports a slope of 2.
Shape Ellipse(V2 c, float rx, float ry, float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    const float rmin = std::min(rx, ry);
    auto sdf = [=](V2 p) {
        const V2 d = p - c;
        const V2 q{cs * d.x + sn * d.y, -sn * d.x + cs * d.y};
        const float k0 = std::sqrt((q.x / rx) * (q.x / rx) + (q.y / ry) * (q.y / ry));
        const float k1 = std::sqrt((q.x / (rx * rx)) * (q.x / (rx * rx)) + (q.y / (ry * ry)) * (q.y / (ry * ry)));
        if (k1 < 1e-9f) return -rmin;
        return k0 * (k0 - 1.f) / k1;
    };
    // The estimate runs ahead of the true distance near the ends of a long ellipse.
    return {sdf, Around(c, std::max(rx, ry)), std::max(rx, ry) / std::max(rmin, 1e-6f)};
}

// Measures a box shrunk by the radius, then subtracts the radius to round the corners. The radius
// is limited to the smaller half size so that the inner box never turns negative: half sizes 10
// and 6 turn a radius of 8 into 6. The bounds use the half diagonal, which covers every angle.
Shape RoundBox(V2 c, V2 half, float radius, float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    radius = std::min({radius, half.x, half.y});
    auto sdf = [=](V2 p) {
        const V2 d = p - c;
        const V2 q{std::abs(cs * d.x + sn * d.y) - half.x + radius, std::abs(-sn * d.x + cs * d.y) - half.y + radius};
        const V2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
    return {sdf, Around(c, Length(half))};
}

Shape Capsule(V2 a, V2 b, float ra, float rb) {
    return {[=](V2 p) { return RoundCone(p, a, b, ra, rb); }, Join(Around(a, ra), Around(b, rb))};
}

// Needs at least one point, since the distance starts from pts[0]. The last point joins back to
// the first. The box is computed before the points are moved into the lambda.
Shape Polygon(std::vector<V2> pts) {
    Bounds b{kHuge, kHuge, -kHuge, -kHuge};
    for (V2 p : pts) b = Join(b, Bounds{p.x, p.y, p.x, p.y});
    auto sdf = [pts = std::move(pts)](V2 p) {
        const std::size_t n = pts.size();
        float d = Dot(p - pts[0], p - pts[0]);
        float s = 1.f;
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const V2 e = pts[j] - pts[i];
            const V2 w = p - pts[i];
            // The lower limit on the divisor lets repeated points through: a zero-length edge
            // gives t = 0 and measures to the point itself.
            const float t = Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-12f));
            const V2 bb = w - e * t;
            d = std::min(d, Dot(bb, bb));
            // Each edge that crosses the level of p on one side of it flips the sign, so either
            // winding works. The uneven >= and < count a corner exactly at that level once for an
            // edge passing through it.
            const bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
    return {sdf, b};
}

// Overlapping capsules give round joins and ends. A single point becomes a dot, and an empty list
// a dot at the origin.
Shape Stroke(const std::vector<V2>& pts, float width) {
    const float r = width * 0.5f;
    if (pts.size() < 2) return Circle(pts.empty() ? V2{} : pts[0], r);
    Shape s = Capsule(pts[0], pts[1], r, r);
    for (std::size_t i = 2; i < pts.size(); ++i) s = Union(s, Capsule(pts[i - 1], pts[i], r, r));
    return s;
}

Shape HalfPlane(V2 point, V2 outward) {
    const float len = std::max(Length(outward), 1e-9f);
    const V2 n = outward * (1.f / len);
    return {[=](V2 p) { return Dot(p - point, n); }, Bounds{-kHuge, -kHuge, kHuge, kHuge}};
}

// The minimum or maximum of two functions changes no faster than the steeper one, so the larger
// slope holds for the result.
Shape Union(Shape a, Shape b) {
    Bounds bb = Join(a.bounds, b.bounds);
    const float slope = std::max(a.slope, b.slope);
    return {[a = std::move(a.sdf), b = std::move(b.sdf)](V2 p) { return std::min(a(p), b(p)); }, bb, slope};
}

// Boxes far apart meet in an inverted one, for which FillWith's loops do not run. Meeting an
// unbounded HalfPlane leaves the other shape's box.
Shape Intersect(Shape a, Shape b) {
    Bounds bb = Meet(a.bounds, b.bounds);
    const float slope = std::max(a.slope, b.slope);
    return {[a = std::move(a.sdf), b = std::move(b.sdf)](V2 p) { return std::max(a(p), b(p)); }, bb, slope};
}

Shape Subtract(Shape a, Shape b) {
    Bounds bb = a.bounds;
    const float slope = std::max(a.slope, b.slope);
    return {[a = std::move(a.sdf), b = std::move(b.sdf)](V2 p) { return std::max(a(p), -b(p)); }, bb, slope};
}

// A negative amount shrinks the shape but keeps the old box, which still encloses it.
Shape Grow(Shape s, float by) {
    Bounds bb = Widen(s.bounds, std::max(by, 0.f));
    return {[f = std::move(s.sdf), by](V2 p) { return f(p) - by; }, bb, s.slope};
}

Shape Moved(Shape s, V2 by) {
    Bounds bb{s.bounds.x0 + by.x, s.bounds.y0 + by.y, s.bounds.x1 + by.x, s.bounds.y1 + by.y};
    return {[f = std::move(s.sdf), by](V2 p) { return f(p - by); }, bb, s.slope};
}

Shape Outline(Shape s, float w) {
    Bounds bb = Widen(s.bounds, w * 0.5f);
    return {[f = std::move(s.sdf), h = w * 0.5f](V2 p) { return std::abs(f(p)) - h; }, bb, s.slope};
}

// Coinciding ends give a zero direction, so the paint is colour a everywhere.
Paint LinearGradient(V2 from, V2 to, Rgba a, Rgba b) {
    const V2 d = to - from;
    const float l2 = std::max(Dot(d, d), 1e-9f);
    return [=](V2 p) { return Mix(a, b, Clamp01(Dot(p - from, d) / l2)); };
}

Paint RadialGlow(V2 centre, float radius, Rgba c) {
    return [=](V2 p) {
        const float t = Clamp01(1.f - Length(p - centre) / radius);
        return WithAlpha(c, c.a * t * t * (3.f - 2.f * t));
    };
}

// The sizes must be initialised before px_, which is sized from them. Zeroed floats make a new
// canvas fully clear.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      px_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0.f) {}

template <class ColourAt>
void Canvas::FillWith(const Shape& s, ColourAt colourAt) {
    // The extra pixel on each side leaves room for the soft edge, and clamping to the canvas keeps
    // blend's index in range.
    const int x0 = std::max(0, static_cast<int>(std::floor(s.bounds.x0 - 1.f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(s.bounds.y0 - 1.f)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(s.bounds.x1 + 1.f)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(s.bounds.y1 + 1.f)));
    auto blend = [&](int x, int y, V2 p, float cover) {
        const Rgba c = colourAt(p);
        // Paint colours are straight, so they are multiplied by alpha here. Red at half alpha over
        // opaque blue stores (0.5, 0, 0.5, 1).
        const float a = Clamp01(c.a) * cover;
        if (a <= 0.f) return;
        float* d =
            &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
        const float keep = 1.f - a;
        d[0] = c.r * a + d[0] * keep;
        d[1] = c.g * a + d[1] * keep;
        d[2] = c.b * a + d[2] * keep;
        d[3] = a + d[3] * keep;
    };
    // Distances change by at most about one pixel per pixel, so one sample at the centre of a
    // block tells when the whole block is clear of the edge: wholly outside (skipped) or wholly
    // inside (covered). Only blocks near the edge are measured pixel by pixel.
    constexpr int kBlock = 8;
    // Half a block's diagonal is about 5.66 pixels, which gives a reach of about 8.07 at slope 1
    // and twice that at slope 2.
    const float kReach = (kBlock * 0.7072f * 1.25f + 1.f) * s.slope;
    for (int by = y0; by < y1; by += kBlock) {
        for (int bx = x0; bx < x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, x1), ey = std::min(by + kBlock, y1);
            const V2 centre{static_cast<float>(bx + ex) * 0.5f, static_cast<float>(by + ey) * 0.5f};
            const float dc = s.sdf(centre);
            if (dc > kReach) continue;
            const bool inside = dc < -kReach;
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    const V2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    // Coverage falls from 1 at half a pixel inside, through 0.5 on the edge, to 0
                    // at half a pixel outside.
                    const float cover = inside ? 1.f : Clamp01(0.5f - s.sdf(p));
                    if (cover > 0.f) blend(x, y, p, cover);
                }
            }
        }
    }
}

void Canvas::Fill(const Shape& s, Rgba colour) {
    FillWith(s, [colour](V2) { return colour; });
}

void Canvas::Fill(const Shape& s, const Paint& paint) { FillWith(s, paint); }

void Canvas::Flood(const Paint& paint) {
    const Shape all{[](V2) { return -kHuge; },
                    Bounds{0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_)}};
    FillWith(all, paint);
}

// Overwrites all four channels without blending, so clear source pixels erase what was there.
void Canvas::Blit(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= height_) continue;
        for (int sx = 0; sx < src.width_; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= width_) continue;
            const float* s = &src.px_[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(src.width_) +
                                       static_cast<std::size_t>(sx)) *
                                      4];
            float* d =
                &px_[(static_cast<std::size_t>(dy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(dx)) *
                     4];
            std::copy(s, s + 4, d);
        }
    }
}

// Clear pixels are skipped because dividing by their alpha would fail. The function may change
// alpha too, and the result is premultiplied again with the new value.
void Canvas::Recolour(const std::function<Rgba(Rgba)>& fn) {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        const float a = px_[i + 3];
        if (a <= 0.f) continue;
        const Rgba c = fn(Rgba{px_[i] / a, px_[i + 1] / a, px_[i + 2] / a, a});
        const float na = Clamp01(c.a);
        px_[i] = c.r * na;
        px_[i + 1] = c.g * na;
        px_[i + 2] = c.b * na;
        px_[i + 3] = na;
    }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out(px_.size());
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.f)); };
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        const float a = Clamp01(px_[i + 3]);
        const std::uint8_t alpha = byte(a);
        // Tests the rounded byte, so an alpha of 0.001 also counts as clear.
        if (alpha == 0) continue;  // fully clear pixels stay 0,0,0,0 so they pack well
        const float inv = 1.f / a;
        out[i + 0] = byte(px_[i + 0] * inv);
        out[i + 1] = byte(px_[i + 1] * inv);
        out[i + 2] = byte(px_[i + 2] * inv);
        out[i + 3] = alpha;
    }
    return out;
}

// The art:: prefix is needed because the plain name would find this member instead.
Shape Pen::Circle(V2 c, float r) const { return art::Circle(x_.Apply(c), Px(r)); }

Shape Pen::Ellipse(V2 c, float rx, float ry, float angle) const {
    return art::Ellipse(x_.Apply(c), Px(rx), Px(ry), x_.ApplyAngle(angle));
}

Shape Pen::RoundBox(V2 c, V2 half, float radius, float angle) const {
    return art::RoundBox(x_.Apply(c), half * x_.scale, Px(radius), x_.ApplyAngle(angle));
}

Shape Pen::Capsule(V2 a, V2 b, float ra, float rb) const {
    return art::Capsule(x_.Apply(a), x_.Apply(b), Px(ra), Px(rb));
}

Shape Pen::Polygon(const std::vector<V2>& points) const {
    std::vector<V2> world;
    world.reserve(points.size());
    for (V2 p : points) world.push_back(x_.Apply(p));
    return art::Polygon(std::move(world));
}

Shape Pen::Stroke(const std::vector<V2>& points, float width) const {
    std::vector<V2> world;
    world.reserve(points.size());
    for (V2 p : points) world.push_back(x_.Apply(p));
    return art::Stroke(world, Px(width));
}

// Subtracting the transformed origin removes the translation, so the direction is only turned,
// mirrored and scaled.
Shape Pen::HalfPlane(V2 point, V2 outward) const {
    return art::HalfPlane(x_.Apply(point), x_.Apply(outward) - x_.Apply(V2{}));
}

// The grown ink goes down first and the fill covers its middle. The ink width is not scaled by the
// transform.
void Pen::Inked(const Shape& s, Rgba c) const {
    if (inkWidth_ > 0.f) canvas_.Fill(Grow(s, inkWidth_), ink_);
    canvas_.Fill(s, c);
}

// Cuts away a copy shifted against the offset. A circle moved 3 pixels left leaves a crescent up
// to 3 pixels wide on the right.
void Pen::ShadeSide(const Shape& s, V2 away, Rgba c, float amount) const {
    const V2 shift = x_.Apply(away) - x_.Apply(V2{});
    canvas_.Fill(Subtract(s, Moved(s, V2{} - shift)), Shade(c, -amount));
}

}  // namespace art
