/*
 * Assembles the mode's 3D track inside a battle scene and describes the mode to BattleScene. The
 * description supplies the controller, the music controller and a hook that calls BuildTrack,
 * which creates the stage window, ball, road, track camera, pools, theme and manager and wires
 * them to each other. Two cameras share the screen by layer: the stage camera skips the track
 * layers and the track camera draws only those. The ball's root stays inactive until all
 * references are set, so its activation has to remain the last step.
 */
#include "game/modes/skystep/SkyStepScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/render/sprites/SpriteMask.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/image/Texture.h"
#include "engine/render3d/Material.h"
#include "engine/render3d/Mesh.h"
#include "engine/render3d/MeshRenderer.h"
#include "game/battle/flow/BattleScene.h"
#include "game/modes/skystep/ball/CameraFollow.h"
#include "game/modes/skystep/ball/Player.h"
#include "game/modes/skystep/flow/SkyStepGameController.h"
#include "game/modes/skystep/flow/SkyStepGameManager.h"
#include "game/modes/skystep/flow/SkyStepMusicController.h"
#include "game/modes/skystep/flow/StageWindow.h"
#include "game/modes/skystep/theme/GameTheme.h"
#include "game/modes/skystep/theme/MovingLoop.h"
#include "game/modes/skystep/theme/RoundRingEffect.h"
#include "game/modes/skystep/track/LevelGenerator.h"
#include "game/modes/skystep/track/Platform.h"
#include "game/modes/skystep/track/Pool.h"
#include "game/music/playback/ISongClockSource.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {

