/*
 * Plays a coloured particle burst for a lane and then counts down to its own return to a pool. The
 * template functions build the objects in code, all drawing one shared spark sprite that is
 * generated on first use. Play tints the emitter, emits and fires the lane's trigger;
 * ReleaseToPoolAfter arms a countdown that Update runs down and disarms before handing the object
 * back.
 */
#include "game/battle/props/TouchEffect.h"

#include <cmath>
#include <cstdint>

#include "engine/render/sprites/ParticleEmitter.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/render/image/Texture.h"
#include "game/music/events/DoTrigger.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {

namespace {

constexpr int kSortingOrder = 120;  // over the notes
constexpr int kSparkPixels = 32;

// A soft round dot, white so the lane colour tints it; made once for the whole run.
const std::shared_ptr<eng::Sprite>& Spark() {
    static const std::shared_ptr<eng::Sprite> kSpark = [] {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSparkPixels * kSparkPixels) * 4);
        const float r = kSparkPixels / 2.f;
        for (int y = 0; y < kSparkPixels; ++y)
            for (int x = 0; x < kSparkPixels; ++x) {
                // Distance from the dot's middle to the pixel's centre, 1 at the rim. Pixel (16,
                // 16) has d of about 0.04 and alpha 255; corner (0, 0) has d of about 1.37 and
                // alpha 0.
                const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
                const float a = d >= 1.f ? 0.f : (1.f - d * d);
                std::uint8_t* p = &rgba[static_cast<std::size_t>(y * kSparkPixels + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(a * 255.f + 0.5f);
            }
        return eng::Sprite::Whole(eng::Texture::FromPixels(kSparkPixels, kSparkPixels, std::move(rgba), "spark"));
    }();
    return kSpark;
}

eng::Color Rgb(std::uint32_t rgb) {
    // One byte per channel, red highest: 0xc24b99 splits into 194, 75 and 153, giving about 0.76,
    // 0.29 and 0.6, fully opaque.
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
            static_cast<float>(rgb & 0xff) / 255.f, 1.f};
}

}  // namespace

void TouchEffect::SetColorId(int lane) {
    if (!particle || lane < 0 || static_cast<std::size_t>(lane) >= colorLane.size()) return;
    particle->startColor = colorLane[static_cast<std::size_t>(lane)];
}

void TouchEffect::Play(int lane) {
    lastLane = lane;
    ++playCount;
    if (eng::ParticleEmitter* p = particle.get()) {
        // The colour is set before Emit because it is a start colour, which this burst's particles
        // should be born with.
        SetColorId(lane);
        p->Play();
        p->Emit(burstCount);
    }
    // Checked apart from the emitter, so a lane's trigger fires even when the effect has no
    // particles.
    if (lane >= 0 && static_cast<std::size_t>(lane) < listTrigger.size())
        if (DoTrigger* trigger = listTrigger[static_cast<std::size_t>(lane)].get()) trigger->Trigger();
}

void TouchEffect::SetEffectDirection(bool isNoteDownToUp) {
    if (!particle) return;
    particle->transform().setLocalScale({1.f, isNoteDownToUp ? -1.f : 1.f, 1.f});
}

void TouchEffect::ReleaseToPoolAfter(SceneObjectPool* home, eng::Component* owner, float seconds) {
    home_ = home;
    homeOwner_ = owner;
    // A negative delay becomes 0, since below 0 means not counting; a delay of 0 returns the
    // object on the next Update.
    releaseIn_ = seconds > 0.f ? seconds : 0.f;
}

void TouchEffect::Update() {
    if (releaseIn_ < 0.f) return;
    releaseIn_ -= eng::Time::deltaTime();
    if (releaseIn_ > 0.f) return;
    // Disarmed before the return, so an object that is played again from the pool does not carry
    // on an old countdown.
    releaseIn_ = -1.f;
    SceneObjectPool* home = home_;
    home_ = nullptr;
    // home is a plain pointer and cannot tell whether its pool still exists; homeOwner_ is the
    // reference that is tested for that.
    if (home && homeOwner_) home->Return(gameObject(), false);
}

std::vector<eng::Color> TouchEffect::DefaultLaneColours() {
    return {Rgb(0xc24b99), Rgb(0x00ffff), Rgb(0x12fa05), Rgb(0xf9393f)};
}

std::shared_ptr<ObjectTemplate> TouchEffect::MakeTemplate(std::vector<eng::Color> lanes, std::string poolId) {
    // The lambda owns the colours and the id, and copies them into every object it makes, so one
    // template can serve many objects.
    return std::make_shared<ObjectTemplate>(
        [lanes = std::move(lanes), poolId = std::move(poolId)](eng::GameObject* parent) {
            eng::GameObject* object = eng::GameObject::Create("TouchEffect", parent);
            auto* effect = object->AddComponent<TouchEffect>();
            effect->id = poolId;
            effect->colorLane = lanes;
            eng::GameObject* sparks = eng::GameObject::Create("Particles", object);
            auto* emitter = sparks->AddComponent<eng::ParticleEmitter>();
            emitter->playOnAwake = false;
            emitter->sprite = Spark();
            emitter->maxParticles = 64;
            emitter->startLifetime = 0.45f;
            emitter->startSize = 0.36f;
            emitter->fadeOverLifetime = true;
            emitter->startVelocityMin = {-3.5f, -3.5f};
            emitter->startVelocityMax = {3.5f, 3.5f};
            emitter->sortingOrder = kSortingOrder;
            effect->particle = emitter;
            return object;
        });
}

const std::shared_ptr<ObjectTemplate>& TouchEffect::DefaultTemplate() {
    static const std::shared_ptr<ObjectTemplate> kTemplate = MakeTemplate();
    return kTemplate;
}

}  // namespace bb
