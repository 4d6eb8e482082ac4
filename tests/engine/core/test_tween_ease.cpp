/*
 * Checks the easing curves through Evaluate, which maps a curve and a time to a progress value.
 * Three tests complement each other: a table pins chosen points, a second test pins both ends and
 * out-of-range input for the whole set, and a third derives the out and in-out curves from the in
 * curve. A new family belongs in kFamilies, which feeds the last two tests, and in kPoints, which
 * feeds the first.
 */
#include "engine/core/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace eng {
namespace {

// One row per family, so that its three curves can be compared with one another. The name is used
// for the failure trace.
struct EaseFamily {
    const char* name;
    Ease in, out, inOut;
    bool inOutFromIn;  // Back and Elastic use constants of their own in the in-out curve
};

constexpr EaseFamily kFamilies[] = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
};

// The name repeats the enumerator as text, because the failure message needs something readable.
// Rows can be cross-checked: InBounce at 0.5 is 1 minus OutBounce at 0.5, 1 - 0.765625 = 0.234375,
// and InOutBounce at 0.25 is half of that.
struct EasePoint {
    Ease ease;
    const char* name;
    float t;
    float expected;
};

// Values worked out from the curves' formulas, away from the ends.
constexpr EasePoint kPoints[] = {
    {Ease::Linear, "Linear", 0.25f, 0.25f},
    {Ease::InSine, "InSine", 0.5f, 0.292893f},
    {Ease::OutSine, "OutSine", 0.5f, 0.707107f},
    {Ease::InOutSine, "InOutSine", 0.25f, 0.146447f},
    {Ease::InQuad, "InQuad", 0.5f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.5f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.25f, 0.125f},
    {Ease::InOutQuad, "InOutQuad", 0.75f, 0.875f},
    {Ease::InCubic, "InCubic", 0.5f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.5f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.25f, 0.0625f},
    {Ease::InQuart, "InQuart", 0.5f, 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.5f, 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.25f, 0.03125f},
    {Ease::InQuint, "InQuint", 0.5f, 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.5f, 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.75f, 0.984375f},
    {Ease::InExpo, "InExpo", 0.5f, 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.5f, 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.25f, 0.015625f},
    {Ease::InOutExpo, "InOutExpo", 0.75f, 0.984375f},
    {Ease::InCirc, "InCirc", 0.5f, 0.133975f},
    {Ease::OutCirc, "OutCirc", 0.5f, 0.866025f},
    {Ease::InOutCirc, "InOutCirc", 0.25f, 0.066987f},
    {Ease::InOutCirc, "InOutCirc", 0.75f, 0.933013f},
    {Ease::InBack, "InBack", 0.5f, -0.087698f},  // pulls back below 0 first
    {Ease::OutBack, "OutBack", 0.5f, 1.087697f},  // overshoots past 1
    {Ease::OutBack, "OutBack", 0.8f, 1.046451f},
    {Ease::InOutBack, "InOutBack", 0.25f, -0.099682f},
    {Ease::InOutBack, "InOutBack", 0.9f, 1.037519f},
    {Ease::InElastic, "InElastic", 0.5f, -0.015625f},
    {Ease::OutElastic, "OutElastic", 0.1f, 1.25f},
    {Ease::OutElastic, "OutElastic", 0.5f, 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.25f, 0.011969f},
    {Ease::InOutElastic, "InOutElastic", 0.6f, 1.117462f},
    {Ease::OutBounce, "OutBounce", 0.2f, 0.3025f},  // each arc of the bounce
    {Ease::OutBounce, "OutBounce", 0.5f, 0.765625f},
    {Ease::OutBounce, "OutBounce", 0.8f, 0.94f},
    {Ease::OutBounce, "OutBounce", 0.95f, 0.984531f},
    {Ease::InBounce, "InBounce", 0.5f, 0.234375f},
    {Ease::InOutBounce, "InOutBounce", 0.25f, 0.117188f},
    {Ease::InOutBounce, "InOutBounce", 0.75f, 0.882812f},
};

TEST(Ease, ValuesAtChosenPoints) {
    for (const EasePoint& p : kPoints) {
        // The tolerance allows for the six decimals of the table and for float rounding.
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-4) << p.name << " at " << p.t;
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    std::vector<Ease> all{Ease::Linear};
    for (const EaseFamily& f : kFamilies) all.insert(all.end(), {f.in, f.out, f.inOut});
    // Linear plus ten families of three curves. The count must be raised when a family is added.
    ASSERT_EQ(all.size(), 31u);
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        // The ends are compared without a tolerance. The exponential in curve, 2^(10t - 10), gives
        // the table's 0.03125 at 0.5 but about 0.00098 at 0, so the bare formula would fail here.
        EXPECT_EQ(Evaluate(e, 0.f), 0.f);
        EXPECT_EQ(Evaluate(e, 1.f), 1.f);
        // Out of range clamps to the ends; NaN reads as the start.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f);
        EXPECT_EQ(Evaluate(e, 2.f), 1.f);
        EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.f);
    }
}

// The out curve is the in curve turned around, and the in-out curve is the in curve at double
// speed then the out curve: a swapped or mistyped formula breaks one of these.
TEST(Ease, FamiliesMirrorTheirInCurve) {
    for (const EaseFamily& f : kFamilies) {
        // Three times lie in the first half and two in the second, so both branches below run.
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            SCOPED_TRACE(::testing::Message() << f.name << " at " << t);
            // With Quad at 0.3 this is 1 - 0.7 * 0.7 = 0.51.
            EXPECT_NEAR(Evaluate(f.out, t), 1.f - Evaluate(f.in, 1.f - t), 1e-4);
            // For Back and Elastic the relation does not hold: half of InBack at 0.5 is about
            // -0.044, while the table has InOutBack at -0.099682 for 0.25. Their in-out curves are
            // pinned between the ends by kPoints alone.
            if (!f.inOutFromIn) continue;
            if (t < 0.5f) {
                EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2.f * t) / 2.f, 1e-4);
            } else {
                // The second half runs the out curve from 0.5 up to 1. Quad at 0.7 gives 0.5 +
                // 0.64 / 2 = 0.82.
                EXPECT_NEAR(Evaluate(f.inOut, t), 0.5f + Evaluate(f.out, 2.f * t - 1.f) / 2.f, 1e-4);
            }
        }
    }
}

}  // namespace
}  // namespace eng
