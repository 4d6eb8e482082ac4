#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/Core.h"

using namespace eng;

namespace {

// Joins a list of its own, like the engine's cameras and renderers, and notes its last Update.
class Listed : public Component {
public:
    Listed() { ListIn(ComponentListSlot<Listed>()); }
    void Update() override { lastUpdate = world().time().frameCount; }
    long long lastUpdate = -1;
};

bool ActiveByWalk(const GameObject* go) {
    for (const Transform* t = &go->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

std::vector<Listed*> ByScan(World& world) {
    std::vector<Listed*> out = world.FindObjectsOfType<Listed>();
    std::erase_if(out, [](Listed* c) { return !c->enabled(); });
    return out;
}

std::vector<Listed*> ByList(World& world) {
    std::vector<Listed*> out;
    const ListedView<Listed> listed = world.Listed<Listed>();
    for (size_t i = 0; i < listed.size(); ++i)
        if (!listed[i]->IsDestroyed()) out.push_back(listed[i]);
    return out;
}

// Random changes of a small world, checked after each one against a walk of the world: the
// list holds exactly the active and enabled components in FindObjectsOfType's order, cached
// activity matches the parents' flags, and a frame updates exactly the components that were
// active and enabled when it began.
TEST(ComponentLists, FollowEveryChangeOfTheWorld) {
    World world;
    std::mt19937 rng(20261230u);
    auto pick = [&](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Listed>> listed;
    auto anyObject = [&]() -> GameObject* { return objects.empty() ? nullptr : objects[pick(objects.size())].get(); };

    for (int step = 0; step < 600; ++step) {
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
        std::erase_if(listed, [](const Ref<Listed>& r) { return !r; });
        const size_t op = objects.size() < 4 ? 0 : pick(9);
        GameObject* go = anyObject();
        switch (op) {
            case 0: {  // a new object, often under another
                GameObject* made = GameObject::Create("o", pick(3) ? go : nullptr);
                objects.push_back(made);
                listed.push_back(made->AddComponent<Listed>());
                break;
            }
            case 1:  // a component added to an object made earlier keeps its object's place
                if (go) listed.push_back(go->AddComponent<Listed>());
                break;
            case 2:
            case 3:
                if (go) go->SetActive(!go->activeSelf());
                break;
            case 4:
                if (!listed.empty()) {
                    Listed* c = listed[pick(listed.size())].get();
                    c->setEnabled(!c->enabled());
                }
                break;
            case 5:
                if (go) {
                    GameObject* parent = pick(4) ? anyObject() : nullptr;
                    go->transform().SetParent(parent ? &parent->transform() : nullptr);
                }
                break;
            case 6:
                if (pick(3) == 0 && go)
                    Object::Destroy(go);
                else if (!listed.empty())
                    Object::Destroy(listed[pick(listed.size())].get());
                break;
            default: {
                std::vector<Listed*> due = ByScan(world);
                world.Tick();
                const long long frame = world.time().frameCount;
                for (auto& r : listed) {
                    if (!r) continue;
                    const bool wasDue = std::find(due.begin(), due.end(), r.get()) != due.end();
                    ASSERT_EQ(r->lastUpdate == frame, wasDue) << "step " << step;
                }
                break;
            }
        }
        ASSERT_EQ(ByList(world), ByScan(world)) << "step " << step << " op " << op;
        for (auto& r : objects) {
            if (!r) continue;
            ASSERT_EQ(r->activeInHierarchy(), ActiveByWalk(r.get())) << "step " << step << " op " << op;
        }
    }
}

// A child asked before its grandparent changes must not keep the old answer.
TEST(ComponentLists, ActivityOfADeepChildFollowsEveryAncestor) {
    World world;
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid", top);
    GameObject* leaf = GameObject::Create("leaf", mid);
    GameObject* elsewhere = GameObject::Create("elsewhere");
    ASSERT_TRUE(leaf->activeInHierarchy());
    top->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    mid->transform().SetParent(&elsewhere->transform());
    EXPECT_TRUE(leaf->activeInHierarchy());
    elsewhere->SetActive(false);
    EXPECT_FALSE(mid->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    mid->transform().SetParent(nullptr);
    EXPECT_TRUE(leaf->activeInHierarchy());
}

}  // namespace