namespace {

using Scene = SkyStepScene;

// Mesh, collider, icon height and the depth of the strip beneath all derive from this size, so a
// platform changes as a whole.
constexpr glm::vec3 kPlatformSize{1.8f, 0.4f, 1.8f};
// Also the start height of the ball's root: the ball's lowest point then lies at y = 0.
constexpr float kBallRadius = 0.5f;
// The track camera behind and above the ball, looking down the track: wide enough for the five
// lanes on an upright phone, the ball low on the screen and the road reaching up to the
// stage's window.
constexpr float kCameraDistance = 14.f;  // a hop at its highest stays under the window
constexpr float kMinFieldOfView = 60.f;     // degrees, vertical
constexpr float kMinHalfWidthAngle = 28.f;  // degrees, horizontal half
constexpr float kWindowEdgeDown = 8.f;      // degrees below the horizon at the window's edge
constexpr float kBallScreenY = -0.5f;      // -1 bottom .. 1 top

struct TrackView {
    float fieldOfView;
    float pitch;      // degrees down
    glm::vec3 offset;  // from the ball
};

// Works out the lens, tilt and place of the track camera from the screen's width divided by its
// height, so that the lanes fit in width, the window's lower edge sees the far road and the ball
// sits low on the screen.
TrackView TrackViewFor(float aspect) {
    const float halfWidth = glm::radians(kMinHalfWidthAngle);
    // The vertical angle is widened until the horizontal half angle is at least 28 degrees. At
    // aspect 1 that needs 56, so the minimum of 60 holds; at aspect 0.5 it is 2 * atan(0.532 /
    // 0.5), about 93.5. The floor of 0.1 keeps a zero aspect from dividing by zero.
    const float fov = std::max(kMinFieldOfView, glm::degrees(2.f * std::atan(std::tan(halfWidth) / std::max(aspect, 0.1f))));
    const float tanHalf = std::tan(glm::radians(fov / 2.f));
    // In screen units from -1 at the bottom to 1 at the top: a window taking a quarter of the
    // height would have its edge at 0.5.
    const float edge = 1.f - 2.f * StageWindow::kShare;  // the window's lower edge on the screen
    // The ray through the window's edge leaves the view axis by atan(edge * tanHalf) upwards.
    // Tilting the camera down by that much plus 8 degrees leaves this ray 8 degrees below the
    // horizon, so it meets the road at a finite distance.
    const float pitch = kWindowEdgeDown + glm::degrees(std::atan(edge * tanHalf));
    // The angle below the horizon at which the ball is seen: the pitch plus the ball's own angle
    // under the view axis, about 16 degrees at a field of view of 60. Stepping back
    // kCameraDistance along that ray gives the offset, up in y and behind in z, which puts the
    // ball a quarter of the screen's height above the bottom.
    const float toBall = glm::radians(pitch) + std::atan(-kBallScreenY * tanHalf);
    return {fov, pitch, {0.f, kCameraDistance * std::sin(toBall), -kCameraDistance * std::cos(toBall)}};
}

const eng::Color kSky{0.05f, 0.06f, 0.12f, 1.f};

// Four pixels at four per unit make a sprite one unit wide, so the object's scale is directly its
// size.
std::shared_ptr<eng::Sprite> SolidSprite(std::uint32_t rgba, const char* name) {
    return eng::Sprite::Create(eng::Texture::Solid(4, 4, rgba, name), {0, 0, 4, 4}, {0.5f, 0.5f}, 4.f, name);
}

// A white ring on a clear square, for the landing rings.
std::shared_ptr<eng::Sprite> RingSprite() {
    constexpr int kSide = 64;
    // Starts fully clear, so the loop can skip each pixel outside the ring.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(kSide * kSide * 4), 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The half pixel measures from the pixel's centre, which keeps the ring symmetrical on
            // an even-sided image.
            const float dx = static_cast<float>(x) + 0.5f - kSide / 2.f, dy = static_cast<float>(y) + 0.5f - kSide / 2.f;
            const float r = std::sqrt(dx * dx + dy * dy) / (kSide / 2.f);
            // Peaks at 1 on radius 0.85 and reaches 0 at 0.73 and 0.97, so the ring ends just
            // before the border of the texture and is not cut off at the sides.
            const float edge = 1.f - std::fabs(r - 0.85f) / 0.12f;
            if (edge <= 0.f) continue;
            const size_t i = static_cast<size_t>((y * kSide + x) * 4);
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
            // The factor 1.5 gives the ring a solid core with soft rims: alpha is full within 0.04
            // of the middle radius, and at radius 0.91, where edge is 0.5, it is 191.
            rgba[i + 3] = static_cast<std::uint8_t>(255.f * std::min(edge * 1.5f, 1.f));
        }
    auto texture = eng::Texture::FromPixels(kSide, kSide, std::move(rgba), "ring");
    return eng::Sprite::Create(texture, {0, 0, kSide, kSide}, {0.5f, 0.5f}, static_cast<float>(kSide), "ring");
}

// A quarter turn about x, which lays an upright sprite flat on the track.
glm::quat Flat() { return glm::angleAxis(glm::radians(90.f), glm::vec3{1.f, 0.f, 0.f}); }

// The layer is set on each object by hand because it decides both which camera draws it and which
// of the player's layer masks match it.
eng::GameObject* Child(const char* name, eng::GameObject* parent, int layer) {
    eng::GameObject* o = eng::GameObject::Create(name, parent);
    o->layer = layer;
    return o;
}

eng::MeshRenderer* AddMesh(eng::GameObject* o, std::shared_ptr<const eng::Mesh> mesh, std::shared_ptr<eng::Material> material,
                           int order = 0) {
    auto* r = o->AddComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
    r->sortingOrder = order;
    return r;
}

std::shared_ptr<eng::AnimatorController> PlatformAnimations() {
    // Static, so the JSON is read once and all platforms share the one controller.
    static std::shared_ptr<eng::AnimatorController> controller = eng::AnimatorController::FromJson(
        R"({"parameters": [{"name": "Spawn", "type": "trigger"}, {"name": "Hit", "type": "trigger"},
                           {"name": "Perfect", "type": "trigger"}],
            "states": [{"name": "Idle"}]})",
        "skystep-platform");
    return controller;
}

