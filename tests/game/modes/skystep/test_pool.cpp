// The ball mode's first-in-first-out pool: start copies, hand-out order, growth when empty,
// what returning does to the name, the active state and a pending "Perfect" trigger.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "game/modes/skystep/track/Pool.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {
namespace {

// Builds pools over a counting template in a real world and checks which copies they hand out.
// Template() supplies a factory that raises built on each call, and MakePool() puts it into a Pool
// component, so comparing built with waitingCount() tells new copies from reused ones. The factory
// captures the fixture to reach that counter, so a pool may build copies only while its fixture
// lives.
class SkyStepPoolTest : public ::testing::Test {
protected:
    std::shared_ptr<ObjectTemplate> Template() {
        return std::make_shared<ObjectTemplate>([this](eng::GameObject* parent) {
            ++built;
            return eng::GameObject::Create("Platform", parent);
        });
    }
    Pool* MakePool(int startAmount) {
        return eng::GameObject::Create("pool")->AddComponent<Pool>(Template(), startAmount);
    }
    eng::World world;
    int built = 0;
};

TEST_F(SkyStepPoolTest, WakingFillsTheQueueToTheStartAmountInactiveUnderThePool) {
    struct Case { int startAmount; int expected; };
    for (Case c : {Case{3, 3}, Case{1, 1}, Case{0, 0}, Case{-2, 0}}) {
        // The cases share one fixture, so the counter starts again for each; otherwise the second
        // case would read 3 + 1 = 4 instead of 1.
        built = 0;
        Pool* pool = MakePool(c.startAmount);
        EXPECT_EQ(pool->waitingCount(), c.expected) << c.startAmount;
        EXPECT_EQ(built, c.expected) << c.startAmount;
        for (eng::Transform* child : pool->transform().children())
            EXPECT_FALSE(child->gameObject()->activeSelf());
    }
}

TEST_F(SkyStepPoolTest, HandsOutOldestFirstAndGrowsWhenEmpty) {
    Pool* pool = MakePool(2);
    eng::GameObject* a = pool->GetItem();
    eng::GameObject* b = pool->GetItem();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    eng::GameObject* c = pool->GetItem();
    ASSERT_NE(c, nullptr) << "an empty pool makes one more copy";
    EXPECT_EQ(built, 3);

    // The third copy stays out, so the queue holds just b, then a. Returning them against their
    // hand-out order means a last-in-first-out pool would give a first and fail.
    pool->ReturnItem(b, false);
    pool->ReturnItem(a, false);
    EXPECT_EQ(pool->GetItem(), b) << "first returned, first handed out";
    EXPECT_EQ(pool->GetItem(), a);
}

TEST_F(SkyStepPoolTest, ReturningRenamesSetsActiveStateAndClearsPerfect) {
    Pool* pool = MakePool(1);
    eng::GameObject* item = pool->GetItem();
    auto* animator = item->AddComponent<eng::Animator>();
    // The controller declares the parameter, so the trigger set below is really pending when the
    // item goes back.
    animator->SetController(eng::AnimatorController::FromJson(
        R"({"parameters": [{"name": "Perfect", "type": "trigger"}], "states": [{"name": "idle"}]})"));
    item->setName("Platform(used)");
    animator->SetTrigger("Perfect");

    pool->ReturnItem(item, true);
    EXPECT_EQ(item->name(), "Platform");
    EXPECT_TRUE(item->activeSelf());
    EXPECT_FALSE(animator->GetBool("Perfect"));

    item->SetActive(false);
    pool->ReturnItem(item);  // twice: still one entry
    EXPECT_FALSE(item->activeSelf()) << "the one-argument return leaves the active state";
    EXPECT_EQ(pool->waitingCount(), 1);
}

TEST_F(SkyStepPoolTest, SkipsObjectsDestroyedBehindItsBackAndNullWithoutTemplate) {
    Pool* pool = MakePool(2);
    eng::GameObject* first = pool->GetItem();
    pool->ReturnItem(first, false);
    eng::Object::Destroy(pool->GetItem());  // the second waiting copy
    eng::GameObject* next = pool->GetItem();
    EXPECT_EQ(next, first);

    // With no template there is nothing to copy, so asking gives null, and returning null passes
    // simply by not crashing.
    Pool* bare = eng::GameObject::Create("bare")->AddComponent<Pool>();
    EXPECT_EQ(bare->GetItem(), nullptr);
    bare->ReturnItem(nullptr, true);
}

}  // namespace
}  // namespace bb
