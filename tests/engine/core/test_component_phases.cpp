#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace eng;

namespace {

// Each call of a phase, in the order the world made them.
struct Call {
    char phase;  // 'F'ixed, 'U'pdate, 'L'ate
    int id;
    bool operator==(const Call&) const = default;
};
void PrintTo(const Call& c, std::ostream* os) { *os << c.phase << c.id; }
std::vector<Call> g_calls;

class Tracked : public Component {
public:
    int id = 0;
    int made = 0;  // creation order, the order every phase runs in
};

// The types differ in which phases they override; the world must call exactly those.
class UpdateOnly : public Tracked {
protected:
    void Update() override { g_calls.push_back({'U', id}); }
};
class LateOnly : public Tracked {
protected:
    void LateUpdate() override { g_calls.push_back({'L', id}); }
};
class FixedOnly : public Tracked {
protected:
    void FixedUpdate() override { g_calls.push_back({'F', id}); }
};
class Silent : public Tracked {};
// Its Update adds to its parent type's: the parent's own override must keep it listed.
class Extended : public UpdateOnly {
protected:
    void Update() override {
        UpdateOnly::Update();
        g_calls.push_back({'U', -id});
    }
    void LateUpdate() override { g_calls.push_back({'L', id}); }
};

struct Kind {
    const char* name;
    bool fixed, update, late, extended;
};
const Kind kKinds[] = {
    {"update", false, true, false, false}, {"late", false, false, true, false},
    {"fixed", true, false, false, false},  {"silent", false, false, false, false},
    {"extended", false, true, true, true},
};

Tracked* Add(GameObject* go, int kind) {
    switch (kind) {
        case 0: return go->AddComponent<UpdateOnly>();
        case 1: return go->AddComponent<LateOnly>();
        case 2: return go->AddComponent<FixedOnly>();
        case 3: return go->AddComponent<Silent>();
        default: return go->AddComponent<Extended>();
    }
}

struct Entry {
    Ref<Tracked> component;
    int kind;
};

// What one frame must call, worked out from the world as it stands: every active and enabled
// component that overrides a phase, in creation order, fixed steps first.
std::vector<Call> Expected(const std::vector<Entry>& all, int fixedSteps) {
    std::vector<const Entry*> due;
    for (const Entry& e : all)
        if (e.component && e.component->isActiveAndEnabled()) due.push_back(&e);
    std::vector<Call> out;
    for (int step = 0; step < fixedSteps; ++step)
        for (const Entry* e : due)
            if (kKinds[e->kind].fixed) out.push_back({'F', e->component->id});
    for (const Entry* e : due) {
        if (!kKinds[e->kind].update) continue;
        out.push_back({'U', e->component->id});
        if (kKinds[e->kind].extended) out.push_back({'U', -e->component->id});
    }
    for (const Entry* e : due)
        if (kKinds[e->kind].late) out.push_back({'L', e->component->id});
    return out;
}

std::string Describe(const std::vector<Call>& calls) {
    std::string s;
    for (const Call& c : calls) s += std::string(1, c.phase) + std::to_string(c.id) + " ";
    return s;
}

// Random changes of a small world, each followed by frames: the calls the world makes match
// the calls worked out afresh from the components' types and states. The world stops calling a
// phase a type leaves empty, so this also checks nothing is dropped that still has work to do,
// whatever was disabled, deactivated, moved, re-enabled or destroyed in between.
TEST(ComponentPhases, EachPhaseCallsExactlyTheComponentsThatOverrideIt) {
    World world;  // fixed steps of 1/50 s under frames of 1/60 s: some frames have none
    std::mt19937 rng(20261231u);
    auto pick = [&](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    std::vector<Ref<GameObject>> objects;
    std::vector<Entry> all;
    int nextId = 1;
    auto make = [&](GameObject* go) {
        const int kind = static_cast<int>(pick(std::size(kKinds)));
        Tracked* c = Add(go, kind);
        c->id = nextId++;
        all.push_back({c, kind});
    };

    for (int step = 0; step < 500; ++step) {
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
        GameObject* go = objects.empty() ? nullptr : objects[pick(objects.size())].get();
        switch (objects.size() < 4 ? 0 : pick(8)) {
            case 0: {
                GameObject* made = GameObject::Create("o", pick(3) ? go : nullptr);
                objects.push_back(made);
                make(made);
                break;
            }
            case 1:
                make(go);
                break;
            case 2:
            case 3:
                go->SetActive(!go->activeSelf());
                break;
            case 4: {
                Entry& e = all[pick(all.size())];
                if (e.component) e.component->setEnabled(!e.component->enabled());
                break;
            }
            case 5: {
                GameObject* parent = objects[pick(objects.size())].get();
                go->transform().SetParent(parent == go ? nullptr : &parent->transform());
                break;
            }
            case 6:
                if (pick(2))
                    Object::Destroy(go);
                else if (Entry& e = all[pick(all.size())]; e.component)
                    Object::Destroy(e.component.get());
                world.FlushDestroyed();
                break;
            default:
                break;
        }
        // Two frames: the first runs the Starts of new components, and after it the world
        // knows which of them leave a phase empty.
        for (int frame = 0; frame < 2; ++frame) {
            const double before = world.time().fixedTime;
            g_calls.clear();
            world.Tick();
            const int fixedSteps = static_cast<int>((world.time().fixedTime - before) / world.time().fixedDeltaTime + 0.5);
            const std::vector<Call> expected = Expected(all, fixedSteps);
            ASSERT_EQ(g_calls, expected) << "step " << step << " frame " << frame << "\n got  " << Describe(g_calls)
                                         << "\n want " << Describe(expected);
        }
    }
}

// Each way of switching a component off and on again, after the world stopped calling the
// phases its type leaves empty: it comes back to exactly the phases it has, in its old place.
TEST(ComponentPhases, SwitchedOffAndOnComesBackToItsOwnPhases) {
    struct Way {
        const char* name;
        void (*off)(GameObject* parent, GameObject* self, Tracked* c);
        void (*on)(GameObject* parent, GameObject* self, Tracked* c);
    };
    const Way ways[] = {
        {"component", [](GameObject*, GameObject*, Tracked* c) { c->setEnabled(false); },
         [](GameObject*, GameObject*, Tracked* c) { c->setEnabled(true); }},
        {"object", [](GameObject*, GameObject* self, Tracked*) { self->SetActive(false); },
         [](GameObject*, GameObject* self, Tracked*) { self->SetActive(true); }},
        {"parent", [](GameObject* parent, GameObject*, Tracked*) { parent->SetActive(false); },
         [](GameObject* parent, GameObject*, Tracked*) { parent->SetActive(true); }},
        {"moved under an inactive object",
         [](GameObject*, GameObject* self, Tracked*) {
             GameObject* hidden = GameObject::Create("hidden");
             hidden->SetActive(false);
             self->transform().SetParent(&hidden->transform());
         },
         [](GameObject* parent, GameObject* self, Tracked*) { self->transform().SetParent(&parent->transform()); }},
    };
    for (const Way& way : ways) {
        World world;
        GameObject* parent = GameObject::Create("parent");
        GameObject* self = GameObject::Create("self", parent);
        auto* first = self->AddComponent<LateOnly>();
        first->id = 1;
        auto* second = self->AddComponent<Extended>();
        second->id = 2;
        auto* third = GameObject::Create("other")->AddComponent<UpdateOnly>();
        third->id = 3;
        world.RunFrames(2);
        way.off(parent, self, second);
        way.off(parent, self, first);
        world.RunFrames(2);
        way.on(parent, self, second);
        way.on(parent, self, first);
        g_calls.clear();
        world.Tick();
        EXPECT_EQ(g_calls, (std::vector<Call>{{'U', 2}, {'U', -2}, {'U', 3}, {'L', 1}, {'L', 2}}))
            << way.name << ": " << Describe(g_calls);
    }
}

}  // namespace
