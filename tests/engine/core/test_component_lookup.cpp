// GetComponent keeps its last answer per object. After each kind of change to an object's
// components, every lookup is checked against a fresh walk of the component list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace eng;

namespace {

class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};
// Not a component itself: reached from a component by a cross cast.
class Clickable {
public:
    virtual ~Clickable() = default;
};
class Button : public Component, public Clickable {};

// What GetComponent must give: the first component not destroyed that is a T.
template <class T> T* FirstByWalk(const GameObject& go) {
    for (const auto& c : go.components())
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

void ExpectLookupsMatchAWalk(const GameObject& go, const std::string& after) {
    // Each type twice: the second answer is the kept one.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(go.GetComponent<Base>(), FirstByWalk<Base>(go)) << after;
        EXPECT_EQ(go.GetComponent<Derived>(), FirstByWalk<Derived>(go)) << after;
        EXPECT_EQ(go.GetComponent<Other>(), FirstByWalk<Other>(go)) << after;
        EXPECT_EQ(go.GetComponent<Clickable>(), FirstByWalk<Clickable>(go)) << after;
        EXPECT_EQ(go.GetComponent<const Other>(), FirstByWalk<const Other>(go)) << after;
    }
}

struct Change {
    const char* name;
    std::function<void(World&, GameObject&)> apply;
};

// Destroys the first component of that exact type still alive.
template <class T> void DestroyFirst(GameObject& go) {
    for (const auto& c : go.components())
        if (!c->IsDestroyed() && typeid(*c) == typeid(T)) {
            Object::Destroy(c.get());
            return;
        }
}

TEST(ComponentLookup, KeptAnswersFollowEveryKindOfChange) {
    World world;
    GameObject* go = GameObject::Create("o");
    ExpectLookupsMatchAWalk(*go, "an object with no components");
    const std::vector<Change> changes = {
        {"a base added", [](World&, GameObject& g) { g.AddComponent<Base>(); }},
        {"a derived one after it", [](World&, GameObject& g) { g.AddComponent<Derived>(); }},
        {"the base destroyed (the derived one is now the first base)", [](World&, GameObject& g) { DestroyFirst<Base>(g); }},
        {"the frame ends and the destroyed one leaves the list", [](World& w, GameObject&) { w.Tick(); }},
        {"another component and a button added", [](World&, GameObject& g) {
             g.AddComponent<Other>();
             g.AddComponent<Button>();
         }},
        {"a second button added", [](World&, GameObject& g) { g.AddComponent<Button>(); }},
        {"the first button destroyed", [](World&, GameObject& g) { DestroyFirst<Button>(g); }},
        {"the derived one destroyed and the frame ended", [](World& w, GameObject& g) {
             DestroyFirst<Derived>(g);
             w.Tick();
         }},
        {"a base added again", [](World&, GameObject& g) { g.AddComponent<Base>(); }},
        {"every component destroyed", [](World& w, GameObject& g) {
             for (const auto& c : g.components()) Object::Destroy(c.get());
             w.Tick();
         }},
        {"a derived one added to the empty object", [](World&, GameObject& g) { g.AddComponent<Derived>(); }},
    };
    for (const Change& change : changes) {
        change.apply(world, *go);
        ExpectLookupsMatchAWalk(*go, std::string("after ") + change.name);
    }
}

// A second object's lookups are its own: each answers from its own components.
TEST(ComponentLookup, EachObjectKeepsItsOwnAnswer) {
    World world;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Base* onA = a->AddComponent<Base>();
    Derived* onB = b->AddComponent<Derived>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a->GetComponent<Base>(), onA);
        EXPECT_EQ(b->GetComponent<Base>(), onB);
        EXPECT_EQ(a->GetComponent<Derived>(), nullptr);
        EXPECT_EQ(b->GetComponent<Derived>(), onB);
    }
}

}  // namespace
