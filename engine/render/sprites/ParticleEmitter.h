#pragma once
// A small particle system: square particles (a sprite, or plain colour without one) emitted at
// the object's position in world space, moving with a random start velocity under gravity and
// dying after their lifetime. Bursts with Emit, a steady stream with rateOverTime while playing.
// Its random source is seeded with randomSeed (fixed by default), so a run repeats exactly.
// Storage for maxParticles is taken once; frames after that do not allocate.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/base/Random.h"
#include "engine/render/image/Color.h"
#include "engine/render/sprites/Renderer2D.h"
#include "engine/render/sprites/Sprite.h"

namespace eng {

class ParticleEmitter : public Renderer2D {
public:
    struct Particle {
        glm::vec3 position{0.f};
        glm::vec2 velocity{0.f};
        float age = 0.f;
        float lifetime = 1.f;
    };

    std::shared_ptr<Sprite> sprite;  // null: plain squares
    int maxParticles = 256;          // later ones are dropped while the cap is reached
    float rateOverTime = 0.f;        // particles per second while playing
    float startLifetime = 1.f;       // seconds
    Color startColor = Colors::White;
    bool fadeOverLifetime = false;   // alpha falls linearly to 0 at the end of a particle's life
    glm::vec2 startVelocityMin{-1.f, -1.f};  // world units per second, each axis drawn in its range
    glm::vec2 startVelocityMax{1.f, 1.f};
    glm::vec2 gravity{0.f, 0.f};  // world units per second squared
    float startSize = 0.1f;       // side of the square, world units
    bool playOnAwake = true;  // starts the stream at Start unless Play or Stop came first
    std::uint32_t randomSeed = 1;

    // Spawns `count` particles now, playing or not.
    void Emit(int count);
    // Starts the stream (rateOverTime); particles already out live on after Stop.
    void Play();
    void Stop();
    // Removes every particle.
    void Clear();
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Restarts the random sequence from randomSeed (done by the first Emit).
    void Reseed();

    // Ages, moves and retires particles, then emits the stream's share of `seconds`.
    // LateUpdate calls it with the frame's scaled delta.
    void Simulate(float seconds);

    void EmitDraws(const RenderView& view, DrawList& out) override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Reserve();

    std::vector<Particle> particles_;
    Random random_{1};
    float emitCarry_ = 0.f;
    bool playing_ = false;
    bool controlled_ = false;  // Play or Stop was called
    bool seeded_ = false;
};

}  // namespace eng
