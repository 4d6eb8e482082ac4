// The engine's physics in a frame like the ball mode's, on the virtual clock: a track of
// platforms and their strips (static boxes, some sliding sideways), a ground, a kinematic ball
// moved by code and squashed, a trigger it passes, a ray from the pointer and a landing sphere
// query every frame; now and then the oldest platform leaves the track and comes back at the
// far end. Reported per frame: the median and 99th percentile time, and the heap allocations
// (0 is the aim).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using bench::AllocationCounter;

namespace {

using namespace eng;

constexpr int kPlatforms = 7;
constexpr float kGap = 6.f;
constexpr int kGroundLayer = 8, kPlatformLayer = 9, kBackLayer = 10;

struct Track {
    Track() {
        GameObject* ground = GameObject::Create("ground");
        ground->layer = kGroundLayer;
        ground->transform().setPosition({0.f, -2.f, 0.f});
        ground->AddComponent<BoxCollider>()->size = {40.f, 0.1f, 4000.f};
        for (int i = 0; i < kPlatforms; ++i) {
            platforms.push_back(Make("platform", kPlatformLayer, {2.f, 0.2f, 2.f}));
            backs.push_back(Make("back", kBackLayer, {2.f, 0.1f, 6.f}));
            Place(i, static_cast<float>(i + 1) * kGap);
        }
        GameObject* ball = GameObject::Create("ball");
        ball->transform().setPosition({0.f, 0.5f, 0.f});
        ball->AddComponent<SphereCollider>();
        body = ball->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        GameObject* gate = GameObject::Create("gate");
        gate->AddComponent<BoxCollider>()->isTrigger = true;
        gateCollider = gate->GetComponent<BoxCollider>();
        ball->GetComponent<SphereCollider>()->onTriggerEnter += [this](Collider&) { ++contacts; };
        found.reserve(16);  // the caller's list, reused from the first frame on
    }
    GameObject* Make(const char* name, int layer, glm::vec3 size) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    void Place(int i, float z) {
        platforms[static_cast<size_t>(i)]->transform().setPosition({static_cast<float>(i % 5 - 2) * 2.f, 0.f, z});
        backs[static_cast<size_t>(i)]->transform().setPosition({static_cast<float>(i % 5 - 2) * 2.f, -0.2f, z});
    }
    // One frame of the mode's logic that touches physics, then the world's frame.
    void Frame(World& world) {
        frame++;
        const float t = static_cast<float>(frame) / 60.f;
        const float z = t * 15.f;
        Transform& ball = body->transform();
        ball.setPosition({std::sin(t) * 3.f, 0.5f + std::fabs(std::sin(t * 4.f)), z});
        ball.setLocalScale({1.f + 0.1f * std::sin(t * 9.f), 1.f - 0.1f * std::sin(t * 9.f), 1.f});
        for (int i = 0; i < kPlatforms; i += 3) {
            Transform& p = platforms[static_cast<size_t>(i)]->transform();
            const glm::vec3 at = p.position();
            p.setPosition({std::sin(t * 2.f + static_cast<float>(i)) * 4.f, at.y, at.z});
        }
        gateCollider->transform().setPosition({0.f, 0.f, z + (frame % 40 < 20 ? 0.f : 10.f)});
        RaycastHit hit;
        if (Physics::Raycast({{0.f, 10.f, z - 5.f}, glm::normalize(glm::vec3(0.2f, -1.f, 0.5f))}, 100.f,
                             1u << kGroundLayer, &hit))
            sideways = hit.point.x;
        landed += Physics::OverlapSphere(ball.position(), 0.5f, 1u << kPlatformLayer, found);
        // The oldest platform goes to the far end once the ball has passed it.
        const int oldest = static_cast<int>(passed % kPlatforms);
        if (platforms[static_cast<size_t>(oldest)]->transform().position().z < z - kGap) {
            // Back to its pool and out again, as a recycled platform goes.
            platforms[static_cast<size_t>(oldest)]->SetActive(false);
            backs[static_cast<size_t>(oldest)]->SetActive(false);
            Place(oldest, static_cast<float>(++passed + kPlatforms) * kGap);
            platforms[static_cast<size_t>(oldest)]->SetActive(true);
            backs[static_cast<size_t>(oldest)]->SetActive(true);
        }
        world.Tick();
    }
    std::vector<GameObject*> platforms, backs;
    Rigidbody* body = nullptr;
    BoxCollider* gateCollider = nullptr;
    std::vector<Collider*> found;
    long long frame = 0, passed = 0, landed = 0, contacts = 0;
    float sideways = 0.f;
};

void PhysicsFrame(benchmark::State& state) {
    World world;
    Track track;
    for (int i = 0; i < 600; ++i) track.Frame(world);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    long long frames = 0, allocations = 0;
    AllocationCounter::ClearSites();
    for (auto _ : state) {
        AllocationCounter::Start();
        const auto begin = std::chrono::steady_clock::now();
        track.Frame(world);
        const auto end = std::chrono::steady_clock::now();
        allocations += AllocationCounter::Stop();
        const double us = std::chrono::duration<double, std::micro>(end - begin).count();
        state.SetIterationTime(us / 1e6);
        if (micros.size() < micros.capacity()) micros.push_back(us);
        ++frames;
    }
    AllocationCounter::PrintSites("physics frame", frames);
    if (frames > 0) {
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
        state.counters["trigger_contacts"] = static_cast<double>(track.contacts);
        state.counters["landings"] = static_cast<double>(track.landed);
    }
}

}  // namespace

BENCHMARK(PhysicsFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);
