/*
 * Draws the star picture, packs it into a template, and runs the star through its life. Init puts
 * it on a random lane at full size, Update moves it down while music ticks make it hop between
 * lanes, and it ends below the bottom limit unless a tap takes it. A take clears isStarted_, flies
 * the star beside the health bar and leaves it pulsing until the activation time is up. Start sets
 * the fall speed and the tick subscription, and Init leaves both alone, so a reused star keeps
 * them.
 */
#include "game/battle/lucky/LuckyStarItem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <system_error>
#include <vector>

#include "engine/core/base/Random.h"
#include "engine/core/tween/Tween.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/music/sound/AudioManager2.h"
#include "game/music/playback/MusicController.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {

namespace {

constexpr int kStarPixels = 128;
constexpr int kStarSortingOrder = 130;  // over the notes and their hit effects

// The ten corners of a five-point star around (c, c), top point up, in texture pixels (y down).
std::array<glm::vec2, 10> StarCorners(float c, float outer, float inner) {
    // Corners are 36 degrees apart from straight up, outer and inner radius by turns. With c = 64
    // and outer = 61, corner 0 lands at (64, 3), near the top edge.
    std::array<glm::vec2, 10> corners{};
    constexpr float kPi = 3.14159265358979f;
    for (int k = 0; k < 10; ++k) {
        const float angle = -kPi / 2.f + static_cast<float>(k) * kPi / 5.f;
        const float radius = k % 2 == 0 ? outer : inner;
        corners[static_cast<std::size_t>(k)] = {c + radius * std::cos(angle), c + radius * std::sin(angle)};
    }
    return corners;
}

// Even-odd test: a ray from p towards larger x flips the answer at each edge it crosses.
// Horizontal edges fail the first comparison, so the division never meets a zero height.
bool Inside(const std::array<glm::vec2, 10>& poly, glm::vec2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

float EdgeDistance(const std::array<glm::vec2, 10>& poly, glm::vec2 p) {
    float best = 1e9f;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[j], ab = poly[i] - poly[j];
        // The clamp keeps the nearest point on the segment itself, so beyond an end the distance
        // is measured to the corner.
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
        best = std::min(best, glm::length(p - (a + t * ab)));
    }
    return best;
}

std::shared_ptr<eng::Sprite> DrawStar() {
    constexpr float kCentre = kStarPixels / 2.f;
    constexpr float kOutline = 7.f;
    constexpr int kSamples = 3;  // per axis, to smooth the edges
    const std::array<glm::vec2, 10> star = StarCorners(kCentre, 61.f, 25.f);
    const glm::vec3 outline{0.55f, 0.27f, 0.02f};
    const glm::vec3 rim{1.f, 0.78f, 0.05f};
    const glm::vec3 heart{1.f, 0.95f, 0.6f};

    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kStarPixels * kStarPixels * 4), 0);
    for (int y = 0; y < kStarPixels; ++y) {
        for (int x = 0; x < kStarPixels; ++x) {
            glm::vec3 sum{0.f};
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 p{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                      static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples};
                    if (!Inside(star, p)) continue;
                    ++covered;
                    if (EdgeDistance(star, p) < kOutline) {
                        sum += outline;
                    } else {
                        // Lighter towards the middle.
                        const float t = std::clamp(glm::length(p - glm::vec2(kCentre)) / 40.f, 0.f, 1.f);
                        sum += glm::mix(heart, rim, t);
                    }
                }
            }
            if (covered == 0) continue;
            // Averaged over the covered samples alone, so an edge pixel keeps its full colour and
            // only its alpha falls: 4 of 9 samples give 4 * 255 / 9 = 113.
            const glm::vec3 colour = sum / static_cast<float>(covered);
            const std::size_t i = static_cast<std::size_t>((y * kStarPixels + x) * 4);
            rgba[i + 0] = static_cast<std::uint8_t>(std::lround(colour.r * 255.f));
            rgba[i + 1] = static_cast<std::uint8_t>(std::lround(colour.g * 255.f));
            rgba[i + 2] = static_cast<std::uint8_t>(std::lround(colour.b * 255.f));
            rgba[i + 3] = static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples));
        }
    }
    auto texture = eng::Texture::FromPixels(kStarPixels, kStarPixels, std::move(rgba), "lucky-star");
    return eng::Sprite::Whole(texture);
}

}  // namespace

std::shared_ptr<eng::Sprite> LuckyStarItem::StarSprite() {
    // Drawn once per process: every battle's stars share it.
    static const std::shared_ptr<eng::Sprite> star = DrawStar();
    return star;
}

std::shared_ptr<ObjectTemplate> LuckyStarItem::MakeTemplate(int numBpmChangeLane) {
    // Drawn on a worker while the battle builds; a star made before it is done waits for it.
    std::shared_future<std::shared_ptr<eng::Sprite>> sprite;
    try {
        sprite = std::async(std::launch::async, &LuckyStarItem::StarSprite).share();
    } catch (const std::system_error&) {
        sprite = std::async(std::launch::deferred, &LuckyStarItem::StarSprite).share();  // no thread: the first star draws it
    }
    // Each star made reads the same shared future, whose get can be called repeatedly and waits
    // only until the drawing is done.
    return std::make_shared<ObjectTemplate>([sprite, numBpmChangeLane](eng::GameObject* parent) {
        eng::GameObject* object = eng::GameObject::Create("LuckyStar", parent);
        auto* renderer = object->AddComponent<eng::SpriteRenderer>();
        renderer->sprite = sprite.get();
        renderer->sortingOrder = kStarSortingOrder;
        object->AddComponent<LuckyStarItem>()->numBpmChangeLane = numBpmChangeLane;
        return object;
    });
}

