#include "Figures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ArtError.h"

namespace art {
namespace {

// The round-headed kid: cap (or visor, or a bun), hoodie, microphone (or whistle).
void KidHead(const Pen& h, const CharacterStyle& st, const Face& face, float /*phase*/) {
    const float f = st.Facing();
    const std::string gear = st.Option("headgear");
    const Rgba skin = st.C("skin"), hair = st.C("hair"), cap = st.C("cap"), brim = st.C("brim");
    if (gear != "bun") h.Inked(h.Ellipse({-f * 23.f, 8.f}, 13.f, 18.f, f * 0.3f), hair);
    h.Inked(h.Circle({-f * 31.f, 6.f}, 8.f), skin);
    h.Fill(h.Circle({-f * 31.f, 6.f}, 3.5f), Shade(skin, -0.18f));
    const Shape skull = h.Circle({0.f, 0.f}, 37.f);
    h.Inked(skull, skin);
    h.ShadeSide(skull, {-f * 5.f, 4.f}, skin, 0.12f);

    if (gear == "cap") {
        const Shape dome = Intersect(h.Circle({0.f, -2.f}, 39.5f), h.HalfPlane({0.f, -9.f}, {0.f, 1.f}));
        h.Inked(dome, cap);
        h.ShadeSide(dome, {-f * 5.f, 3.f}, cap, 0.15f);
        h.Fill(h.Stroke({{f * 2.f, -40.f}, {f * 9.f, -10.f}}, 2.f), Shade(cap, -0.25f));
        h.Inked(h.Circle({0.f, -41.f}, 4.f), brim);
        h.Inked(h.Ellipse({f * 31.f, -10.f}, 24.f, 6.5f, f * 0.08f), brim);
    } else if (gear == "visor") {
        const Shape top = Intersect(h.Circle({0.f, -1.f}, 38.5f), h.HalfPlane({0.f, -14.f}, {0.f, 1.f}));
        h.Inked(Union(top, h.Polygon(SpikyHair(6, 2.2f, 44.f, 34.f, {30.f, -14.f}))), hair);
        const Shape band = Intersect(h.Circle({0.f, 0.f}, 38.5f), Intersect(h.HalfPlane({0.f, -9.f}, {0.f, 1.f}),
                                                                            h.HalfPlane({0.f, -19.f}, {0.f, -1.f})));
        h.Inked(band, cap);
        h.Inked(h.Ellipse({f * 30.f, -11.f}, 22.f, 6.f, f * 0.1f), brim);
    } else {  // bun
        const Shape fringe = Intersect(h.Circle({0.f, -1.f}, 38.5f), h.HalfPlane({0.f, -6.f}, {0.f, 1.f}));
        h.Inked(h.Circle({-f * 12.f, -42.f}, 15.f), hair);
        h.Inked(fringe, hair);
        h.Fill(h.Stroke({{-f * 34.f, -66.f}, {f * 6.f, -30.f}}, 4.f), brim);
        h.Fill(h.Stroke({{-f * 26.f, -70.f}, {f * 4.f, -36.f}}, 4.f), cap);
    }
    DrawRoundFace(h, face, h.ink(), st.C("cheek"),
                  {.eyes = {f * 9.f, 4.f}, .eyeGap = 25.f, .eyeR = 6.f, .cheekX = 21.f, .cheekY = 16.f, .cheekR = 6.f,
                   .mouth = {f * 11.f, 20.f}, .mouthW = 17.f, .sweat = {-f * 24.f, -18.f}, .sweatR = 5.f});
}

void KidBody(const Pen& root, const CharacterStyle& st, const Pose& p) {
    const float f = st.Facing(), s = -f;
    const bool mic = st.Option("prop") == "mic";
    const Rgba skin = st.C("skin"), shirt = st.C("shirt"), trim = st.C("trim"), pants = st.C("pants"),
               shoes = st.C("shoes"), micColour = st.C("mic");
    const float sq = p.squash;
    const V2 hip{p.lean * 0.45f, -40.f * sq - p.lift};
    const float footY = -6.f - p.lift * 0.7f;
    const V2 footB{-f * 12.f, footY}, footF{f * 13.f, footY};

    // Arms: the microphone stays in the front hand; the back hand does the pointing, unless
    // the lane is on the front side, where the microphone is held out.
    const ArmAngles atMouth{s * 0.62f, s * 2.72f};
    const ArmAngles idleFront = mic ? ArmAngles{s * 0.5f, s * 2.5f} : ArmAngles{s * 0.3f, s * 0.12f};
    const ArmAngles idleBack{-s * 0.28f, -s * 0.12f};
    ArmAngles front = idleFront, back = idleBack;
    const float sway = std::sin(p.phase * 2.f * kPi) * 0.05f;
    back.upper += sway;
    if (p.lane >= 0 && p.miss) {
        front = {s * 0.18f, s * 0.05f};
        back = {-s * 0.14f, -s * 0.04f};
    } else if (p.lane >= 0) {
        const float dir = LaneDir(p.lane);
        ArmAngles tf = mic ? atMouth : idleFront, tb = idleBack;
        if (p.lane == kUp) {
            tb = {-s * 2.75f, -s * 2.95f};
            if (!mic) tf = {s * 2.75f, s * 2.95f};
        } else if (p.lane == kDown) {
            tb = {-s * 0.6f, -s * 0.25f};
            if (!mic) tf = {s * 0.6f, s * 0.25f};
        } else if (dir == f) {
            tf = {SideAngle(f) * 0.95f, SideAngle(f) * 1.08f};
            tb = {-s * 0.5f, -s * 2.3f};
        } else {
            tb = {SideAngle(-f) * 0.95f, SideAngle(-f) * 1.08f};
        }
        front = Towards(idleFront, tf, p.strength);
        back = Towards(idleBack, tb, p.strength);
    }

    const Pen body = root.At(hip, p.tilt);
    const V2 shB{-f * 17.f, -36.f * sq}, shF{f * 17.f, -36.f * sq};

    DrawArm(body, shB, back.upper, back.fore, 18.f, 17.f, 6.5f, shirt, skin, 7.5f);
    for (V2 foot : {footB, footF}) {
        const V2 joint = hip + V2{(foot.x > 0.f ? 1.f : -1.f) * 8.f, -2.f};
        root.Inked(root.Capsule(joint, foot + V2{0.f, -5.f}, 8.f, 6.5f), pants);
        root.Inked(root.Ellipse(foot + V2{f * 4.f, 0.f}, 12.f, 6.5f), shoes);
        root.Fill(root.Ellipse(foot + V2{f * 4.f, 3.f}, 11.f, 2.5f), Shade(shoes, 0.35f));
    }

    const Shape torso = body.RoundBox({0.f, -21.f * sq}, {21.f, 22.f * sq}, 11.f);
    body.Inked(torso, shirt);
    body.ShadeSide(torso, {-f * 5.f, 3.f}, shirt, 0.16f);
    body.Fill(Intersect(torso, body.HalfPlane({0.f, -6.f}, {0.f, -1.f})), trim);
    body.Inked(body.RoundBox({f * 3.f, -15.f * sq}, {11.f, 5.5f}, 4.f), Shade(shirt, -0.12f));
    body.Inked(body.Ellipse({0.f, -42.f * sq}, 16.f, 5.5f), trim);

    const Pen head = body.At({0.f, -44.f * sq - 33.f}, p.headTilt);
    KidHead(head, st, p.face, p.phase);

    if (!mic) {
        // The coach's whistle on its cord.
        body.Fill(body.Stroke({{-10.f, -42.f * sq}, {f * 5.f, -30.f * sq}, {10.f, -42.f * sq}}, 2.f), trim);
        body.Inked(body.Capsule({f * 3.f, -29.f * sq}, {f * 11.f, -29.f * sq}, 3.5f, 4.5f), micColour);
    }
    const V2 hand = DrawArm(body, shF, front.upper, front.fore, 18.f, 17.f, 6.5f, shirt, skin, 7.5f);
    if (mic) {
        const V2 d = Polar(front.fore, 1.f);
        body.Inked(body.Capsule(hand - d * 6.f, hand + d * 11.f, 3.f, 4.2f), Shade(micColour, -0.55f));
        const Shape ball = body.Circle(hand + d * 16.f, 7.f);
        body.Inked(ball, micColour);
        body.ShadeSide(ball, {-f * 2.f, 2.f}, micColour, 0.25f);
        // Fingers over the handle.
        body.Inked(body.Circle(hand, 7.5f), skin);
    }
}

// The tall, lanky fan-headed robot.
void RobotHead(const Pen& h, const CharacterStyle& st, const Face& face, float phase) {
    const float f = st.Facing();
    const Rgba metal = st.C("metal"), dark = st.C("dark"), blade = st.C("blade"), faceColour = st.C("face"),
               eye = st.C("eye"), accent = st.C("accent");
    const int blades = st.Option("blades") == "5" ? 5 : 3;
    h.Inked(h.Ellipse({-f * 31.f, 6.f}, 14.f, 19.f), Shade(metal, -0.15f));
    h.Inked(h.Capsule({0.f, -42.f}, {0.f, -53.f}, 2.5f, 2.5f), dark);
    h.Inked(h.Circle({0.f, -56.f}, 4.5f), accent);
    const Shape cage = h.Circle({0.f, 0.f}, 42.f);
    h.Inked(cage, WithAlpha(faceColour, 1.f));
    const float spin = phase * 2.f * kPi / static_cast<float>(blades);
    for (int i = 0; i < blades; ++i) {
        const float a = spin + 2.f * kPi * static_cast<float>(i) / static_cast<float>(blades);
        h.Fill(h.Ellipse(Polar(a, 22.f), 10.f, 19.f, a), WithAlpha(blade, 0.9f));
    }
    for (int i = 0; i < 12; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / 12.f;
        h.Fill(h.Stroke({Polar(a, 20.f), Polar(a, 41.f)}, 1.6f), WithAlpha(metal, 0.75f));
    }
    h.Fill(Outline(h.Circle({0.f, 0.f}, 31.f), 1.8f), WithAlpha(metal, 0.8f));
    h.Inked(Outline(cage, 5.f), metal);
    const Shape hub = h.Circle({0.f, 0.f}, 22.f);
    h.Inked(hub, metal);
    h.ShadeSide(hub, {-f * 3.f, 3.f}, metal, 0.18f);
    // A dark face plate with lit eyes, readable on any metal.
    h.Fill(h.Circle({f * 2.f, 0.f}, 17.5f), faceColour);
    DrawEyes(h, {f * 5.f, -4.f}, 15.f, 4.6f, face, eye);
    DrawMouth(h, {f * 5.f, 6.f}, 10.f, face.mouth, eye);
    if (face.sweat) DrawSweat(h, {-f * 30.f, -30.f}, 5.f);
}

void RobotBody(const Pen& root, const CharacterStyle& st, const Pose& p) {
    const float f = st.Facing();
    const Rgba metal = st.C("metal"), dark = st.C("dark"), accent = st.C("accent"), faceColour = st.C("face"),
               button = st.C("button");
    const float sq = p.squash;
    const V2 hip{p.lean * 0.4f, -118.f * sq - p.lift};
    const float footY = -7.f - p.lift * 0.7f;
    ArmAngles L, R;
    const float sway = std::sin(p.phase * 2.f * kPi) * 0.06f;
    PointingArms(p, {0.22f + sway, 0.08f}, {-0.22f + sway, -0.08f}, L, R);

    const Pen body = root.At(hip, p.tilt);
    const V2 shL{-22.f, -60.f * sq}, shR{22.f, -60.f * sq};
    const V2 shBack = f > 0.f ? shL : shR, shFront = f > 0.f ? shR : shL;
    const ArmAngles back = f > 0.f ? L : R, front = f > 0.f ? R : L;

    DrawArm(body, shBack, back.upper, back.fore, 34.f, 32.f, 5.f, metal, accent, 8.f);
    for (float side : {-1.f, 1.f}) {
        const V2 foot{side * 17.f, footY};
        const V2 joint = hip + V2{side * 9.f, 0.f};
        const V2 knee = Lerp(joint, foot, 0.5f) + V2{f * 4.f + side * 2.f, 0.f};
        root.Inked(Union(root.Capsule(joint, knee, 5.5f, 5.f), root.Capsule(knee, foot + V2{0.f, -6.f}, 5.f, 4.5f)),
                   metal);
        root.Inked(root.Circle(knee, 6.5f), dark);
        root.Inked(root.RoundBox(foot + V2{f * 6.f, -1.f}, {15.f, 6.f}, 5.f), dark);
    }
    body.Inked(body.RoundBox({0.f, -2.f}, {18.f, 7.f}, 3.f), dark);
    const Shape torso = body.RoundBox({0.f, -34.f * sq}, {24.f, 33.f * sq}, 8.f);
    body.Inked(torso, metal);
    body.ShadeSide(torso, {-f * 5.f, 3.f}, metal, 0.16f);
    body.Inked(body.RoundBox({f * 3.f, -42.f * sq}, {14.f, 12.f * sq}, 4.f), faceColour);
    // A level meter on the chest screen that follows the pose.
    const int bars =
        1 +
        static_cast<int>(std::lround(3.f * (p.lane < 0 ? 0.4f + 0.3f * std::sin(p.phase * 2.f * kPi) : p.strength)));
    for (int i = 0; i < bars; ++i)
        body.Fill(
            body.RoundBox({f * 3.f - 7.5f + 5.f * static_cast<float>(i), -38.f * sq - static_cast<float>(i) * 1.5f},
                          {1.8f, 3.f + static_cast<float>(i) * 1.5f}, 1.f),
            accent);
    for (int i = 0; i < 3; ++i)
        body.Inked(body.RoundBox({-10.f + 10.f * static_cast<float>(i), -17.f * sq}, {3.5f, 3.f}, 1.5f),
                   i == 1 ? button : accent);
    body.Inked(body.Capsule({0.f, -66.f * sq}, {0.f, -66.f * sq - 34.f}, 5.f, 4.f), metal);
    body.Inked(body.Ellipse({0.f, -68.f * sq}, 13.f, 5.f), dark);

    const Pen head = body.At({0.f, -66.f * sq - 34.f - 40.f}, p.headTilt);
    RobotHead(head, st, p.face, p.phase + (p.lane >= 0 ? 0.35f * static_cast<float>(p.lane) + 0.2f * p.strength : 0.f));
    DrawArm(body, shFront, front.upper, front.fore, 34.f, 32.f, 5.f, metal, accent, 8.f);
}

// The small songbird on a speaker box.
void BirdHead(const Pen& h, const CharacterStyle& st, const Face& face, float /*phase*/) {
    const Rgba bodyC = st.C("body"), crest = st.C("crest"), beak = st.C("beak"), belly = st.C("belly");
    for (float a : {-0.5f, 0.f, 0.5f}) h.Inked(h.Ellipse(Polar(kPi + a, 22.f), 5.f, 11.f, a), crest);
    const Shape head = h.Circle({0.f, 0.f}, 21.f);
    h.Inked(head, bodyC);
    h.Fill(Intersect(head, h.Circle({0.f, 14.f}, 14.f)), belly);
    const Rgba ink = h.ink();
    DrawEyes(h, {0.f, -3.f}, 17.f, 4.5f, face, ink);
    h.Fill(h.Circle({-13.f, 6.f}, 4.f), WithAlpha(Shade(crest, 0.3f), 0.7f));
    h.Fill(h.Circle({13.f, 6.f}, 4.f), WithAlpha(Shade(crest, 0.3f), 0.7f));
    const bool open = face.mouth == Mouth::Open || face.mouth == Mouth::Wide || face.mouth == Mouth::Oh;
    if (open) {
        const float k = face.mouth == Mouth::Wide ? 1.3f : (face.mouth == Mouth::Oh ? 0.8f : 1.f);
        h.Inked(h.Ellipse({0.f, 8.f + 3.f * k}, 4.5f * k, 4.f * k), kMouthDark);
        h.Inked(h.Polygon({{-7.f, 4.f}, {7.f, 4.f}, {0.f, 9.f}}), beak);
        h.Inked(h.Polygon({{-5.f, 11.f + 4.f * k}, {5.f, 11.f + 4.f * k}, {0.f, 16.f + 4.f * k}}), beak);
    } else {
        const float drop = face.mouth == Mouth::Frown ? 1.f : 0.f;
        h.Inked(h.Polygon({{-7.f, 4.f}, {7.f, 4.f}, {0.f, 14.f + drop}}), beak);
    }
    if (face.sweat) DrawSweat(h, {-18.f, -14.f}, 4.f);
}

void BirdBody(const Pen& root, const CharacterStyle& st, const Pose& p) {
    const Rgba bodyC = st.C("body"), belly = st.C("belly"), wing = st.C("wing"), beak = st.C("beak"),
               speaker = st.C("speaker"), cone = st.C("cone");
    // The speaker stays put; its cone pushes out on the beat and when the bird sings.
    const float pulse = p.lane >= 0 && !p.miss ? 3.f * p.strength : 2.5f * std::max(0.f, 1.f - 4.f * p.phase);
    const Shape box = root.RoundBox({0.f, -42.f}, {58.f, 42.f}, 8.f);
    root.Inked(box, speaker);
    root.ShadeSide(box, {-4.f, 3.f}, speaker, 0.2f);
    root.Inked(root.Circle({0.f, -38.f}, 24.f + pulse), Shade(speaker, -0.35f));
    root.Fill(root.Circle({0.f, -38.f}, 19.f + pulse), cone);
    root.Fill(Outline(root.Circle({0.f, -38.f}, 13.f + pulse * 0.7f), 1.5f), Shade(cone, -0.3f));
    root.Inked(root.Circle({0.f, -38.f}, 7.f + pulse * 0.5f), Shade(speaker, -0.45f));
    for (float x : {-48.f, 48.f})
        for (float y : {-74.f, -10.f}) root.Fill(root.Circle({x, y}, 2.5f), Shade(speaker, 0.35f));

    const float sq = p.squash;
    const V2 seat{p.lean * 0.6f, -86.f - p.lift};
    for (float x : {-8.f, 8.f}) root.Fill(root.Stroke({{x, -84.f}, {x + p.lean * 0.2f, -91.f - p.lift}}, 3.f), beak);
    const Pen bird = root.At(seat, p.tilt);
    ArmAngles L, R;
    PointingArms(p, {0.25f, 0.f}, {-0.25f, 0.f}, L, R);
    auto drawWing = [&](float side, ArmAngles a) {
        const Pen w = bird.At({side * 25.f, -30.f * sq}, a.upper);
        w.Inked(w.Ellipse({0.f, 15.f}, 9.f, 18.f), wing);
        w.Fill(w.Ellipse({0.f, 22.f}, 5.f, 9.f), Shade(wing, -0.18f));
    };
    drawWing(-1.f, L);
    drawWing(1.f, R);
    const Shape bodyShape = bird.Ellipse({0.f, -24.f * sq}, 30.f, 25.f * sq);
    bird.Inked(bodyShape, bodyC);
    bird.ShadeSide(bodyShape, {-4.f, 3.f}, bodyC, 0.15f);
    bird.Fill(bird.Ellipse({0.f, -19.f * sq}, 19.f, 17.f * sq), belly);
    const Pen head = bird.At({0.f, -24.f * sq - 36.f}, p.headTilt);
    BirdHead(head, st, p.face, p.phase);
}

// The squat drummer whose body is a drum.
void DrumHead(const Pen& h, const CharacterStyle& st, const Face& face, float /*phase*/) {
    const float f = st.Facing();
    const Rgba skin = st.C("skin"), hair = st.C("hair"), band = st.C("band");
    h.Inked(h.Polygon(SpikyHair(8, 2.5f, 40.f, 27.f, {22.f, -5.f})), hair);
    const Shape skull = h.Circle({0.f, 0.f}, 26.f);
    h.Inked(skull, skin);
    h.ShadeSide(skull, {-f * 4.f, 3.f}, skin, 0.12f);
    h.Fill(Intersect(skull, h.HalfPlane({0.f, -8.f}, {0.f, 1.f})), hair);
    const Shape headband = Intersect(h.Circle({0.f, 0.f}, 27.5f), Intersect(h.HalfPlane({0.f, -8.f}, {0.f, 1.f}),
                                                                            h.HalfPlane({0.f, -15.f}, {0.f, -1.f})));
    h.Inked(headband, band);
    h.Inked(h.Polygon({{-f * 24.f, -12.f}, {-f * 38.f, -20.f}, {-f * 36.f, -4.f}}), band);
    DrawRoundFace(h, face, h.ink(), st.C("cheek"),
                  {.eyes = {f * 6.f, 3.f}, .eyeGap = 18.f, .eyeR = 4.8f, .cheekX = 15.f, .cheekY = 12.f, .cheekR = 4.5f,
                   .mouth = {f * 7.f, 13.f}, .mouthW = 12.f, .sweat = {-f * 20.f, -14.f}, .sweatR = 4.5f});
}

void DrumBody(const Pen& root, const CharacterStyle& st, const Pose& p) {
    const float f = st.Facing();
    const Rgba skin = st.C("skin"), drum = st.C("drum"), drumhead = st.C("drumhead"), rim = st.C("rim"),
               cord = st.C("cord"), pants = st.C("pants"), shoes = st.C("shoes"), stick = st.C("stick");
    const float sq = p.squash;
    const V2 hip{p.lean * 0.5f, -26.f * sq - p.lift};
    const float footY = -6.f - p.lift * 0.7f;
    ArmAngles L, R;
    // Sticks up in turn on the idle beat.
    const bool leftUp = p.phase < 0.5f;
    PointingArms(p, leftUp ? ArmAngles{1.1f, 2.5f} : ArmAngles{0.6f, -0.4f},
                 leftUp ? ArmAngles{-0.6f, 0.4f} : ArmAngles{-1.1f, -2.5f}, L, R);
    if (p.lane == kDown && !p.miss) {
        L = Towards({1.1f, 2.5f}, {1.0f, -0.7f}, p.strength);
        R = Towards({-1.1f, -2.5f}, {-1.0f, 0.7f}, p.strength);
    }

    for (float side : {-1.f, 1.f}) {
        const V2 foot{side * 19.f, footY};
        root.Inked(root.Capsule(hip + V2{side * 14.f, 0.f}, foot + V2{0.f, -5.f}, 8.5f, 7.f), pants);
        root.Inked(root.Ellipse(foot + V2{f * 4.f, 0.f}, 13.f, 7.f), shoes);
    }
    const Pen body = root.At(hip, p.tilt);
    const V2 shL{-36.f, -50.f * sq}, shR{36.f, -50.f * sq};
    auto arm = [&](V2 sh, ArmAngles a) {
        const V2 hand = DrawArm(body, sh, a.upper, a.fore, 17.f, 16.f, 6.f, skin, skin, 7.f);
        const V2 d = Polar(a.fore, 1.f);
        body.Inked(body.Capsule(hand - d * 5.f, hand + d * 32.f, 2.8f, 2.3f), stick);
        body.Inked(body.Circle(hand + d * 33.f, 4.2f), Shade(stick, 0.25f));
        body.Inked(body.Circle(hand, 7.f), skin);
    };
    const V2 shBack = f > 0.f ? shL : shR, shFront = f > 0.f ? shR : shL;
    arm(shBack, f > 0.f ? L : R);

    const Shape shell = body.RoundBox({0.f, -36.f * sq}, {40.f, 30.f * sq}, 10.f);
    body.Inked(shell, drum);
    body.ShadeSide(shell, {-f * 6.f, 2.f}, drum, 0.18f);
    std::vector<V2> zig;
    for (int i = 0; i <= 6; ++i)
        zig.push_back({-33.f + 11.f * static_cast<float>(i), (i % 2 == 0 ? -60.f : -14.f) * sq});
    body.Fill(body.Stroke(zig, 3.f), cord);
    body.Inked(body.RoundBox({0.f, -8.f * sq}, {41.f, 5.f}, 4.f), rim);
    body.Inked(body.Ellipse({0.f, -66.f * sq}, 41.f, 9.f), rim);
    body.Fill(body.Ellipse({0.f, -67.f * sq}, 35.f, 6.f), drumhead);

    const Pen head = body.At({0.f, -66.f * sq - 30.f}, p.headTilt);
    DrumHead(head, st, p.face, p.phase);
    arm(shFront, f > 0.f ? R : L);
}

// The eel singer: a tall S-curved body on a coiled tail.
void EelHead(const Pen& h, const CharacterStyle& st, const Face& face, float /*phase*/) {
    const float f = st.Facing();
    const Rgba bodyC = st.C("body"), belly = st.C("belly"), crest = st.C("crest");
    if (st.Option("crest") == "bolt")
        h.Inked(h.Polygon({{-f * 4.f, -22.f},
                           {f * 10.f, -24.f},
                           {f * 4.f, -36.f},
                           {f * 16.f, -38.f},
                           {-f * 6.f, -62.f},
                           {-f * 1.f, -44.f},
                           {-f * 12.f, -42.f}}),
                crest);
    else
        for (float a : {-0.45f, 0.f, 0.45f}) h.Inked(h.Ellipse(Polar(kPi + a, 30.f), 6.f, 12.f, a), crest);
    const Shape skull = h.Ellipse({0.f, 0.f}, 33.f, 28.f);
    h.Inked(skull, bodyC);
    h.ShadeSide(skull, {-f * 4.f, 3.f}, bodyC, 0.14f);
    h.Fill(Intersect(skull, h.Ellipse({f * 6.f, 16.f}, 22.f, 14.f)), belly);
    const Rgba ink = h.ink();
    DrawRoundFace(h, face, ink, st.C("cheek"),
                  {.eyes = {f * 7.f, -2.f}, .eyeGap = 22.f, .eyeR = 6.f, .cheekX = 19.f, .cheekY = 9.f, .cheekR = 4.5f,
                   .mouth = {f * 8.f, 11.f}, .mouthW = 14.f, .sweat = {-f * 24.f, -16.f}, .sweatR = 4.5f});
    // Brows over open eyes.
    if (face.eyes == Eyes::Open)
        for (float side : {-1.f, 1.f}) {
            const V2 e{f * 7.f + side * 11.f, -2.f};
            h.Fill(h.Stroke({e + V2{side * 3.5f, -3.5f}, e + V2{side * 8.f, -5.f}}, 2.f), ink);
        }
}

void EelBody(const Pen& root, const CharacterStyle& st, const Pose& p) {
    const float f = st.Facing();
    const Rgba bodyC = st.C("body"), belly = st.C("belly"), fin = st.C("fin");
    const bool spots = st.Option("pattern") == "spots";
    const float sq = p.squash;
    const float height = 178.f * sq + p.lift;
    const float wave = std::sin(p.phase * 2.f * kPi) * 3.f;
    auto spine = [&](float t) {
        const float x = std::sin(t * kPi * 1.4f + 0.3f) * (13.f + wave) * (1.f - 0.4f * t) + p.lean * t * 1.2f +
                        std::sin(p.tilt) * 60.f * t * t;
        return V2{x, -16.f - t * height};
    };
    auto radius = [](float t) { return 17.f + 7.f * std::sin(kPi * std::min(1.f, t * 1.1f)); };

    root.Inked(root.Ellipse({0.f, -12.f}, 38.f, 12.f), bodyC);
    root.Fill(root.Ellipse({0.f, -14.f}, 26.f, 6.f), Shade(bodyC, -0.2f));
    constexpr int kSegments = 12;
    Shape trunk = root.Circle(spine(0.f), radius(0.f));
    for (int i = 0; i < kSegments; ++i) {
        const float t0 = static_cast<float>(i) / kSegments, t1 = static_cast<float>(i + 1) / kSegments;
        trunk = Union(std::move(trunk), root.Capsule(spine(t0), spine(t1), radius(t0), radius(t1)));
    }
    ArmAngles L, R;
    PointingArms(p, {0.45f, 0.f}, {-0.45f, 0.f}, L, R);
    const V2 finRoot = spine(0.62f);
    auto drawFin = [&](float side, ArmAngles a) {
        const Pen w = root.At(finRoot + V2{side * 20.f, 0.f}, a.upper);
        w.Inked(w.Polygon({{-5.f, 0.f}, {5.f, 0.f}, {9.f, 24.f}, {0.f, 30.f}, {-9.f, 24.f}}), fin);
    };
    drawFin(-f, f > 0.f ? L : R);
    root.Inked(trunk, bodyC);
    Shape stripe = root.Circle(spine(0.05f) + V2{f * 6.f, 0.f}, radius(0.05f) * 0.45f);
    for (int i = 1; i < kSegments; ++i) {
        const float t0 = static_cast<float>(i) / kSegments, t1 = static_cast<float>(i + 1) / kSegments;
        stripe = Union(std::move(stripe), root.Capsule(spine(t0) + V2{f * radius(t0) * 0.35f, 0.f},
                                                       spine(t1) + V2{f * radius(t1) * 0.35f, 0.f}, radius(t0) * 0.45f,
                                                       radius(t1) * 0.45f));
    }
    root.Fill(Intersect(stripe, trunk), belly);
    if (spots)
        for (int i = 1; i < 9; ++i) {
            const float t = static_cast<float>(i) / 10.f;
            root.Fill(root.Circle(spine(t) + V2{-f * radius(t) * (i % 2 == 0 ? 0.45f : 0.15f), 0.f}, 3.5f),
                      Shade(fin, -0.1f));
        }
    const V2 top = spine(1.f);
    const Pen head = root.At(top + V2{0.f, -12.f}, p.headTilt + p.tilt * 0.5f);
    EelHead(head, st, p.face, p.phase);
    drawFin(f, f > 0.f ? R : L);
}

}  // namespace

const Figure& FigureOf(const std::string& kind) {
    static const Figure kid{KidBody, KidHead, 50.f, {-9.f, 8.f}};
    static const Figure robot{RobotBody, RobotHead, 52.f, {0.f, 6.f}};
    static const Figure bird{BirdBody, BirdHead, 31.f, {0.f, 5.f}};
    static const Figure drum{DrumBody, DrumHead, 42.f, {0.f, 8.f}};
    static const Figure eel{EelBody, EelHead, 50.f, {0.f, 14.f}};
    if (kind == "kid") return kid;
    if (kind == "robot") return robot;
    if (kind == "bird") return bird;
    if (kind == "drum") return drum;
    if (kind == "eel") return eel;
    throw ArtError("no drawing for the kind \"" + kind + "\"");
}

}  // namespace art
