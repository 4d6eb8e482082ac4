#include "Figures.h"

#include <vector>

namespace art {
namespace {

const Rgba kWhite{1.f, 1.f, 1.f, 1.f};
const Rgba kTongue{0.91f, 0.38f, 0.48f, 1.f};
const Rgba kSweat{0.56f, 0.83f, 1.f, 1.f};

void DrawEye(const Pen& pen, V2 c, float r, float side, const Face& face, Rgba ink) {
    switch (face.eyes) {
        case Eyes::Open: {
            const V2 at = c + face.look * (r * 0.3f);
            pen.Fill(pen.Ellipse(at, r * 0.72f, r), ink);
            pen.Fill(pen.Circle(at + V2{-r * 0.25f, -r * 0.4f}, r * 0.3f), kWhite);
            break;
        }
        case Eyes::Happy:
            pen.Fill(pen.Stroke({c + V2{-r * 0.85f, r * 0.35f}, c + V2{0.f, -r * 0.5f}, c + V2{r * 0.85f, r * 0.35f}},
                                r * 0.45f),
                     ink);
            break;
        case Eyes::Sad: {
            const V2 at = c + V2{0.f, r * 0.2f} + face.look * (r * 0.2f);
            pen.Fill(pen.Ellipse(at, r * 0.6f, r * 0.78f), ink);
            pen.Fill(pen.Circle(at + V2{-r * 0.2f, -r * 0.3f}, r * 0.24f), kWhite);
            pen.Fill(
                pen.Stroke({c + V2{side * r * 1.05f, -r * 1.25f}, c + V2{-side * r * 0.35f, -r * 1.8f}}, r * 0.35f),
                ink);
            break;
        }
        case Eyes::Dead:
            pen.Fill(pen.Stroke({c + V2{-r * 0.8f, -r * 0.8f}, c + V2{r * 0.8f, r * 0.8f}}, r * 0.42f), ink);
            pen.Fill(pen.Stroke({c + V2{-r * 0.8f, r * 0.8f}, c + V2{r * 0.8f, -r * 0.8f}}, r * 0.42f), ink);
            break;
    }
}

std::vector<V2> Arc(V2 c, float halfWidth, float sag, int steps = 6) {
    std::vector<V2> pts;
    for (int i = 0; i <= steps; ++i) {
        const float t = -1.f + 2.f * static_cast<float>(i) / static_cast<float>(steps);
        pts.push_back(c + V2{t * halfWidth, sag * (1.f - t * t)});
    }
    return pts;
}

}  // namespace

void DrawEyes(const Pen& pen, V2 centre, float spacing, float r, const Face& face, Rgba ink) {
    DrawEye(pen, centre + V2{-spacing * 0.5f, 0.f}, r, -1.f, face, ink);
    DrawEye(pen, centre + V2{spacing * 0.5f, 0.f}, r, 1.f, face, ink);
}

void DrawMouth(const Pen& pen, V2 c, float w, Mouth m, Rgba ink) {
    switch (m) {
        case Mouth::Smile:
            pen.Fill(pen.Stroke(Arc(c, w * 0.5f, w * 0.3f), w * 0.2f), ink);
            break;
        case Mouth::Frown:
            pen.Fill(pen.Stroke(Arc(c + V2{0.f, w * 0.25f}, w * 0.42f, -w * 0.25f), w * 0.2f), ink);
            break;
        case Mouth::Open:
        case Mouth::Wide: {
            const float k = m == Mouth::Wide ? 1.25f : 1.f;
            const Shape mouth = pen.Ellipse(c + V2{0.f, w * 0.15f * k}, w * 0.5f * k, w * 0.42f * k);
            pen.Inked(mouth, kMouthDark);
            pen.Fill(Intersect(mouth, pen.Circle(c + V2{0.f, w * 0.62f * k}, w * 0.36f * k)), kTongue);
            break;
        }
        case Mouth::Oh: {
            pen.Inked(pen.Ellipse(c + V2{0.f, w * 0.15f}, w * 0.27f, w * 0.36f), kMouthDark);
            break;
        }
    }
}

void DrawSweat(const Pen& pen, V2 c, float r) {
    const Shape drop =
        Union(pen.Circle(c, r),
              pen.Polygon({c + V2{-r * 0.92f, -r * 0.3f}, c + V2{0.f, -r * 2.2f}, c + V2{r * 0.92f, -r * 0.3f}}));
    pen.Inked(drop, kSweat);
    pen.Fill(pen.Circle(c + V2{-r * 0.3f, -r * 0.2f}, r * 0.3f), kWhite);
}

std::vector<V2> SpikyHair(int n, float spread, float tipR, float notchR, V2 base) {
    std::vector<V2> spikes;
    for (int i = 0; i <= n; ++i) {
        const float a = kPi - spread * 0.5f + spread * static_cast<float>(i) / static_cast<float>(n);
        spikes.push_back(Polar(a, i % 2 == 0 ? tipR : notchR));
    }
    spikes.push_back(base);
    spikes.push_back({-base.x, base.y});
    return spikes;
}

void DrawRoundFace(const Pen& pen, const Face& face, Rgba ink, Rgba cheek, const FaceLayout& at) {
    DrawEyes(pen, at.eyes, at.eyeGap, at.eyeR, face, ink);
    for (float side : {-1.f, 1.f})
        pen.Fill(pen.Circle({at.eyes.x + side * at.cheekX, at.cheekY}, at.cheekR), WithAlpha(cheek, 0.75f));
    DrawMouth(pen, at.mouth, at.mouthW, face.mouth, ink);
    if (face.sweat) DrawSweat(pen, at.sweat, at.sweatR);
}

V2 DrawArm(const Pen& pen, V2 shoulder, float upper, float fore, float l1, float l2, float r, Rgba sleeve, Rgba hand,
           float handR) {
    const V2 elbow = shoulder + Polar(upper, l1);
    const V2 wrist = elbow + Polar(fore, l2);
    pen.Inked(Union(pen.Capsule(shoulder, elbow, r, r * 0.95f), pen.Capsule(elbow, wrist, r * 0.95f, r * 0.85f)),
              sleeve);
    pen.Inked(pen.Circle(wrist, handR), hand);
    return wrist;
}

ArmAngles Towards(ArmAngles from, ArmAngles to, float s) {
    const float k = 0.55f + 0.45f * s;
    return {from.upper + (to.upper - from.upper) * k, from.fore + (to.fore - from.fore) * k};
}

void PointingArms(const Pose& p, ArmAngles idleL, ArmAngles idleR, ArmAngles& L, ArmAngles& R) {
    L = idleL;
    R = idleR;
    if (p.lane < 0) return;
    if (p.miss) {
        L = {0.12f, 0.02f};
        R = {-0.12f, -0.02f};
        return;
    }
    ArmAngles tl = idleL, tr = idleR;
    switch (p.lane) {
        case kLeft:
            tl = {1.45f, 1.7f};
            tr = {-0.75f, 0.55f};
            break;
        case kRight:
            tr = {-1.45f, -1.7f};
            tl = {0.75f, -0.55f};
            break;
        case kUp:
            tl = {2.6f, 2.85f};
            tr = {-2.6f, -2.85f};
            break;
        case kDown:
            tl = {0.8f, 0.45f};
            tr = {-0.8f, -0.45f};
            break;
        default:
            break;
    }
    L = Towards(idleL, tl, p.strength);
    R = Towards(idleR, tr, p.strength);
}

}  // namespace art
