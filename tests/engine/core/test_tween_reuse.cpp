#include <gtest/gtest.h>

#include <vector>

#include "engine/core/tween/Tween.h"
#include "engine/core/scene/World.h"

namespace eng {
namespace {

constexpr float kTol = 1e-3f;

// A dead tween's storage serves later tweens while its handle may still be held: whatever the
// stale handle does stays with its own dead tween, and its callbacks never run for the tweens
// that came after it.
struct StaleCase {
    const char* name;
    bool sequence;    // the dead one is a sequence holding a tween
    bool completed;   // ended by completing, else by a kill
    bool handleKept;  // the stale handle is worked on every frame of the new tweens
};

TEST(TweenReuse, StaleHandleNeverReachesTheTweensAfterIt) {
    const StaleCase cases[] = {
        {"killed tween, handle kept", false, false, true},
        {"completed tween, handle kept", false, true, true},
        {"killed tween, handle dropped", false, false, false},
        {"completed tween, handle dropped", false, true, false},
        {"killed sequence, handle kept", true, false, true},
        {"completed sequence, handle kept", true, true, true},
        {"killed sequence, handle dropped", true, false, false},
    };
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        float oldValue = 0, newValue = 0;
        int oldCalls = 0, newKills = 0, newCompletes = 0, othersKilled = 0;
        Tween old = Tweens::To([&] { return oldValue; }, [&](float v) { oldValue = v; }, 10.f, 0.5f)
                        .SetEase(Ease::Linear)
                        .OnUpdate([&] { ++oldCalls; })
                        .OnComplete([&] { ++oldCalls; })
                        .OnKill([&] { ++oldCalls; });
        if (c.sequence) {
            Sequence s = Tweens::Sequence();
            s.Append(old).AppendCallback([&] { ++oldCalls; }).OnKill([&] { ++oldCalls; });
            old = s;
        }
        world.RunFrames(3);
        if (c.completed)
            old.Complete();
        else
            old.Kill();
        world.RunFrames(2);  // the manager lets go of it
        ASSERT_FALSE(old.IsActive());
        const int oldCallsAtEnd = oldCalls;
        const float oldValueAtEnd = oldValue;
        if (!c.handleKept) old = Tween();

        // Several of each kind, so one takes the dead one's storage whenever it is free.
        std::vector<Tween> others;
        for (int i = 0; i < 4; ++i) {
            others.push_back(Tweens::To([] { return 0.f; }, [](float) {}, 1.f, 2.f).OnKill([&] { ++othersKilled; }));
            Sequence s = Tweens::Sequence();
            s.Append(Tweens::To([] { return 0.f; }, [](float) {}, 1.f, 2.f)).OnKill([&] { ++othersKilled; });
            others.push_back(s);
        }
        Tween next = Tweens::To([&] { return newValue; }, [&](float v) { newValue = v; }, 10.f, 1.f)
                         .SetEase(Ease::Linear)
                         .OnComplete([&] { ++newCompletes; })
                         .OnKill([&] { ++newKills; });
        for (int frame = 0; frame < 30; ++frame) {
            if (c.handleKept) {
                old.Kill(true);
                old.Pause();
                old.Restart();
                old.Complete();
                old.Goto(0.f);
                old.OnKill([&] { ++oldCalls; });
            }
            world.RunFrames(1);
        }
        EXPECT_TRUE(next.IsPlaying());
        EXPECT_NEAR(newValue, 5.f, kTol);
        EXPECT_EQ(newKills, 0);
        for (const Tween& o : others) EXPECT_TRUE(o.IsPlaying());
        world.RunFrames(30);
        EXPECT_NEAR(newValue, 10.f, kTol);
        EXPECT_EQ(newCompletes, 1);
        EXPECT_EQ(newKills, 1);
        EXPECT_EQ(othersKilled, 0);
        EXPECT_EQ(oldCalls, oldCallsAtEnd);
        EXPECT_EQ(oldValue, oldValueAtEnd);
        EXPECT_FALSE(old.IsActive());
    }
}

}  // namespace
}  // namespace eng