// A platform: a box on the platform layer with its note icon lying on top.
std::shared_ptr<ObjectTemplate> PlatformTemplate(std::shared_ptr<eng::Material> material, bool moving) {
    // The lambda runs for each object made, but the captured material is the same one each time. A
    // tint applied to it by the theme therefore reaches all platforms, still and moving, at once.
    return std::make_shared<ObjectTemplate>([material, moving](eng::GameObject* parent) {
        eng::GameObject* o = Child(moving ? "MovingPlatform" : "Platform", parent, Scene::kPlatformLayer);
        // Inactive while it is put together, so a platform does not show or act before its parts
        // are wired.
        o->SetActive(false);
        if (moving) o->tag = "Moving";
        eng::MeshRenderer* mesh = AddMesh(o, eng::Mesh::Box(kPlatformSize), material);
        o->AddComponent<eng::BoxCollider>()->size = kPlatformSize;
        auto* animator = o->AddComponent<eng::Animator>();
        animator->SetController(PlatformAnimations());
        eng::GameObject* icon = Child("Icon", o, Scene::kPlatformLayer);
        // The box's top is 0.2 above its centre; the extra 0.01 lifts the icon clear of that face,
        // so the two surfaces do not flicker through each other.
        icon->transform().setLocalPosition({0.f, kPlatformSize.y / 2.f + 0.01f, 0.f});
        icon->transform().setLocalRotation(Flat());
        auto* sprite = icon->AddComponent<eng::SpriteRenderer>();
        sprite->sortingOrder = 1;
        auto* platform = o->AddComponent<Platform>();
        platform->anim = animator;
        platform->sprite = sprite;
        platform->meshRenderer = mesh;
        if (moving) o->AddComponent<MovingLoop>();
        return o;
    });
}

// The strip under a platform, across the track: clear until a miss blinks it.
std::shared_ptr<ObjectTemplate> BackTemplate() {
    return std::make_shared<ObjectTemplate>([](eng::GameObject* parent) {
        eng::GameObject* o = Child("PlatformBack", parent, Scene::kBackLayer);
        o->SetActive(false);
        // Made inside the lambda, unlike the platforms' shared material: each strip owns its
        // colour, so blinking one leaves the others clear. The alpha of 0 is what hides it at
        // rest.
        auto material = std::make_shared<eng::Material>(eng::Color{1.f, 0.25f, 0.3f, 0.f}, "strip");
        eng::MeshRenderer* mesh = AddMesh(o, eng::Mesh::Box({2.f, 0.05f, kPlatformSize.z}), material);
        mesh->lit = false;
        // Here Platform gets only its meshRenderer; anim and sprite stay unset, so code handling
        // strips and platforms alike has to allow for that.
        o->AddComponent<Platform>()->meshRenderer = mesh;
        return o;
    });
}

std::shared_ptr<ObjectTemplate> RingTemplate() {
    return std::make_shared<ObjectTemplate>([](eng::GameObject* parent) {
        eng::GameObject* o = Child("Ring", parent, Scene::kGroundLayer);
        o->SetActive(false);
        o->transform().setLocalRotation(Flat());
        auto* sprite = o->AddComponent<eng::SpriteRenderer>();
        // Drawn pixel by pixel on the first use, then shared by all rings.
        static const std::shared_ptr<eng::Sprite> ring = RingSprite();
        sprite->sprite = ring;
        sprite->sortingOrder = 1;
        o->AddComponent<RoundRingEffect>()->time = 0.6f;
        return o;
    });
}

Pool* MakePool(const char* name, eng::GameObject* parent, std::shared_ptr<ObjectTemplate> item, int amount) {
    return eng::GameObject::Create(name, parent)->AddComponent<Pool>(std::move(item), amount);
}

}  // namespace

