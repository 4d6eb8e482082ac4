/*
 * Checks the allocator behind Bullet at two levels. The first test calls it directly with sizes
 * and alignments on both sides of its pooling limits and looks for alignment, overlap and reuse.
 * The second drives it through colliders that leave the scene and return, and compares the
 * reserved byte count before and after.
 */
#include <cstdint>
#include <cstring>

#include "PhysicsFixture.h"
#include "engine/physics/BulletMemory.h"

using namespace eng;
using namespace physics_test;

namespace {

TEST(BulletMemory, BlocksAreAlignedWholeAndHandedOutAgain) {
    struct Case {
        std::size_t size;
        int alignment;
        bool pooled;
    };
    // Blocks count as pooled here up to 1008 bytes at alignment 16; one byte more, or a wider
    // alignment such as 64, does not.
    const Case cases[] = {{1, 16, true},    {48, 16, true},    {100, 16, true},  {1008, 16, true},
                          {1009, 16, false}, {5000, 16, false}, {100, 64, false}, {200, 128, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes at " << c.alignment);
        void* a = BulletMemory::Allocate(c.size, c.alignment);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % static_cast<std::uintptr_t>(c.alignment), 0u);
        std::memset(a, 0xab, c.size);
        void* b = BulletMemory::Allocate(c.size, c.alignment);
        std::memset(b, 0xcd, c.size);
        EXPECT_NE(a, b);
        EXPECT_EQ(static_cast<unsigned char*>(a)[c.size - 1], 0xab);  // the two do not overlap
        BulletMemory::Free(a);
        void* again = BulletMemory::Allocate(c.size, c.alignment);
        // Getting the same address back is required of pooled sizes alone; for the others any
        // address is accepted.
        if (c.pooled) {
            EXPECT_EQ(again, a);
        }
        BulletMemory::Free(again);
        BulletMemory::Free(b);
    }
}

using BulletPoolsTest = PhysicsFixture;

// A platform going back to its pool and out again, over and over, takes no more memory.
TEST_F(BulletPoolsTest, CollidersLeavingAndComingBackReuseTheirBlocks) {
    Box("ground", {0.f, -1.f, 0.f}, {50.f, 1.f, 50.f});
    Rigidbody* ball = Body(Sphere("ball", {0.f, 0.5f, 0.f}), true);
    BoxCollider* platforms[3] = {Box("a", {0.f, 0.f, 2.f}), Box("b", {0.f, 0.f, 4.f}), Box("c", {0.f, 0.f, 6.f})};
    auto cycle = [&](int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* go = platforms[i % 3]->gameObject();
            go->SetActive(false);
            go->transform().setPosition({0.f, 0.f, static_cast<float>(2 * (i + 4))});
            go->SetActive(true);
            ball->transform().setPosition({0.f, 0.5f, static_cast<float>(2 * (i + 4))});
            Step();
        }
    };
    // The first 20 rounds let the pools grow to their working size, so the 500 after them must add
    // nothing.
    cycle(20);
    const std::size_t warm = BulletMemory::reservedBytes();
    cycle(500);
    EXPECT_EQ(BulletMemory::reservedBytes(), warm);
    // Ground, ball and three platforms make five.
    EXPECT_EQ(physics().bulletObjectCount(), 5);
}

}  // namespace