// Lanes run from 0 to 3. From lane 3 the hops go 2, 1, 0, 1, 0, so a star ends up swinging between
// the two left lanes.
int LuckyStarItem::NextLane(int lane) {
    if (lane <= 0) return 1;
    if (lane >= 3) return 2;
    // The middle lanes step to the left.
    return lane - 1;
}

void LuckyStarItem::Start() {
    float noteSpeed = battleView ? battleView->NoteSpeed() : 0.f;
    if (noteSpeed <= 0.f) noteSpeed = AppConstants::BASE_NOTE_SPEED;
    velocity_ = {velocity_.x, -noteSpeed * speedRate, 0.f};
    if (MusicController* music = battleView ? battleView->Music() : nullptr)
        beatSub_ = music->onBPMTick.SubscribeScoped([this](int) { OnBeat(); });
}

void LuckyStarItem::Init(const LuckyItemInfo& itemInfo) {
    LuckyItem::Init(itemInfo);
    // A pulse loops without end and would go on writing the scale, so old tweens are stopped
    // before the scale is reset.
    eng::Tweens::Kill(gameObject());
    beatCounter_ = 0;
    lane_ = eng::Random::Default().Range(0, 4);
    // A reused star starts afresh: full size, and no sideways motion left from its last hops.
    transform().setLocalScale(glm::vec3(1.f));
    velocity_.x = 0.f;
    targetX_ = LaneX(lane_);
    transform().setPosition({targetX_, defaultPosY, 0.f});
}

void LuckyStarItem::Update() {
    // Must run before the started check: a taken star is no longer started, yet its activation
    // still has to run out here.
    LuckyItem::Update();
    if (!isStarted_) return;
    eng::Transform& t = transform();
    glm::vec3 p = t.position() + velocity_ * eng::Time::deltaTime();
    // The sideways move stops on the new lane.
    if ((velocity_.x > 0.f && p.x >= targetX_) || (velocity_.x < 0.f && p.x < targetX_)) {
        p.x = targetX_;
        velocity_.x = 0.f;
    }
    t.setPosition(p);
    if (p.y < kEndY) End();
}

void LuckyStarItem::OnBeat() {
    if (!isStarted_ || numBpmChangeLane <= 0) return;
    // With numBpmChangeLane = 2 the first tick only counts and the second hops.
    if (++beatCounter_ < numBpmChangeLane) return;
    beatCounter_ = 0;
    ChangeLane();
}

void LuckyStarItem::ChangeLane() {
    const int next = NextLane(lane_);
    // The direction follows the lane numbers, so the anchors must run left to right as the numbers
    // rise; otherwise Update would find the target already passed and snap the star there.
    velocity_.x = next > lane_ ? speedChangeLane : -speedChangeLane;
    lane_ = next;
    targetX_ = LaneX(next);
}

float LuckyStarItem::LaneX(int lane) const {
    if (eng::GameObject* anchor = battleView ? battleView->LaneAnchor(lane) : nullptr)
        return anchor->transform().position().x;
    // With no anchor the star holds its present x.
    return transform().position().x;
}

bool LuckyStarItem::FlyTarget(glm::vec3& target) const {
    HealthBar* bar = battleView ? battleView->Health() : nullptr;
    eng::Camera* camera = battleView && battleView->MainCamera() ? battleView->MainCamera() : eng::Camera::main();
    if (!bar || !camera) return false;
    glm::vec2 screen{0.f};
    float width = 0.f;
    if (const auto* rect = bar->GetComponent<eng::RectTransform>()) {
        screen = rect->LocalToScreen({0.f, 0.f});
        width = rect->GetScreenBounds().width;
    } else {
        const glm::vec3 s = camera->WorldToScreenPoint(bar->transform().position());
        screen = {s.x, s.y};
    }
    // Half the width and the gap are added in screen pixels before converting to world space; a
    // bar without a RectTransform leaves the width at 0 and gets the gap alone.
    target = camera->ScreenToWorldPoint({screen.x + width / 2.f + kBarGapPixels, screen.y, kFlyDepth});
    return true;
}

void LuckyStarItem::OnActivate() {
    LuckyItem::OnActivate();
    // Ends the fall and the touch test, while the running activation keeps the star out of
    // GetItemAvaiable.
    isStarted_ = false;
    eng::Transform& t = transform();
    eng::Tweens::Kill(gameObject());
    eng::Sequence fly = eng::Tweens::Sequence();
    fly.SetTarget(gameObject());
    glm::vec3 target{0.f};
    if (FlyTarget(target)) fly.Append(eng::DOMove(t, target, kFlyTime));
    // Scaling runs alongside the flight; with no target the star is scaled where it stands.
    fly.Join(eng::DOScale(t, kFlyScale, kFlyTime));
    fly.AppendCallback([this] { StartPulse(); });
    if (activateSoundEff) AudioManager2::Instance()->PlaySFX(activateSoundEff, "");
}

void LuckyStarItem::StartPulse() {
    eng::Transform& t = transform();
    eng::Sequence pulse = eng::Tweens::Sequence();
    pulse.Append(eng::DOScale(t, kPulseScale, kPulseTime));
    // Returns to the scale the flight ended on, so each loop begins without a jump.
    pulse.Append(eng::DOScale(t, kFlyScale, kPulseTime));
    pulse.SetLoops(-1).SetTarget(gameObject());
}

void LuckyStarItem::OnFinishActivating() {
    // The endless pulse has to be killed explicitly; afterwards the star, neither started nor
    // active, can be reused.
    eng::Tweens::Kill(gameObject());
    gameObject()->SetActive(false);
}

}  // namespace bb