// Expects battle.mainCamera to be set already; without one the stage camera's mask is left alone
// and the window gets a null camera.
void SkyStepScene::BuildTrack(SkyStepGameController& battle) {
    eng::Camera* stageCamera = battle.mainCamera.get();
    if (stageCamera) stageCamera->cullingMask = ~Scene::kTrackLayers;

    // The stage's window at the top, and where the singers stand in it.
    eng::GameObject* feet = eng::GameObject::Create("CharacterFoot");
    battle.characterFootTrans = feet;
    eng::GameObject* window = eng::GameObject::Create("StageWindow");
    window->AddComponent<eng::SpriteMask>()->sprite = SolidSprite(0xffffffffu, "stage-window");
    auto* fit = window->AddComponent<StageWindow>();
    fit->stageCamera = stageCamera;
    fit->feet = feet;
    // Called only once the camera and the feet object are assigned, since those are what it has to
    // work with.
    fit->Fit();

    // Materials the theme tints.
    auto road = std::make_shared<eng::Material>(eng::Color{0.7f, 0.7f, 0.7f, 1.f}, "road");
    auto platformMaterial = std::make_shared<eng::Material>(eng::Color{0.5f, 0.8f, 1.f, 1.f}, "platform");

    // The ball: the rolling object carries the forward position, its child the ball itself.
    eng::GameObject* ballRoot = Child("Player", nullptr, Scene::kBallLayer);
    // Held inactive until the end of the function, because Player needs the camera, the generator
    // and the battle's references that are filled in further down.
    ballRoot->SetActive(false);
    ballRoot->transform().setPosition({0.f, kBallRadius, 0.f});
    eng::GameObject* ball = Child("Ball", ballRoot, Scene::kBallLayer);
    ball->tag = "Player";  // what the stars and stage contacts know the ball by
    auto ballMaterial = std::make_shared<eng::Material>(eng::Color{1.f, 0.95f, 0.85f, 1.f}, "ball");
    AddMesh(ball, eng::Mesh::Sphere(kBallRadius, 16), ballMaterial, 2);
    ball->AddComponent<eng::SphereCollider>()->radius = kBallRadius;
    auto* body = ball->AddComponent<eng::Rigidbody>();
    // Kinematic: code moves the ball, while gravity and collisions do not push it.
    body->SetKinematic(true);
    // The road under the ball goes with it; pointer rays hit its wide collider.
    eng::GameObject* ground = Child("Road", ballRoot, Scene::kGroundLayer);
    // The root is at y = 0.5, so the road lies at -0.3 in the world. Its 260 units, centred 120
    // ahead, run from 10 behind the ball to 250 in front. As a child of the root it travels along
    // and never runs out.
    ground->transform().setLocalPosition({0.f, -kBallRadius - 0.3f, 120.f});
    AddMesh(ground, eng::Mesh::Plane({10.5f, 260.f}), road, -1)->lit = false;
    auto* groundCollider = ground->AddComponent<eng::BoxCollider>();
    // Far larger than the visible 10.5 wide road, so a pointer ray still lands when the finger is
    // beside it. With the centre lowered by half the thickness, the collider's top is level with
    // the road's surface.
    groundCollider->size = {200.f, 0.1f, 400.f};
    groundCollider->center = {0.f, -0.05f, 0.f};

    // Player sits on the root and is given the ball as the part that jumps. The road and the
    // camera are tied to the root, so a hop of the child does not carry them up and down.
    auto* player = ballRoot->AddComponent<Player>();
    player->scaleMultiplyer = 0.35f;  // the stretch shows the speed without drawing a needle
    player->gameController = &battle;
    player->jumpingPart = ball;
    // Layers are plain indices, while the player wants bit masks, hence the shifts; kTrackLayers
    // is already a mask and is used as it is.
    player->groundLayer = 1u << Scene::kGroundLayer;
    player->platformLayer = 1u << Scene::kPlatformLayer;
    player->platformBackLayer = 1u << Scene::kBackLayer;

    // The track camera, behind the ball.
    eng::GameObject* cameraObject = Child("TrackCamera", nullptr, Scene::kBallLayer);
    auto* trackCamera = cameraObject->AddComponent<eng::Camera>();
    // The view is worked out once, from the aspect at the time the scene is built.
    const TrackView view = TrackViewFor(trackCamera->aspect());
    cameraObject->transform().setPosition(ballRoot->transform().position() + view.offset);
    // A positive turn about x tips the +z view downwards; there is no sideways turn, so the camera
    // looks straight along the track.
    cameraObject->transform().setRotation(glm::angleAxis(glm::radians(view.pitch), glm::vec3{1.f, 0.f, 0.f}));
    trackCamera->orthographic = false;
    trackCamera->fieldOfView = view.fieldOfView;
    trackCamera->nearClipPlane = 0.3f;
    trackCamera->farClipPlane = 200.f;
    trackCamera->depth = -1.f;  // first: it clears the screen with the sky
    trackCamera->backgroundColor = kSky;
    trackCamera->cullingMask = Scene::kTrackLayers;
    // Follows the rolling root rather than the ball, and starts from the position set above,
    // already at the right offset.
    cameraObject->AddComponent<CameraFollow>(&ballRoot->transform())->smoothDamp = 0.15f;
    player->mainCamera = trackCamera;

    // The platforms and their pools.
    eng::GameObject* pools = eng::GameObject::Create("Pools");
    auto* generator = eng::GameObject::Create("LevelGenerator")->AddComponent<LevelGenerator>();
    // Generator and player point at each other; the other half of the link is set once the pools
    // exist.
    generator->player = player;
    generator->gameController = &battle;
    generator->platformPool = MakePool("PlatformPool", pools, PlatformTemplate(platformMaterial, false), 8);
    generator->movingPlatformPool = MakePool("MovingPlatformPool", pools, PlatformTemplate(platformMaterial, true), 2);
    generator->platformBackPool = MakePool("PlatformBackPool", pools, BackTemplate(), 8);
    player->levelGenerator = generator;

    auto* theme = eng::GameObject::Create("GameTheme")->AddComponent<GameTheme>();
    // The theme receives the very materials the road and platforms are drawn with, not copies:
    // replacing one of them on a renderer would cut it off from the tint.
    theme->roadShaderList.push_back(road);
    theme->platformShaderList.push_back(platformMaterial);

    auto* manager = eng::GameObject::Create("SkyStepGameManager")->AddComponent<SkyStepGameManager>();
    manager->player = player;
    manager->levelGenerator = generator;
    manager->gameTheme = theme;
    manager->roundRingPool = MakePool("RoundRingPool", pools, RingTemplate(), 3);
    manager->gameController = &battle;

    // The controller gets its track pieces before the ball wakes, so nothing the ball starts finds
    // them null.
    battle.manager = manager;
    battle.player = player;
    battle.levelGenerator = generator;
    ballRoot->SetActive(true);
}

namespace {

// One recipe for both Register and Build, so a scene opened either way has the same controllers
// and track.
BattleScene::Kind SkyStepKind() {
    BattleScene::Kind kind;
    kind.sceneName = SkyStepScene::kSceneName;
    kind.addController = [](eng::GameObject& root) -> GameController* {
        return root.AddComponent<SkyStepGameController>();
    };
    kind.addMusicController = [](eng::GameObject& object) -> MusicController* {
        return object.AddComponent<SkyStepMusicController>();
    };
    kind.addModePieces = [](GameController& battle, GameUI&) {
        // The cast is unchecked and holds only because addController above creates a
        // SkyStepGameController; change the two together. Build depends on the same pairing.
        SkyStepScene::BuildTrack(static_cast<SkyStepGameController&>(battle));
    };
    return kind;
}

}  // namespace

void SkyStepScene::Register() { BattleScene::Register(SkyStepKind()); }

SkyStepGameController* SkyStepScene::Build() {
    return static_cast<SkyStepGameController*>(BattleScene::Build(SkyStepKind()));
}

}  // namespace bb
