/*
 * Runs the game's objects frame by frame: it owns the game objects, systems, scene loads and
 * routines, and Tick drives them all in a fixed order. Components enter through
 * OnComponentAttached, are awoken and enabled by RefreshComponent, wait in pending_ for their
 * Start and then sit in the live lists of the phases they use. Destroy only marks and queues;
 * FlushDestroyed later runs the callbacks and frees the memory. A scene load waits in loads_ until
 * ActivateScene swaps the old scene's objects for those its builder makes.
 */
#include "engine/core/scene/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"

namespace eng {
namespace {

World* g_current = nullptr;
std::uint64_t g_nextWorldId = 1;

// Frame deltas are summed in double; a wait of exactly n frames must not miss by rounding.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// Hands out a new number per call, counting from 0; the atomic counter keeps numbers distinct
// across threads.
int NewWorldSystemSlot() {
    static std::atomic<int> next{0};
    return next++;
}

World::World(std::unique_ptr<Clock> clock)
    : id_(g_nextWorldId++),
      clock_(clock ? std::move(clock) : std::make_unique<FixedStepClock>()), previous_(g_current) {
    // Worlds nest: the newest becomes current and its destructor puts the previous one back, which
    // relies on worlds ending in reverse order of creation.
    g_current = this;
    activeScene_ = Scene{"", nextSceneHandle_++};
}

World::~World() {
    // Runs while g_current still points here, so OnDisable and OnDestroy callbacks can use
    // World::Current(), and while the systems still exist.
    Shutdown();
    // Systems may hold objects of their own; they go after every scene object.
    systems_.clear();
    g_current = previous_;
}

World& World::Current() {
    if (!g_current) {
        static World fallback;  // keeps stray calls from crashing before set-up
        // Its constructor has set g_current, so later calls take the return below.
        return fallback;
    }
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- frames

void World::Tick() { Tick(clock_->NextDelta()); }

void World::Tick(double unscaledDelta) {
    if (shutDown_) return;
    unscaledDelta = std::max(0.0, unscaledDelta);
    time_.frameCount++;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.deltaTime = unscaledDelta * time_.timeScale;
    time_.unscaledTime += unscaledDelta;
    time_.time += time_.deltaTime;

    ForEachSystem(&WorldSystem::BeginFrame);
    ProcessSceneLoads();
    // Starts run twice: here so that a freshly built scene is started before its first
    // FixedUpdate, and again after the fixed steps so that components attached in them are started
    // before Update.
    RunStarts();
    RunFixedSteps();
    RunStarts();

    ForEachSystem(&WorldSystem::BeforeUpdate);
    ForEachLive(kUpdatePhase, [](Component* c) { c->Update(); });
    ResumeRoutines(false);
    ForEachSystem(&WorldSystem::AfterUpdate);
    ForEachLive(kLatePhase, [](Component* c) { c->LateUpdate(); });
    ForEachSystem(&WorldSystem::AfterLateUpdate);

    // Freeing comes after the phases, so an object destroyed in Update stays in memory through
    // LateUpdate.
    FlushDestroyed();
    SweepResourcesWhenSettled();
}

void World::SweepResourcesWhenSettled() {
    // Both limits must pass: a single long frame could use up the seconds before the new scene has
    // had its frames to load things.
    if (!resourceSweepPending_ || time_.unscaledTime < resourceSweepTime_ || time_.frameCount < resourceSweepFrame_)
        return;
    resourceSweepPending_ = false;
    Resources::ReleaseMarked();
}

void World::ForEachSystem(void (WorldSystem::*hook)()) {
    // By index: a hook may create another system (GetSystem) and grow the list.
    for (size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*hook)();
}

std::uint8_t World::IdleBit(Phase phase) {
    return phase == kFixedPhase ? Component::kIdleFixed : phase == kUpdatePhase ? Component::kIdleUpdate
                                                                                 : Component::kIdleLate;
}

template <class F> void World::ForEachLive(Phase phase, F&& f) {
    // Components added during the pass wait for their Start in the next frame.
    ComponentList& list = live_[phase];
    const std::uint8_t idle = IdleBit(phase);
    list.Walk([&](const ComponentList::Entry& e) {
        Component* c = e.component;
        // Destroyed components stay listed until the flush disables them.
        if (c->IsDestroyed()) return true;
        const std::uint64_t key = e.major;  // the call may grow the list and move its entries
        f(c);
        // Leaves the list once its idle bit for this phase is set; InsertLive skips it as long as
        // the bit stays set.
        if (c->idlePhases_ & idle) list.Remove(c, key, 0);
        return true;
    });
}

void World::InsertLive(Component* c) {
    for (int phase = 0; phase < kPhaseCount; ++phase)
        if (!(c->idlePhases_ & IdleBit(static_cast<Phase>(phase)))) live_[phase].Insert(c, c->attachOrder_, 0);
}

void World::RemoveLive(Component* c) {
    for (ComponentList& list : live_) list.Remove(c, c->attachOrder_, 0);
}

void World::RunStarts() {
    // Components attached during these Starts wait for the next call.
    const std::uint64_t limit = nextAttachOrder_;
    pending_.Walk([&](const ComponentList::Entry& e) {
        // With a limit of 12, the component numbered 11 starts now and one that its Start
        // attaches, numbered 12, waits.
        if (e.major >= limit) return false;
        Component* c = e.component;
        if (c->IsDestroyed()) return true;
        // Set before Start runs: if Start disables its own component, SetEnableState must take it
        // out of the live lists, not out of pending_.
        c->started_ = true;
        pending_.Remove(c, e.major, 0);
        InsertLive(c);
        c->Start();
        return true;
    });
}

// Moves a component in or out of the lists that match its state. Callers check enableState_ first,
// so the same state is not applied twice, and they call OnEnable or OnDisable afterwards.
void World::SetEnableState(Component* c, bool on) {
    c->enableState_ = on;
    const std::uint64_t objectId = c->gameObject_->instanceId();
    for (int slot = 0; slot < kComponentListSlots; ++slot) {
        if (!(c->lists_ & (1u << slot))) continue;
        if (on)
            listed_[slot].Insert(c, objectId, c->attachOrder_);
        else
            listed_[slot].Remove(c, objectId, c->attachOrder_);
    }
    // Before its Start a component belongs in pending_, afterwards in the live lists. One disabled
    // before its Start therefore gets it only after being enabled again.
    if (c->started_) {
        if (on)
            InsertLive(c);
        else
            RemoveLive(c);
    } else if (on) {
        pending_.Insert(c, c->attachOrder_, 0);
    } else {
        pending_.Remove(c, c->attachOrder_, 0);
    }
}

void World::RunFixedSteps() {
    // The cap limits how many steps a long frame has to catch up on. With steps of 0.02, a frame
    // of 0.05 runs two and carries 0.01 over to the next.
    time_.fixedAccumulator += std::min(time_.deltaTime, time_.maximumDeltaTime);
    // A fixedDeltaTime of 0 would never use up the accumulator, so it runs no steps.
    while (time_.fixedDeltaTime > 0 && time_.fixedAccumulator + kTimeEpsilon >= time_.fixedDeltaTime) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        ForEachLive(kFixedPhase, [](Component* c) { c->FixedUpdate(); });
        ForEachSystem(&WorldSystem::AfterFixedUpdate);
        time_.inFixedStep = false;
        ResumeRoutines(true);
    }
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    go->scene_ = buildingScene_ ? buildingScene_ : activeScene_.handle;
    objects_.push_back(std::move(owned));
    // Passing false keeps the default local values, so the child starts at its parent's origin. A
    // destroyed parent is ignored and the object becomes a root.
    if (parent && !parent->IsDestroyed()) go->transform().SetParent(&parent->transform(), false);
    return go;
}

GameObject* World::Find(std::string_view name) const {
    for (auto& go : objects_)
        if (!go->IsDestroyed() && go->activeInHierarchy() && go->name() == name) return go.get();
    return nullptr;
}

void World::OnComponentAttached(Component* component) {
    if (component->gameObject_->IsDestroyed()) {
        // A component added to a dying object is marked at once and gets neither Awake nor a place
        // in the lists.
        component->MarkDestroyed();
        return;
    }
    // Needed before the refresh, which uses the number as a list key.
    component->attachOrder_ = nextAttachOrder_++;
    RefreshComponent(component);
}

void World::RefreshComponent(Component* c) {
    if (c->IsDestroyed()) return;
    GameObject* go = c->gameObject_;
    bool active = go->activeInHierarchy();
    if (active && !c->awoken_) {
        // Set before the call, so that an Awake which toggles its object and comes back here isn't
        // run again.
        c->awoken_ = true;
        c->Awake();
        if (c->IsDestroyed() || go->IsDestroyed()) return;
        // Awake may have switched the object off, so the earlier value can't be used.
        active = go->activeInHierarchy();
    }
    bool shouldBeEnabled = active && c->enabled_;
    if (shouldBeEnabled && !c->enableState_) {
        // The state changes before the callback, so an OnEnable that disables its component finds
        // it enabled and gets a matching OnDisable.
        SetEnableState(c, true);
        c->OnEnable();
    } else if (!shouldBeEnabled && c->enableState_) {
        SetEnableState(c, false);
        c->OnDisable();
    }
    // Inactive objects lose their routines; disabling just the component leaves them running.
    if (!active) StopRoutinesOf(c);
}

void World::RefreshActivation(GameObject* root) {
    if (root->IsDestroyed()) return;
    // Index loops, re-reading the sizes: callbacks may add components or children, and pooled
    // objects toggle often enough that copying the lists would allocate every frame.
    for (size_t i = 0; i < root->components_.size(); ++i) RefreshComponent(root->components_[i].get());
    const auto& children = root->transform().children();
    for (size_t i = 0; i < children.size(); ++i) RefreshActivation(children[i]->gameObject());
}

void World::Destroy(Object* object) {
    // The early return keeps an object from being queued twice, including a child already marked
    // along with its parent.
    if (!object || object->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The whole subtree tests as gone at once.
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->MarkDestroyed();
            for (auto& c : g->components_) c->MarkDestroyed();
            for (Transform* t : g->transform().children()) stack.push_back(t->gameObject());
        }
    } else {
        object->MarkDestroyed();
    }
    destroyQueue_.push_back(object);
    hasDestroyed_ = true;
}

void World::DestroyObjectNow(GameObject* go) {
    // Callbacks run parent first; children go with their parent.
    std::vector<GameObject*> subtree{go};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* t : subtree[i]->transform().children()) subtree.push_back(t->gameObject());
    // Index loops: a callback may still add components to a dying object.
    for (GameObject* g : subtree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            StopRoutinesOf(c);
            if (c->enableState_) {
                SetEnableState(c, false);
                c->OnDisable();
            }
        }
    }
    // A second pass, so the whole subtree has had OnDisable before the first OnDestroy.
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_) {
                // A component destroyed by itself and then with its object in the same frame comes
                // by twice; clearing the flag first keeps OnDestroy to one call.
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
    // Detached last, so the callbacks can still reach the parent.
    go->transform().DetachFromParent();
}

