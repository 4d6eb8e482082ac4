// Drawing a ball-mode scene through the software renderer at 1280x720: a long track plane
// running under the camera, 20 box platforms across three lanes, the ball, and rings around the
// track, the camera following the ball down the track with platforms recycled ahead of it as in
// play. Each iteration is one whole frame of the world (the mesh pass, the sort and the
// rasterising). Reported per frame: the median and 99th percentile time, the triangles drawn and
// the heap allocations (0 is the aim once warm).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Core.h"
#include "engine/core/scene/Screen.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/render/backend/SdlRenderBackend.h"
#include "engine/render3d/Material.h"
#include "engine/render3d/Mesh.h"
#include "engine/render3d/MeshRenderer.h"

using bench::AllocationCounter;

namespace {

constexpr int kPlatforms = 20;
constexpr float kSpacing = 5.f;
constexpr float kStep = 0.15f;  // world units the ball rolls a frame

class BallScene {
public:
    BallScene() {
        eng::Screen::SetSize(1280, 720);
        world_ = std::make_unique<eng::World>();
        render().SetBackend(eng::SdlRenderBackend::Offscreen());

        camera_ = eng::GameObject::Create("Main Camera");
        camera_->tag = "MainCamera";
        auto* cam = camera_->AddComponent<eng::Camera>();
        cam->orthographic = false;
        cam->fieldOfView = 60.f;
        cam->backgroundColor = {0.15f, 0.1f, 0.3f, 1.f};
        camera_->transform().setEulerAngles({18.f, 0.f, 0.f});

        auto road = std::make_shared<eng::Material>(eng::Color{0.35f, 0.35f, 0.45f, 1.f});
        auto step = std::make_shared<eng::Material>(eng::Color{0.9f, 0.4f, 0.6f, 1.f});
        step->SetColor("_TintColor", {1.f, 0.9f, 0.9f, 1.f});
        auto ringMat = std::make_shared<eng::Material>(eng::Color{0.4f, 0.9f, 1.f, 1.f});
        auto ballMat = std::make_shared<eng::Material>(eng::Colors::White);

        track_ = Add("Track", eng::Mesh::Plane({7.f, 400.f}), road, {0.f, 0.f, 150.f});
        const auto box = eng::Mesh::Box({2.f, 0.4f, 2.f});
        for (int i = 0; i < kPlatforms; ++i) {
            const float lane = static_cast<float>(i * 7 % 3 - 1) * 2.f;
            platforms_.push_back(Add("Platform", box, step, {lane, 0.2f, static_cast<float>(i) * kSpacing}));
        }
        ball_ = Add("Ball", eng::Mesh::Sphere(0.5f), ballMat, {0.f, 0.9f, 0.f});
        const auto ring = eng::Mesh::Ring(3.5f, 4.f);
        for (int i = 0; i < 6; ++i) rings_.push_back(Add("Ring", ring, ringMat, {0.f, 2.f, 10.f + 15.f * static_cast<float>(i)}));
        Place();
    }
    ~BallScene() {
        world_->Shutdown();
        world_.reset();
    }

    eng::RenderSystem& render() { return world_->GetSystem<eng::RenderSystem>(); }

    // One frame of play: the ball rolls on, the camera follows, what fell behind goes ahead.
    void Frame() {
        z_ += kStep;
        Place();
        world_->Tick();
    }

    size_t Triangles() {
        size_t n = 0;
        for (const eng::DrawCommand& c : render().lastFrame().commands()) n += c.indices.size() / 3;
        return n;
    }

private:
    eng::GameObject* Add(const char* name, std::shared_ptr<const eng::Mesh> mesh, std::shared_ptr<eng::Material> material,
                         glm::vec3 at) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform().setPosition(at);
        auto* r = go->AddComponent<eng::MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::move(material);
        return go;
    }

    void Place() {
        camera_->transform().setPosition({0.f, 3.5f, z_ - 7.f});
        ball_->transform().setPosition({std::sin(z_ * 0.3f) * 2.f, 0.9f, z_});
        for (eng::GameObject* p : platforms_) {
            glm::vec3 at = p->transform().position();
            if (at.z < z_ - 8.f) p->transform().setPosition({at.x, at.y, at.z + kPlatforms * kSpacing});
        }
        for (eng::GameObject* r : rings_) {
            glm::vec3 at = r->transform().position();
            if (at.z < z_ - 8.f) r->transform().setPosition({at.x, at.y, at.z + 90.f});
        }
        // The track is long: it moves on only now and then, as a recycled piece would.
        glm::vec3 track = track_->transform().position();
        if (track.z < z_ + 100.f) track_->transform().setPosition({0.f, 0.f, track.z + 100.f});
    }

    std::unique_ptr<eng::World> world_;
    eng::GameObject* camera_ = nullptr;
    eng::GameObject* track_ = nullptr;
    eng::GameObject* ball_ = nullptr;
    std::vector<eng::GameObject*> platforms_, rings_;
    float z_ = 0.f;
};

void BallModeDraw(benchmark::State& state) {
    BallScene scene;
    for (int i = 0; i < 600; ++i) scene.Frame();
    std::vector<double> micros;
    micros.reserve(1 << 14);
    AllocationCounter::ClearSites();
    long long frames = 0, allocations = 0;
    size_t triangles = 0;
    for (auto _ : state) {
        AllocationCounter::Start();
        const auto begin = std::chrono::steady_clock::now();
        scene.Frame();
        const auto end = std::chrono::steady_clock::now();
        allocations += AllocationCounter::Stop();
        const double us = std::chrono::duration<double, std::micro>(end - begin).count();
        state.SetIterationTime(us / 1e6);
        if (micros.size() < micros.capacity()) micros.push_back(us);
        triangles += scene.Triangles();
        ++frames;
    }
    AllocationCounter::PrintSites("BallModeDraw", frames);
    // BEATBOUT_BENCH_SHOT=file.png keeps the last frame's picture, to look at.
    if (const char* shot = std::getenv("BEATBOUT_BENCH_SHOT")) scene.render().SaveScreenshot(shot);
    if (frames > 0) {
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["triangles"] = static_cast<double>(triangles) / static_cast<double>(frames);
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    }
}

}  // namespace

BENCHMARK(BallModeDraw)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);
