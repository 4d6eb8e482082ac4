/*
 * Runs particle emitters through whole frames of the world and checks how many particles live,
 * where they move and what they draw. Tests set an emitter's fields right after adding it, then
 * call Emit for a burst or let its rate feed it while frames advance at 60 Hz. Results are read
 * from the particle list or from the last frame's draw commands. The last two tests compare buffer
 * addresses across frames, since reusing storage is part of what the emitter promises.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/sprites/ParticleEmitter.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace eng::test {
namespace {

class ParticleFixture : public RenderFixture {
protected:
    ParticleEmitter* AddEmitter(const char* name = "sparks") {
        auto* e = GameObject::Create(name)->AddComponent<ParticleEmitter>();
        // Ten seconds is 600 frames, longer than any test here runs, so counts depend on emission
        // alone unless a test shortens the lifetime.
        e->startLifetime = 10.f;
        return e;
    }
};

TEST_F(ParticleFixture, BurstsAreCappedAtMaxParticles) {
    struct Case {
        int max, burst, secondBurst, expected;
    };
    // In {8, 5, 5, 8} the second burst is cut to the 3 places left, and the negative burst in {10,
    // 0, -3, 0} adds nothing. No frame runs, so only Emit contributes.
    const Case cases[] = {{100, 10, 0, 10}, {5, 10, 0, 5}, {8, 5, 5, 8}, {10, 0, -3, 0}, {0, 4, 0, 0}};
    for (const Case& c : cases) {
        auto* e = AddEmitter();
        e->maxParticles = c.max;
        e->Emit(c.burst);
        e->Emit(c.secondBurst);
        EXPECT_EQ(e->particleCount(), c.expected) << "max " << c.max << " burst " << c.burst;
    }
}

TEST_F(ParticleFixture, ParticlesDieOnTheFrameTheirLifetimeEnds) {
    auto* e = AddEmitter();
    e->startLifetime = 0.5f;  // 30 frames at 60 Hz
    e->Emit(3);
    // After 29 frames 0.483 s have passed and all three live; the next frame reaches 0.5 s and
    // must remove them in that same frame.
    world.RunFrames(29);
    EXPECT_EQ(e->particleCount(), 3);
    world.Tick();
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(ParticleFixture, StreamEmitsAtItsRateWhilePlaying) {
    auto* e = AddEmitter();
    // Half a particle is due each frame, so the fraction has to carry over between frames;
    // dropping it would leave the count at 0.
    e->rateOverTime = 30.f;
    world.RunFrames(60);
    EXPECT_EQ(e->particleCount(), 30);
    EXPECT_TRUE(e->isPlaying());

    e->Stop();
    world.RunFrames(60);
    EXPECT_EQ(e->particleCount(), 30) << "stopped: no more, and the ones out live on";
    EXPECT_FALSE(e->isPlaying());

    e->Play();
    // Half a second adds 15 to the 30 still out. The second spent stopped is not made up for, or
    // the count would reach 75.
    world.RunFrames(30);
    EXPECT_EQ(e->particleCount(), 45);
    e->Clear();
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(ParticleFixture, PlayOnAwakeOffWaitsForPlay) {
    auto* e = AddEmitter();
    e->rateOverTime = 60.f;
    // Set after AddComponent has returned but before the first frame, and it still has to take
    // effect.
    e->playOnAwake = false;
    world.RunFrames(10);
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(e->particleCount(), 0);
    e->Emit(2);
    EXPECT_EQ(e->particleCount(), 2) << "bursts work while stopped";
}

TEST_F(ParticleFixture, ParticlesMoveWithTheirVelocityUnderGravity) {
    GameObject* go = GameObject::Create("fountain");
    go->transform().setPosition({2, 3, 1});
    auto* e = go->AddComponent<ParticleEmitter>();
    // Equal minimum and maximum take the randomness out, so the path can be worked out by hand.
    e->startVelocityMin = e->startVelocityMax = {1, 2};
    e->gravity = {0, -10};
    e->Emit(1);
    world.RunFrames(30);  // half a second
    ASSERT_EQ(e->particleCount(), 1);
    const auto& p = e->particles()[0];
    EXPECT_NEAR(p.position.x, 2.5f, 1e-4f);
    // The formula gives 2.75. Stepping velocity and position at 1/60 s can differ from it by about
    // 10 * 0.5 / 60 / 2 = 0.042, hence the wide tolerance; the velocity itself adds up without
    // that error.
    EXPECT_NEAR(p.position.y, 3.f + 1.f - 0.5f * 10.f * 0.25f, 0.05f);  // v t + g t^2 / 2, stepped
    EXPECT_EQ(p.position.z, 1.f);
    EXPECT_NEAR(p.velocity.y, 2.f - 5.f, 1e-4f);
}

// Keeps storage order, so comparing two results also compares the order of the particles.
std::vector<glm::vec3> Positions(const ParticleEmitter& e) {
    std::vector<glm::vec3> out;
    for (const auto& p : e.particles()) out.push_back(p.position);
    return out;
}

TEST_F(ParticleFixture, SameSeedRepeatsExactly) {
    // The seed must be in place before Emit, which draws the first random values.
    auto setUp = [&](const char* name, std::uint32_t seed) {
        auto* e = AddEmitter(name);
        e->randomSeed = seed;
        e->rateOverTime = 50.f;
        e->gravity = {0, -3};
        e->Emit(20);
        return e;
    };
    auto* a = setUp("a", 7);
    auto* b = setUp("b", 7);
    auto* c = setUp("c", 8);
    // The emitters advance side by side, so a and b can match only if neither's random draws
    // disturb the other's.
    world.RunFrames(40);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    EXPECT_EQ(Positions(*a), Positions(*b));
    EXPECT_NE(Positions(*a), Positions(*c));
    for (const auto& p : a->particles()) {
        // Gravity here acts only on y, so x still holds the value drawn at emission.
        EXPECT_GE(p.velocity.x, -1.f);
        EXPECT_LE(p.velocity.x, 1.f);
    }

    // Reseeding restarts the sequence: the same burst again.
    a->Clear();
    // Clear only empties the list; Reseed is what takes the random sequence back to its start.
    a->Reseed();
    a->Emit(5);
    b->Clear();
    b->Reseed();
    b->Emit(5);
    std::vector<glm::vec2> va, vb;
    for (const auto& p : a->particles()) va.push_back(p.velocity);
    for (const auto& p : b->particles()) vb.push_back(p.velocity);
    EXPECT_EQ(va, vb);
}

TEST_F(ParticleFixture, DrawsOneCommandOfSquaresFadingOverLife) {
    auto* e = AddEmitter();
    e->startLifetime = 1.f;
    e->startSize = 0.2f;  // 20 pixels on the fixture's screen
    e->startVelocityMin = e->startVelocityMax = {0, 0};
    e->startColor = {1, 0.5f, 0, 0.8f};
    e->fadeOverLifetime = true;
    e->Emit(4);
    world.RunFrames(30);
    ASSERT_EQ(drawn().size(), 1u);
    const DrawCommand& cmd = drawn()[0];
    EXPECT_EQ(cmd.texture, nullptr);
    // Four particles share one command, with 4 vertices and 6 indices each.
    ASSERT_EQ(cmd.vertices.size(), 16u);
    EXPECT_EQ(cmd.indices.size(), 24u);
    // The square is centred on x = 500 and reaches 10 pixels to either side; vertices 0 and 2 lie
    // on opposite sides.
    EXPECT_NEAR(cmd.vertices[0].position.x, 490, 1e-3f);
    EXPECT_NEAR(cmd.vertices[2].position.x, 510, 1e-3f);
    EXPECT_NEAR(cmd.vertices[0].color.a, 0.4f, 1e-3f) << "half its life: half its alpha";
    EXPECT_EQ(cmd.vertices[0].color.r, 1.f);
}

TEST_F(ParticleFixture, StorageIsReusedOnceWarm) {
    auto* e = AddEmitter();
    e->maxParticles = 64;
    e->startLifetime = 0.5f;
    // 240 a second living half a second would settle at 120, well above the cap of 64.
    e->rateOverTime = 240.f;  // over the cap: particles come and go every frame
    world.RunFrames(120);
    // Two seconds is four lifetimes, enough for the storage to reach its full size; from here a
    // changed address means a reallocation.
    const auto* particlesBefore = e->particles().data();
    const auto* verticesBefore = render().lastFrame().commands().at(0).vertices.data();
    for (int i = 0; i < 120; ++i) {
        world.Tick();
        ASSERT_EQ(e->particles().data(), particlesBefore);
        ASSERT_EQ(render().lastFrame().commands().at(0).vertices.data(), verticesBefore);
        ASSERT_LE(e->particleCount(), 64);
    }
}

// Emitters made before anything bursts (as a pool makes hit effects) draw their bursts into
// buffers made with them, wherever in the frame the bursts land as sprites come and go ahead
// of them; no single quad ever takes one of those buffers.
TEST_F(ParticleFixture, BurstsDrawIntoBuffersKeptForTheirEmitters) {
    constexpr size_t kMost = 32;
    ParticleEmitter* emitters[] = {AddEmitter("a"), AddEmitter("b")};
    for (ParticleEmitter* e : emitters) {
        e->maxParticles = static_cast<int>(kMost);
        // Drawing after the sprites means that each sprite switched on moves the emitters'
        // commands further down the list.
        e->sortingOrder = 10;
    }
    std::vector<GameObject*> sprites;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("sprite");
        go->AddComponent<SpriteRenderer>()->sprite = SolidSprite(4, 4);
        go->SetActive(false);
        sprites.push_back(go);
    }
    world.Tick();
    std::set<const Vertex*> buffers;
    for (int round = 0; round < 8; ++round) {
        // Shows 0, 1, 2, 3 sprites and then repeats: in round 5, 5 % 4 = 1, so only the first is
        // active.
        for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->SetActive(static_cast<int>(i) < round % 4);
        emitters[round % 2]->Emit(2);
        world.Tick();
        for (const DrawCommand& cmd : render().lastFrame().commands()) {
            if (cmd.label == "a" || cmd.label == "b") {
                // Capacity tells the buffers apart: a burst of 2 fills just 8 vertices, yet its
                // buffer has room for 32 * 4 = 128.
                EXPECT_GE(cmd.vertices.capacity(), kMost * 4);
                buffers.insert(cmd.vertices.data());
            } else {
                EXPECT_LT(cmd.vertices.capacity(), kMost * 4) << "a quad took an emitter's buffer";
            }
        }
    }
    EXPECT_EQ(buffers.size(), 2u) << "each emitter's own buffer, nothing made in play";
}

}  // namespace
}  // namespace eng::test