void World::FlushDestroyed() {
    if (!hasDestroyed_) return;
    // Callbacks may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> queue;
        // Callbacks push onto the emptied destroyQueue_ while this batch is walked. Nothing is
        // freed until the queue stays empty, so the raw pointers in it remain valid.
        queue.swap(destroyQueue_);
        for (Object* o : queue) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyObjectNow(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                StopRoutinesOf(c);
                if (c->enableState_) {
                    SetEnableState(c, false);
                    c->OnDisable();
                }
                if (c->awoken_) {
                    c->awoken_ = false;
                    c->OnDestroy();
                }
            }
        }
    }
    hasDestroyed_ = false;
    for (auto& go : objects_) {
        if (go->IsDestroyed()) continue;
        auto& cs = go->components_;
        const auto gone = std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->IsDestroyed(); });
        if (gone == cs.end()) continue;
        cs.erase(gone, cs.end());
        // Reset so that it can't keep pointing at a component just freed.
        go->lastFound_ = nullptr;
    }
    // Children first out of the list is not needed: a destroyed subtree is detached as a whole.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& go) { return go->IsDestroyed(); }),
                   objects_.end());
}

void World::SetSceneOfSubtree(GameObject* object, int scene) {
    object->scene_ = scene;
    for (Transform* t : object->transform().children()) SetSceneOfSubtree(t->gameObject(), scene);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    // Only whole trees survive a load: keep the object's root.
    SetSceneOfSubtree(object->transform().root()->gameObject(), kDontDestroyOnLoadScene);
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = name;
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        // An unknown name gives an operation that is already finished, so code waiting for done
        // doesn't hang.
        op->failed_ = true;
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    loads_.push_back(op);
    return op;
}

