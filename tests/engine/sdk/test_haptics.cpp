// The local haptics stand-in over a long session: it keeps the latest impulses in order and the
// count of all of them, and its list stops growing.
#include <gtest/gtest.h>

#include "engine/sdk/platform/Haptics.h"

namespace {

TEST(LocalHapticsTest, KeepsTheLatestImpulsesInOrderAndCountsThemAll) {
    eng::LocalHaptics haptics;
    const int given = static_cast<int>(eng::LocalHaptics::kKept) + 10;
    const auto kindOf = [](int i) { return i % 3 == 0 ? eng::HapticImpact::Heavy : eng::HapticImpact::Light; };
    const void* storage = haptics.impulses().data();
    for (int i = 0; i < given; ++i) haptics.Impact(kindOf(i));

    EXPECT_EQ(haptics.impulseCount(), given);
    ASSERT_EQ(haptics.impulses().size(), eng::LocalHaptics::kKept);
    for (std::size_t i = 0; i < haptics.impulses().size(); ++i)
        EXPECT_EQ(haptics.impulses()[i].impact, kindOf(static_cast<int>(i) + 10)) << "impulse " << i;
    EXPECT_EQ(haptics.impulses().data(), storage) << "the list kept its first storage";

    haptics.SetEnabled(false);
    haptics.Impact(eng::HapticImpact::Heavy);
    EXPECT_EQ(haptics.impulseCount(), given) << "an impulse while off is dropped";
    haptics.Clear();
    EXPECT_EQ(haptics.impulseCount(), 0);
    EXPECT_TRUE(haptics.impulses().empty());
}

}  // namespace
