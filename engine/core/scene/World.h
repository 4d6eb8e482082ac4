#pragma once
// The world: every object and scene, the frame loop's steps, time and the routine scheduler.
// There is one current world; tests make a fresh one each.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/time/Clock.h"
#include "engine/core/scene/ComponentList.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/time/Routine.h"

namespace eng {

struct TimeState {
    double deltaTime = 0;          // scaled
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double time = 0;               // scaled, since start
    double unscaledTime = 0;
    double sceneLoadTime = 0;      // `time` when the active scene was loaded
    double fixedDeltaTime = 0.02;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    double maximumDeltaTime = 1.0 / 3.0;  // caps the fixed steps of one long frame
    long long frameCount = 0;
    bool inFixedStep = false;
};

struct Scene {
    std::string name;
    int handle = 0;
    bool valid() const { return handle != 0; }
};

class SceneLoadOperation : public AsyncOperation {
public:
    bool isDone() const override { return done_; }
    float progress() const override { return progress_; }
    // While false, loading stops at 0.9; set it to let the scene replace the active one.
    bool allowSceneActivation = true;
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class World;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

// Engine services that run at fixed points of every frame (tweens, input, audio, drawing).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void BeginFrame() {}  // first thing in a frame, before scene loads and fixed steps
    virtual void AfterFixedUpdate() {}  // each fixed step, after the components' FixedUpdate
    virtual void BeforeUpdate() {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
};

// A small number for each system type, the same in every world.
int NewWorldSystemSlot();
template <class T> int WorldSystemSlot() {
    static const int slot = NewWorldSystemSlot();
    return slot;
}

class World {
public:
    explicit World(std::unique_ptr<Clock> clock = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    // Unique per world made in this process; lets per-type state tell one world from the next.
    std::uint64_t id() const { return id_; }

    // --- frames
    // One frame with the clock's delta (a fixed 1/60 s unless another clock was given).
    void Tick();
    void Tick(double unscaledDelta);
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) Tick();
    }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Clock& clock() { return *clock_; }

    // --- objects
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    GameObject* Find(std::string_view name) const;
    void Destroy(Object* object);
    // Runs the end-of-frame destruction now (tests and scene changes).
    void FlushDestroyed();
    void DontDestroyOnLoad(GameObject* object);

    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_) {
            if (go->IsDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_) {
            if (go->IsDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    size_t objectCount() const { return objects_.size(); }
    // The active and enabled components of a type that joins a list (Component::ListIn), in
    // the order FindObjectsOfType gives them. A component destroyed this frame stays listed
    // until the frame ends: check IsDestroyed.
    template <class T> ListedView<T> Listed() const { return ListedView<T>(listed_[ComponentListSlot<T>()]); }

    // --- scenes
    using SceneBuilder = std::function<void()>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
    // Loads over the next frames; an unknown name gives a failed, finished operation.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Loads with activation allowed; the scene replaces the active one in the next frame.
    void LoadScene(const std::string& name);
    const Scene& activeScene() const { return activeScene_; }
    static constexpr int kDontDestroyOnLoadScene = -1;
    // Listeners called after each scene activation, with the new scene.
    void AddSceneLoadedListener(std::function<void(const Scene&)> listener);
    // Cached resources the old scene left and the new one has not asked for by this long after
    // an activation (in unscaled time and in frames, both) are released (Resources::ReleaseMarked).
    static constexpr double kResourceSettleSeconds = 2.0;
    static constexpr int kResourceSettleFrames = 10;

    // --- routines
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(const Component* owner);
    size_t runningRoutineCount() const;

    // --- systems
    template <class T> T& GetSystem() {
        // Asked many times a frame: a small number per system type indexes the world's own.
        const auto slot = static_cast<size_t>(WorldSystemSlot<T>());
        if (slot < systemIndex_.size() && systemIndex_[slot] != 0)
            return static_cast<T&>(*systems_[systemIndex_[slot] - 1]);
        systems_.push_back(std::make_unique<T>());
        if (systemIndex_.size() <= slot) systemIndex_.resize(slot + 1, 0);
        systemIndex_[slot] = systems_.size();
        return static_cast<T&>(*systems_.back());
    }

    // --- application
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool isQuitting() const { return quitting_; }
    // Destroys every object with its callbacks; run once before the world goes.
    void Shutdown();
    int targetFrameRate = -1;

    // Called by GameObject and Component.
    void OnComponentAttached(Component* component);
    void RefreshActivation(GameObject* root);
    void RefreshComponent(Component* component);
    void SetSceneOfSubtree(GameObject* object, int scene);

private:
    void ProcessSceneLoads();
    void ActivateScene(SceneLoadOperation& op);
    void SweepResourcesWhenSettled();
    void RunStarts();
    void RunFixedSteps();
    void ResumeRoutines(bool fixedPhase);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void FinishRoutine(RoutineState& state);
    void DestroyObjectNow(GameObject* object);

    // The started components of one phase (kFixedPhase...) that have not shown it to be empty.
    enum Phase { kFixedPhase, kUpdatePhase, kLatePhase, kPhaseCount };
    template <class F> void ForEachLive(Phase phase, F&& f);
    static std::uint8_t IdleBit(Phase phase);
    void InsertLive(Component* component);
    void RemoveLive(Component* component);
    void ForEachSystem(void (WorldSystem::*hook)());
    // Flips a component's enabled state and its place in the lists that follow it.
    void SetEnableState(Component* component, bool on);

    std::uint64_t id_;
    std::unique_ptr<Clock> clock_;
    TimeState time_;
    World* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Enabled components in attach order: those still waiting for Start, and those started, per
    // phase.
    ComponentList pending_;
    std::array<ComponentList, kPhaseCount> live_;
    std::array<ComponentList, kComponentListSlots> listed_;
    std::uint64_t nextAttachOrder_ = 1;
    std::vector<Object*> destroyQueue_;
    bool hasDestroyed_ = false;

    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
    std::vector<std::function<void(const Scene&)>> sceneLoadedListeners_;
    Scene activeScene_;
    int nextSceneHandle_ = 1;
    int buildingScene_ = 0;
    bool resourceSweepPending_ = false;
    double resourceSweepTime_ = 0;
    long long resourceSweepFrame_ = 0;

    std::vector<std::shared_ptr<RoutineState>> routines_;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<size_t> systemIndex_;  // by WorldSystemSlot: 1 + the index in systems_, 0 for none

    bool quitRequested_ = false;
    bool quitting_ = false;
    bool shutDown_ = false;
};

}  // namespace eng