void World::LoadScene(const std::string& name) { LoadSceneAsync(name); }

void World::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
    sceneLoadedListeners_.push_back(std::move(listener));
}

void World::ProcessSceneLoads() {
    // Each load climbs to 0.9 over two frames and then waits for its activation.
    std::vector<std::shared_ptr<SceneLoadOperation>> loads = loads_;
    // Walks a copy, since a builder or listener may queue another load and grow loads_.
    for (auto& op : loads) {
        if (op->progress_ < 0.9f) {
            // Progress goes 0, 0.45, 0.9, so the third pass is the first that can activate. With
            // allowSceneActivation off the load stays at 0.9.
            op->progress_ = std::min(0.9f, op->progress_ + 0.45f);
        } else if (op->allowSceneActivation) {
            ActivateScene(*op);
        }
    }
    loads_.erase(std::remove_if(loads_.begin(), loads_.end(), [](auto& op) { return op->done_; }), loads_.end());
}

void World::ActivateScene(SceneLoadOperation& op) {
    int old = activeScene_.handle;
    // Roots are enough, as Destroy takes their subtrees along. Objects kept by DontDestroyOnLoad
    // carry another scene number and don't match.
    for (auto& go : objects_)
        if (!go->IsDestroyed() && go->scene_ == old && !go->transform().parent()) Destroy(go.get());
    // Flushed before the resource sweep so that the old objects no longer hold their resources,
    // and before the builder so that their OnDestroy runs ahead of the new scene.
    FlushDestroyed();
    // What the old scene held is let go now; what the new one asks for while it settles stays.
    if (resourceSweepPending_) Resources::ReleaseMarked();
    Resources::MarkUnused();
    resourceSweepPending_ = true;
    resourceSweepTime_ = time_.unscaledTime + kResourceSettleSeconds;
    resourceSweepFrame_ = time_.frameCount + kResourceSettleFrames;

    // A new handle even for the same name, which tells a reloaded scene's objects from the earlier
    // ones.
    activeScene_ = Scene{op.sceneName_, nextSceneHandle_++};
    time_.sceneLoadTime = time_.time;
    buildingScene_ = activeScene_.handle;
    try {
        builders_[op.sceneName_]();
    } catch (const std::exception& e) {
        // The scene stays active with whatever was built before the exception, and the listeners
        // are still called.
        Log::Error("Scene '" + op.sceneName_ + "' failed to build :: " + e.what());
    }
    buildingScene_ = 0;
    op.progress_ = 1;
    op.done_ = true;
    // Copied because a listener may add another one.
    auto listeners = sceneLoadedListeners_;
    for (auto& l : listeners) l(activeScene_);
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (owner && !owner->gameObject()->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the game object '" + owner->gameObject()->name() +
                     "' is inactive");
        return {};
    }
    if (owner && owner->IsDestroyed()) return {};
    auto state = std::make_shared<RoutineState>();
    // The state now owns the coroutine, and FinishRoutine destroys it.
    state->root = routine.release();
    state->root.promise().state = state.get();
    state->current = state->root;
    state->owner = owner;
    // Listed before its first run, so a stop made from inside that run can find it. Resume then
    // carries it to its first wait before this returns.
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void World::Resume(const std::shared_ptr<RoutineState>& s) {
    // While this is set a stop only marks the routine, because a coroutine must not be destroyed
    // while it executes; FinishRoutine below does it after the return.
    s->running = true;
    s->wait = RoutineWait{};
    s->current.resume();
    while (s->resumeNow && !s->stopped) {
        s->resumeNow = false;
        s->current.resume();
    }
    s->running = false;
    FinishRoutine(*s);
}

