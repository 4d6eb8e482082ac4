#include "app/Scenes.h"

#include <cmath>

#include "app/DemoArt.h"
#include "engine/core/Core.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"

namespace app {
namespace {

constexpr double kDemoBpm = 120.0;
constexpr float kLaneX[4] = {-2.4f, -0.8f, 0.8f, 2.4f};
constexpr float kReceptorY = 2.6f;
const eng::Color kLaneColors[4] = {{0.76f, 0.29f, 0.6f, 1}, {0.0f, 1.f, 1.f, 1}, {0.07f, 0.98f, 0.02f, 1},
                                   {0.98f, 0.22f, 0.25f, 1}};

// Keeps the demo alive on a 120 bpm beat: the backdrop glows, the singer sings, sparks fly,
// and a lane key or tap on a receptor makes it jump.
class DemoConductor : public eng::Component {
public:
    eng::Ref<eng::Camera> camera;
    eng::Ref<eng::Animator> singer;
    eng::Ref<eng::ParticleEmitter> sparks;
    eng::Ref<eng::GameObject> receptors[4];
    eng::Ref<eng::GameObject> notes[4];

protected:
    void Update() override {
        double beats = eng::Time::timeAsDouble() * kDemoBpm / 60.0;
        long long beat = static_cast<long long>(beats);
        double phase = beats - static_cast<double>(beat);
        float glow = static_cast<float>(std::exp(-6.0 * phase));
        if (camera) camera->backgroundColor = eng::Color(0.09f + 0.2f * glow, 0.06f + 0.08f * glow, 0.16f + 0.3f * glow, 1);
        if (beat != lastBeat_) {
            lastBeat_ = beat;
            if (singer) singer->SetTrigger("Sing");
            if (sparks) sparks->Emit(12);
        }
        // One note per lane climbs to its receptor each bar, a beat apart.
        for (int lane = 0; lane < 4; ++lane) {
            if (!notes[lane]) continue;
            double t = std::fmod(beats + lane, 4.0) / 4.0;
            notes[lane]->transform().setPosition({kLaneX[lane], -4.5f + static_cast<float>(t) * (kReceptorY + 4.5f), 0});
        }
        for (int lane = 0; lane < 4; ++lane) {
            if (!receptors[lane]) continue;
            for (const eng::Touch& touch : eng::Input::touches()) {
                if (touch.phase != eng::TouchPhase::Began || !camera) continue;
                glm::vec3 p = camera->ScreenToWorldPoint({touch.position, 0});
                if (std::abs(p.x - kLaneX[lane]) < 0.7f && std::abs(p.y - kReceptorY) < 0.9f) Pulse(lane);
            }
        }
    }

private:
    void Pulse(int lane) {
        eng::Transform& t = receptors[lane]->transform();
        t.setLocalScale(glm::vec3(1.f));
        eng::DOPunchScale(t, glm::vec3(0.3f), 0.25f);
    }
    long long lastBeat_ = -1;
};

std::shared_ptr<eng::AnimatorController> SingerController() {
    auto controller = eng::AnimatorController::FromJson(R"({
        "parameters": [{"name": "Sing", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "frames": ["closed", "half"], "frameRate": 4, "loop": true},
            {"name": "Sing", "frames": ["half", "open", "open", "half"], "frameRate": 16, "loop": false}
        ],
        "transitions": [
            {"from": "*", "to": "Sing", "conditions": [{"parameter": "Sing"}]},
            {"from": "Sing", "to": "Idle"}
        ]
    })", "demo-singer");
    eng::Color skin{1.f, 0.8f, 0.55f, 1};
    controller->SetSprites({{"closed", MakeSingerSprite(128, skin, 0.f)},
                            {"half", MakeSingerSprite(128, skin, 0.45f)},
                            {"open", MakeSingerSprite(128, skin, 1.f)}});
    return controller;
}

void BuildDemoScene() {
    eng::GameObject* camObject = eng::GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform().setPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<eng::Camera>();
    camera->orthographicSize = 5.f;

    auto* conductor = eng::GameObject::Create("Conductor")->AddComponent<DemoConductor>();
    conductor->camera = camera;

    for (int lane = 0; lane < 4; ++lane) {
        eng::GameObject* receptor = eng::GameObject::Create("Receptor" + std::to_string(lane));
        receptor->transform().setPosition({kLaneX[lane], kReceptorY, 0});
        auto* r = receptor->AddComponent<eng::SpriteRenderer>();
        r->sprite = MakeArrowSprite(lane, 96, eng::Color(0.55f, 0.6f, 0.7f, 1));
        r->sortingOrder = 1;
        conductor->receptors[lane] = receptor;

        eng::GameObject* note = eng::GameObject::Create("Note" + std::to_string(lane));
        auto* n = note->AddComponent<eng::SpriteRenderer>();
        n->sprite = MakeArrowSprite(lane, 96, kLaneColors[lane]);
        n->sortingOrder = 2;
        conductor->notes[lane] = note;

        glm::vec3 screen = camera->WorldToScreenPoint({kLaneX[lane], kReceptorY, 0});
        eng::Input::SetLaneKeyPoint(lane, {screen.x, screen.y});
    }

    eng::GameObject* singer = eng::GameObject::Create("Singer");
    singer->transform().setPosition({-5.6f, -1.2f, 0});
    singer->transform().setLocalScale(glm::vec3(1.2f));
    singer->AddComponent<eng::SpriteRenderer>();
    auto* animator = singer->AddComponent<eng::Animator>();
    animator->SetController(SingerController());
    conductor->singer = animator;

    eng::GameObject* sparks = eng::GameObject::Create("Sparks");
    sparks->transform().setPosition({-5.6f, 0.6f, 0});
    auto* emitter = sparks->AddComponent<eng::ParticleEmitter>();
    emitter->sprite = MakeDotSprite(16);
    emitter->playOnAwake = false;
    emitter->startLifetime = 0.8f;
    emitter->startColor = eng::Color(1.f, 0.85f, 0.3f, 1);
    emitter->startVelocityMin = {-2.f, 1.f};
    emitter->startVelocityMax = {2.f, 4.f};
    emitter->gravity = {0, -6.f};
    emitter->startSize = 0.18f;
    emitter->sortingOrder = 3;
    conductor->sparks = emitter;
}

}  // namespace

void RegisterScenes(eng::World& world) { world.RegisterScene(kFirstScene, BuildDemoScene); }

}  // namespace app
