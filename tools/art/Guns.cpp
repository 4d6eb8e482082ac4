#include "Guns.h"

namespace art {

namespace {

constexpr float kInk = 4.f;  // outline width, pixels
const Rgba kWhite{1.f, 1.f, 1.f, 1.f};

Canvas DrawModel(const GunStyle& st) {
    Canvas c(kGunWidth, kGunHeight);
    const Pen pen(c, Xform{}, st.ink, kInk);
    const float mid = kGunWidth * 0.5f;
    const bool isLong = st.barrel == "long";

    // Back to front: grip, body, barrel, muzzle, then the trim.
    const Shape grip = pen.RoundBox({mid, 218.f}, {24.f, 34.f}, 10.f);
    pen.Inked(grip, st.grip);
    pen.ShadeSide(grip, {1.f, 0.f}, st.grip);
    if (isLong) {
        // Fins either side of the body.
        pen.Inked(pen.Polygon({{mid - 44.f, 150.f}, {mid - 70.f, 196.f}, {mid - 40.f, 186.f}}), st.accent);
        pen.Inked(pen.Polygon({{mid + 44.f, 150.f}, {mid + 70.f, 196.f}, {mid + 40.f, 186.f}}), st.accent);
    }
    const Shape body = pen.RoundBox({mid, 160.f}, {isLong ? 44.f : 52.f, 38.f}, 18.f);
    pen.Inked(body, st.body);
    pen.ShadeSide(body, {0.6f, 1.f}, st.body);
    const float barrelHalf = isLong ? 15.f : 22.f;
    const float barrelTop = isLong ? 26.f : 58.f;
    const Shape barrel = pen.RoundBox({mid, (barrelTop + 130.f) * 0.5f}, {barrelHalf, (130.f - barrelTop) * 0.5f}, 8.f);
    pen.Inked(barrel, st.barrelColor);
    pen.ShadeSide(barrel, {1.f, 0.f}, st.barrelColor, 0.3f);
    // The muzzle: a ring round the bore at the top of the barrel, seen end on.
    const float muzzleY = static_cast<float>(kGunMuzzleY) + (isLong ? 8.f : 40.f);
    const Shape muzzle = pen.RoundBox({mid, muzzleY}, {barrelHalf + 8.f, isLong ? 10.f : 14.f}, 7.f);
    pen.Inked(muzzle, st.accent);
    pen.Fill(pen.Ellipse({mid, muzzleY}, barrelHalf * 0.6f, isLong ? 4.f : 6.f), Shade(st.ink, 0.1f));
    if (isLong) {
        // The long barrel's front sight reaches up to the muzzle line.
        pen.Inked(pen.RoundBox({mid, static_cast<float>(kGunMuzzleY) + 4.f}, {4.f, 6.f}, 2.f), st.accent);
    }
    // A light stripe down the barrel and a lamp on the body.
    pen.Fill(pen.RoundBox({mid - barrelHalf * 0.45f, (muzzleY + 130.f) * 0.5f}, {3.f, (130.f - muzzleY) * 0.4f}, 3.f),
             WithAlpha(kWhite, 0.45f));
    pen.Inked(pen.Circle({mid, 166.f}, 11.f), st.sight);
    pen.Fill(pen.Circle({mid - 3.f, 162.f}, 4.f), WithAlpha(kWhite, 0.7f));
    return c;
}

Canvas DrawSight(const GunStyle& st) {
    constexpr int kSize = 96;
    Canvas c(kSize, kSize);
    const Pen pen(c, Xform{}, st.ink, 3.f);
    const V2 centre{kSize * 0.5f, kSize * 0.5f};
    const Shape ring = Outline(pen.Circle(centre, 30.f), 7.f);
    pen.Inked(ring, st.sight);
    // Four ticks pointing in, and a dot in the middle.
    const V2 dirs[4] = {{1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f}};
    for (const V2 d : dirs) pen.Inked(pen.Capsule(centre + d * 44.f, centre + d * 20.f, 3.5f, 3.5f), st.sight);
    pen.Inked(pen.Circle(centre, 5.f), st.spark);
    return c;
}

Canvas DrawSpark(const GunStyle& st) {
    constexpr int kSize = 28;
    Canvas c(kSize, kSize);
    const V2 centre{kSize * 0.5f, kSize * 0.5f};
    c.Fill(Circle(centre, kSize * 0.5f), RadialGlow(centre, kSize * 0.5f, st.spark));
    c.Fill(Circle(centre, 4.f), RadialGlow(centre, 4.f, kWhite));
    return c;
}

}  // namespace

std::vector<Frame> DrawGunFrames(const GunStyle& style) {
    std::vector<Frame> frames;
    frames.push_back({"model", DrawModel(style)});
    frames.push_back({"sight", DrawSight(style)});
    frames.push_back({"spark", DrawSpark(style)});
    return frames;
}

}  // namespace art
