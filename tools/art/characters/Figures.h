#pragma once
// What the singers' drawings share: the pose and face a frame shows, the parts every figure
// draws with (FigureParts.cpp) and the figure each kind draws (Figures.cpp).
#include <functional>
#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/Style.h"

namespace art {

// ---- Poses -------------------------------------------------------------------------------

enum class Eyes { Open, Happy, Sad, Dead };
enum class Mouth { Smile, Open, Wide, Oh, Frown };

enum Lane { kLeft = 0, kDown = 1, kUp = 2, kRight = 3 };

struct Face {
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    V2 look{};  // -1..1: where the pupils point
    bool sweat = false;
};

struct Pose {
    int lane = -1;  // -1: idle; else the lane sung, held or missed
    bool miss = false;
    float strength = 0.f;  // 1 on the beat of a pose, less as it settles
    float phase = 0.f;     // 0..1 through a cycle: idle bob, fan blades, speaker pulse
    float lean = 0.f;      // pixels the upper body moves sideways
    float lift = 0.f;      // pixels the figure rises
    float squash = 1.f;    // height factor of the body
    float tilt = 0.f;      // radians, clockwise
    float headTilt = 0.f;
    Face face;
};

inline float LaneDir(int lane) { return lane == kLeft ? -1.f : (lane == kRight ? 1.f : 0.f); }

// ---- Parts -------------------------------------------------------------------------------

const Rgba kMouthDark{0.29f, 0.09f, 0.19f, 1.f};

// Both eyes, `spacing` apart; the face says which eyes and where they look.
void DrawEyes(const Pen& pen, V2 centre, float spacing, float r, const Face& face, Rgba ink);
// A mouth `w` wide, centred on `c`.
void DrawMouth(const Pen& pen, V2 c, float w, Mouth m, Rgba ink);
// A drop of sweat, its round end at `c`.
void DrawSweat(const Pen& pen, V2 c, float r);

// Spiky hair over the crown: n + 1 points, long and short in turn, fanned `spread` radians about
// straight up, closed along the base from `base` to its mirror.
std::vector<V2> SpikyHair(int n, float spread, float tipR, float notchR, V2 base);

// Where the parts of a round face sit on its head.
struct FaceLayout {
    V2 eyes{};  // centre between the eyes
    float eyeGap = 0.f, eyeR = 0.f;
    float cheekX = 0.f, cheekY = 0.f, cheekR = 0.f;  // the cheeks sit at eyes.x -/+ cheekX
    V2 mouth{};
    float mouthW = 0.f;
    V2 sweat{};
    float sweatR = 0.f;
};
// Eyes, a rosy cheek either side, the mouth and, when worried, a drop of sweat.
void DrawRoundFace(const Pen& pen, const Face& face, Rgba ink, Rgba cheek, const FaceLayout& at);

// An arm of two segments at absolute angles (Polar: 0 down, pi/2 left, pi up); returns the hand.
V2 DrawArm(const Pen& pen, V2 shoulder, float upper, float fore, float l1, float l2, float r, Rgba sleeve, Rgba hand,
           float handR);

struct ArmAngles {
    float upper = 0.f, fore = 0.f;
};

// From `from` towards `to` by the strength: all the way at 1, a little over half at 0.
ArmAngles Towards(ArmAngles from, ArmAngles to, float s);

// Angle pointing to a screen side (-1 left, +1 right).
inline float SideAngle(float side) { return -side * kPi * 0.5f; }

// Arms of figures that point with the arm on the side of the lane (robot, drum, eel, bird):
// screen-left arm first.
void PointingArms(const Pose& p, ArmAngles idleL, ArmAngles idleR, ArmAngles& L, ArmAngles& R);

// ---- Kinds -------------------------------------------------------------------------------

struct Figure {
    // Draws a pose with the foot point at the pen's origin.
    std::function<void(const Pen&, const CharacterStyle&, const Pose&)> body;
    // Draws the head centred on the pen's origin, for icons.
    std::function<void(const Pen&, const CharacterStyle&, const Face&, float phase)> head;
    float headRadius;  // local units the head reaches from its centre
    V2 headOffset;     // local shift that centres the head in an icon; x for a figure looking right
};

// The figure a kind draws; throws for a kind with none.
const Figure& FigureOf(const std::string& kind);

}  // namespace art
