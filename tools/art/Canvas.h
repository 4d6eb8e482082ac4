#pragma once
// A picture drawn from shapes. Each shape is a signed distance in pixels (negative inside),
// so its edge is antialiased from the distance at each pixel centre, outlines are the same
// shape grown, and shapes combine by min/max. Pixels are premultiplied RGBA floats.
#include <cstdint>
#include <functional>
#include <vector>

#include "Geometry.h"

namespace art {

struct Bounds {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
};

struct Shape {
    std::function<float(V2)> sdf;
    Bounds bounds;      // nothing lies inside the shape outside these
    float slope = 1.f;  // how much faster than distance the value may change (approximate shapes)
};

// Primitives, in canvas pixels.
Shape Circle(V2 centre, float radius);
Shape Ellipse(V2 centre, float rx, float ry, float angle = 0.f);
Shape RoundBox(V2 centre, V2 half, float radius, float angle = 0.f);
// A segment with a radius at each end (a cone with round ends).
Shape Capsule(V2 a, V2 b, float ra, float rb);
Shape Polygon(std::vector<V2> points);
// A stroke along a polyline.
Shape Stroke(const std::vector<V2>& points, float width);
// Inside where (p - point) points away from `outward`.
Shape HalfPlane(V2 point, V2 outward);

Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Grow(Shape s, float by);
Shape Moved(Shape s, V2 by);
// The band of width w centred on the shape's edge.
Shape Outline(Shape s, float w);

using Paint = std::function<Rgba(V2)>;
Paint LinearGradient(V2 from, V2 to, Rgba a, Rgba b);
// Colour c at its own alpha in the centre, fading smoothly to nothing at the radius.
Paint RadialGlow(V2 centre, float radius, Rgba c);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void Fill(const Shape& s, Rgba colour);
    void Fill(const Shape& s, const Paint& paint);
    // The whole canvas.
    void Flood(const Paint& paint);
    // Copies `src` with its top-left corner at (x, y); pixels outside are dropped.
    void Blit(const Canvas& src, int x, int y);

    // Replaces the straight colour of every pixel that is not clear.
    void Recolour(const std::function<Rgba(Rgba)>& fn);

    // Straight RGBA bytes, top row first.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    template <class ColourAt>
    void FillWith(const Shape& s, ColourAt colourAt);

    int width_;
    int height_;
    std::vector<float> px_;
};

// Drawing in a local frame: coordinates and sizes are local units turned into pixels by `x`.
class Pen {
public:
    Pen(Canvas& canvas, Xform x, Rgba ink, float inkWidth) : canvas_(canvas), x_(x), ink_(ink), inkWidth_(inkWidth) {}

    Pen At(V2 p, float localAngle = 0.f, float localScale = 1.f) const {
        return Pen(canvas_, x_.Child(p, localAngle, localScale), ink_, inkWidth_);
    }
    const Xform& xform() const { return x_; }
    Rgba ink() const { return ink_; }

    Shape Circle(V2 c, float r) const;
    Shape Ellipse(V2 c, float rx, float ry, float angle = 0.f) const;
    Shape RoundBox(V2 c, V2 half, float radius, float angle = 0.f) const;
    Shape Capsule(V2 a, V2 b, float ra, float rb) const;
    Shape Polygon(const std::vector<V2>& points) const;
    Shape Stroke(const std::vector<V2>& points, float width) const;
    Shape HalfPlane(V2 point, V2 outward) const;
    // Local length in pixels.
    float Px(float local) const { return local * x_.scale; }

    void Fill(const Shape& s, Rgba c) const { canvas_.Fill(s, c); }
    // The shape with an ink outline around it.
    void Inked(const Shape& s, Rgba c) const;
    // A darker crescent inside the shape on the side `away` points to (a local offset).
    void ShadeSide(const Shape& s, V2 away, Rgba c, float amount = 0.22f) const;

private:
    Canvas& canvas_;
    Xform x_;
    Rgba ink_;
    float inkWidth_;  // pixels
};

}  // namespace art
