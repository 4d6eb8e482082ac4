#include "engine/render/sprites/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/core/scene/World.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace eng {
namespace {
// A particle of lifetime n frames dies on frame n, not one later, despite rounding.
constexpr float kEpsilon = 1e-5f;
}  // namespace

void ParticleEmitter::Awake() {
    Reserve();
    // Its draw's buffers made with it, not at its first burst.
    world().GetSystem<RenderSystem>().KeepRoomyDraws(static_cast<size_t>(std::max(0, maxParticles)));
}

void ParticleEmitter::OnDestroy() { world().GetSystem<RenderSystem>().DropRoomyDraws(); }

// In Start rather than Awake, so a playOnAwake set right after AddComponent still counts.
void ParticleEmitter::Start() {
    if (playOnAwake && !controlled_) playing_ = true;
}

void ParticleEmitter::Reseed() {
    random_.Seed(randomSeed);
    seeded_ = true;
}

void ParticleEmitter::Reserve() {
    if (maxParticles > 0 && particles_.capacity() < static_cast<size_t>(maxParticles))
        particles_.reserve(static_cast<size_t>(maxParticles));
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0 || maxParticles <= 0) return;
    Reserve();
    if (!seeded_) Reseed();
    const glm::vec3 origin = transform().position();
    const float life = std::max(0.f, startLifetime);
    for (int i = 0; i < count && particles_.size() < static_cast<size_t>(maxParticles); ++i) {
        Particle p;
        p.position = origin;
        p.velocity = {random_.Range(startVelocityMin.x, startVelocityMax.x),
                      random_.Range(startVelocityMin.y, startVelocityMax.y)};
        p.lifetime = life;
        particles_.push_back(p);
    }
}

void ParticleEmitter::Play() {
    playing_ = true;
    controlled_ = true;
}

void ParticleEmitter::Stop() {
    playing_ = false;
    controlled_ = true;
    emitCarry_ = 0.f;
}

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Simulate(float seconds) {
    if (seconds < 0.f) seconds = 0.f;
    // Swap-remove keeps the storage; draw order among particles does not matter.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age + kEpsilon >= p.lifetime) {
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * seconds;
        p.position += glm::vec3(p.velocity * seconds, 0.f);
        ++i;
    }
    if (playing_ && rateOverTime > 0.f) {
        emitCarry_ += rateOverTime * seconds;
        int whole = static_cast<int>(std::floor(emitCarry_ + kEpsilon));
        if (whole > 0) {
            emitCarry_ -= static_cast<float>(whole);
            Emit(whole);
        }
    }
}

void ParticleEmitter::LateUpdate() { Simulate(static_cast<float>(world().time().deltaTime)); }

void ParticleEmitter::EmitDraws(const RenderView& view, DrawList& out) {
    // Room for the most this emitter can have, taken from the list's roomy buffers (one kept
    // for each emitter), so the first burst in play allocates nothing.
    const size_t most = std::max(particles_.size(), static_cast<size_t>(std::max(0, maxParticles)));
    if (particles_.empty()) return;
    glm::vec2 uvMin{0.f}, uvMax{1.f};
    if (sprite) spritedraw::SpriteUv(*sprite, uvMin, uvMax);
    DrawCommand& cmd = out.AddRoomyCommand(most, sprite ? sprite->texture : nullptr, gameObject()->name());
    const float half = startSize * 0.5f;
    // An orthographic view maps the world affinely: every particle's corners sit at the same
    // offsets from its centre's pixel, worked out once.
    glm::vec2 origin{0.f}, ex{0.f}, ey{0.f};
    const bool affine = view.orthographic;
    if (affine) {
        view.ToScreen(glm::vec3(0.f), origin);
        view.ToScreen(glm::vec3(half, 0.f, 0.f), ex);
        view.ToScreen(glm::vec3(0.f, half, 0.f), ey);
        ex -= origin;
        ey -= origin;
    }
    cmd.vertices.resize(particles_.size() * 4);
    cmd.indices.resize(particles_.size() * 6);
    size_t drawn = 0;
    for (const Particle& p : particles_) {
        Color c = startColor;
        if (fadeOverLifetime && p.lifetime > 0.f) c.a *= std::clamp(1.f - p.age / p.lifetime, 0.f, 1.f);
        glm::vec2 s[4];
        if (affine) {
            glm::vec2 centre{0.f};
            view.ToScreen(p.position, centre);
            s[0] = centre - ex - ey;
            s[1] = centre + ex - ey;
            s[2] = centre + ex + ey;
            s[3] = centre - ex + ey;
        } else {
            const glm::vec3 corners[4] = {p.position + glm::vec3(-half, -half, 0.f), p.position + glm::vec3(half, -half, 0.f),
                                          p.position + glm::vec3(half, half, 0.f), p.position + glm::vec3(-half, half, 0.f)};
            bool visible = true;
            for (int k = 0; k < 4 && visible; ++k) visible = view.ToScreen(corners[k], s[k]);
            if (!visible) continue;
        }
        Vertex* v = &cmd.vertices[drawn * 4];
        v[0] = {s[0], c, {uvMin.x, uvMax.y}};
        v[1] = {s[1], c, {uvMax.x, uvMax.y}};
        v[2] = {s[2], c, {uvMax.x, uvMin.y}};
        v[3] = {s[3], c, {uvMin.x, uvMin.y}};
        int* idx = &cmd.indices[drawn * 6];
        const int base = static_cast<int>(drawn * 4);
        idx[0] = base;
        idx[1] = base + 1;
        idx[2] = base + 2;
        idx[3] = base;
        idx[4] = base + 2;
        idx[5] = base + 3;
        ++drawn;
    }
    cmd.vertices.resize(drawn * 4);
    cmd.indices.resize(drawn * 6);
}

}  // namespace eng