void World::FinishRoutine(RoutineState& s) {
    // An empty root means the routine was already cleaned up, so repeated calls do nothing.
    if (!s.root) return;
    if (s.root.done()) {
        s.done = true;
        s.error = s.root.promise().error;
        if (s.error) {
            try {
                std::rethrow_exception(s.error);
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine failed :: ") + e.what());
            } catch (...) {
                Log::Error("Routine failed :: unknown error");
            }
        }
    } else if (!s.stopped) {
        return;
    }
    auto root = s.root;
    // Cleared before destroy, since destructors of the locals may call back in and must find the
    // routine finished.
    s.root = nullptr;
    s.current = nullptr;
    root.destroy();  // releases the routine's locals
}

void World::StopRoutine(const RoutineHandle& handle) {
    if (!handle.valid()) return;
    RoutineState& s = *handle.state();
    if (s.done || s.stopped) return;
    s.stopped = true;
    if (!s.running) FinishRoutine(s);
}

void World::StopRoutinesOf(const Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner && !s->done && !s->stopped) {
            s->stopped = true;
            if (!s->running) FinishRoutine(*s);
        }
}

size_t World::runningRoutineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->done && !s->stopped; }));
}

void World::ResumeRoutines(bool fixedPhase) {
    using Kind = RoutineWait::Kind;
    // Routines started during this pass have just run to their first wait and are left for the
    // next one.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, as the resumed routine may start others and make the list
        // reallocate.
        std::shared_ptr<RoutineState> s = routines_[i];
        if (s->done || s->stopped || s->running) continue;
        const RoutineWait& w = s->wait;
        bool ready = false;
        if (fixedPhase) {
            ready = w.kind == Kind::Fixed;
        } else {
            switch (w.kind) {
                case Kind::None: ready = true; break;
                case Kind::Frame: ready = time_.frameCount > w.frame; break;
                // The frame test stops a zero wait from resuming in the frame it began. The
                // epsilon lets a time of 1.9999999 meet a wait until 2.
                case Kind::ScaledTime: ready = time_.frameCount > w.frame && time_.time + kTimeEpsilon >= w.until; break;
                case Kind::RealTime:
                    ready = time_.frameCount > w.frame && time_.unscaledTime + kTimeEpsilon >= w.until;
                    break;
                case Kind::Until: ready = !w.ready || w.ready(); break;
                // A stopped routine counts as ended too, or its waiter would hang.
                case Kind::Routine: ready = !w.other || w.other->done || w.other->stopped; break;
                case Kind::Fixed: ready = false; break;
            }
        }
        if (ready) Resume(s);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->root; }),
                    routines_.end());
}

// ---------------------------------------------------------------- application

void World::Shutdown() {
    if (shutDown_) return;
    // Set before anything is destroyed, so callbacks can tell quitting from an ordinary destroy.
    quitting_ = true;
    for (auto& go : objects_)
        if (!go->IsDestroyed() && !go->transform().parent()) Destroy(go.get());
    FlushDestroyed();
    // Routines of destroyed components were stopped by the flush; this also ends those without an
    // owner.
    for (auto& s : routines_) {
        s->stopped = true;
        FinishRoutine(*s);
    }
    routines_.clear();
    shutDown_ = true;
}

}  // namespace eng
