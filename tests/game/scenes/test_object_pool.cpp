// The object pool: what Get hands out, what each way of returning does to the active state,
// and how entries destroyed behind its back (with their scene) are dropped.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {
namespace {

// Puts objects through a SceneObjectPool and checks its two lists, inUseObjects and freeObjects. A
// test registers an object with AddInUse, gives it back with Return or ReturnAll, and then sees
// what Get hands out. Other tests destroy pooled objects directly or through their parent and
// check that the pool's next call passes over them. The last test leaves the pool aside and builds
// object trees with ObjectTemplate.
class ObjectPoolTest : public ::testing::Test {
protected:
    eng::GameObject* Make(const char* name) { return eng::GameObject::Create(name); }
    // Copies raw pointers in list order, so one comparison checks identity, order and length
    // together; a leftover entry fails it as surely as a wrong one.
    static std::vector<eng::GameObject*> Objects(const std::vector<eng::Ref<eng::GameObject>>& list) {
        std::vector<eng::GameObject*> out;
        for (const auto& o : list) out.push_back(o.get());
        return out;
    }
    // Declared before the pool, so it is built first and destroyed last: the pool lets go of its
    // references while the world still exists.
    eng::World world;
    SceneObjectPool pool;
};

// The returns leave {a, b} free. The first Get moves a to the in-use list, the second takes b, and
// the third gives nullptr because the pool makes nothing by itself.
TEST_F(ObjectPoolTest, GetHandsOutTheFirstFreeObjectActivated) {
    eng::GameObject* a = Make("a");
    eng::GameObject* b = Make("b");
    pool.AddInUse(a);
    pool.AddInUse(b);
    pool.Return(a, false);
    pool.Return(b, false);

    EXPECT_EQ(pool.Get(), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(Objects(pool.inUseObjects), std::vector<eng::GameObject*>{a});
    EXPECT_EQ(Objects(pool.freeObjects), std::vector<eng::GameObject*>{b});
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), nullptr) << "none left";
}

struct ReturnCase {
    const char* name;
    // Takes the object even though ReturnAll has no use for it, so that all cases share one
    // signature.
    std::function<void(SceneObjectPool&, eng::GameObject*)> give;
    bool activeAfter;
};

class ObjectPoolReturnTest : public ObjectPoolTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ObjectPoolReturnTest, FreesTheObjectAndSetsItsActiveStateAsAsked) {
    eng::GameObject* o = Make("o");
    pool.AddInUse(o);
    GetParam().give(pool, o);
    EXPECT_TRUE(pool.inUseObjects.empty());
    EXPECT_EQ(Objects(pool.freeObjects), std::vector<eng::GameObject*>{o});
    EXPECT_EQ(o->activeSelf(), GetParam().activeAfter);
}

// The name function supplies the suffix of each test name, which googletest requires to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, ObjectPoolReturnTest,
    ::testing::Values(ReturnCase{"ReturnLeavesItActive", [](SceneObjectPool& p, eng::GameObject* o) { p.Return(o); }, true},
                      ReturnCase{"ReturnInactive", [](SceneObjectPool& p, eng::GameObject* o) { p.Return(o, false); },
                                 false},
                      ReturnCase{"ReturnActive", [](SceneObjectPool& p, eng::GameObject* o) { p.Return(o, true); }, true},
                      ReturnCase{"ReturnAllDeactivates", [](SceneObjectPool& p, eng::GameObject*) { p.ReturnAll(); },
                                 false}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(ObjectPoolTest, ReturnAllFreesEveryInUseObjectInOrder) {
    eng::GameObject* a = Make("a");
    eng::GameObject* b = Make("b");
    pool.AddInUse(a);
    pool.AddInUse(b);
    pool.ReturnAll();
    EXPECT_TRUE(pool.inUseObjects.empty());
    EXPECT_EQ(Objects(pool.freeObjects), (std::vector<eng::GameObject*>{a, b}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

// The second Return finds o already free. With a second entry, {o, o}, two Get calls would give
// the same object to two callers.
TEST_F(ObjectPoolTest, ReturningTwiceKeepsOneFreeEntry) {
    eng::GameObject* o = Make("o");
    pool.AddInUse(o);
    pool.Return(o);
    pool.Return(o);
    EXPECT_EQ(pool.freeObjects.size(), 1u);
    EXPECT_EQ(pool.Get(), o);
    EXPECT_EQ(pool.Get(), nullptr) << "never handed to two callers";
}

TEST_F(ObjectPoolTest, GetOnAFreeListOfDestroyedObjectsGivesNoneAndEmptiesIt) {
    for (const char* name : {"a", "b"}) {
        eng::GameObject* o = Make(name);
        pool.AddInUse(o);
        pool.Return(o, false);
        // No frame runs between this and Get, so the pool has to recognise entries destroyed
        // within the current frame.
        eng::Object::Destroy(o);
    }
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_TRUE(pool.freeObjects.empty());
}

// After the returns the free list is {kept, goneFree} and the in-use list is {goneInUse}, so one
// dead entry sits in each list.
TEST_F(ObjectPoolTest, DestroyedEntriesAnywhereInTheListsAreDropped) {
    eng::GameObject* kept = Make("kept");
    eng::GameObject* goneFree = Make("goneFree");
    eng::GameObject* goneInUse = Make("goneInUse");
    pool.AddInUse(kept);
    pool.AddInUse(goneFree);
    pool.AddInUse(goneInUse);
    pool.Return(kept, false);
    pool.Return(goneFree, false);  // behind `kept`, not at the front
    eng::Object::Destroy(goneFree);
    eng::Object::Destroy(goneInUse);
    world.Tick();

    // A live object is at the front, so Get could succeed without looking further; the checks
    // below demand that the dead entry behind it and the one in use are gone too.
    EXPECT_EQ(pool.Get(), kept);
    EXPECT_EQ(Objects(pool.inUseObjects), std::vector<eng::GameObject*>{kept});
    EXPECT_TRUE(pool.freeObjects.empty());
}

// The pool looks for dead entries only when something was destroyed since its last look; each
// way an object can die between two calls must still be seen.
TEST_F(ObjectPoolTest, ADeathBetweenTwoCallsIsSeenHoweverItCame) {
    struct Death {
        const char* name;
        std::function<void(eng::World&, eng::GameObject* victim, eng::GameObject* parent)> kill;
    };
    const std::vector<Death> deaths = {
        {"destroyed", [](eng::World&, eng::GameObject* v, eng::GameObject*) { eng::Object::Destroy(v); }},
        {"destroyed and gone at the frame's end",
         [](eng::World& w, eng::GameObject* v, eng::GameObject*) {
             eng::Object::Destroy(v);
             w.Tick();
         }},
        {"destroyed with its parent", [](eng::World&, eng::GameObject*, eng::GameObject* p) { eng::Object::Destroy(p); }},
    };
    for (const Death& death : deaths) {
        // A new pool for each death starts with empty lists, so entries from an earlier case
        // cannot affect the result.
        SceneObjectPool fresh;
        eng::GameObject* parent = Make("parent");
        eng::GameObject* first = Make("first");
        eng::GameObject* victim = eng::GameObject::Create("victim", parent);
        eng::GameObject* last = Make("last");
        // Leaves {first, victim, last} free, with the victim between two objects that survive.
        for (eng::GameObject* o : {first, victim, last}) {
            fresh.AddInUse(o);
            fresh.Return(o, false);
        }
        EXPECT_EQ(fresh.Get(), first) << death.name;  // a look with nothing dead
        death.kill(world, victim, parent);
        // With first handed out, the dead victim heads the free list; Get must pass over it and
        // reach last.
        EXPECT_EQ(fresh.Get(), last) << death.name;
        EXPECT_EQ(fresh.Get(), nullptr) << death.name;
        EXPECT_EQ(Objects(fresh.inUseObjects), (std::vector<eng::GameObject*>{first, last})) << death.name;
    }
}

TEST_F(ObjectPoolTest, DestroyAllDestroysBothListsAtOnce) {
    eng::GameObject* a = Make("a");
    eng::GameObject* b = Make("b");
    pool.AddInUse(a);
    pool.AddInUse(b);
    pool.Return(b);
    // A Ref tests false once its object is destroyed, which a raw pointer cannot show. One object
    // is in use and the other free, so both lists are covered, and no frame runs before the
    // checks.
    eng::Ref<eng::GameObject> refA = a, refB = b;
    pool.DestroyAll();
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    EXPECT_TRUE(pool.inUseObjects.empty());
    EXPECT_TRUE(pool.freeObjects.empty());
}

TEST_F(ObjectPoolTest, ATemplateMakesAFreshTreeEachTime) {
    int made = 0;
    ObjectTemplate prefab([&](eng::GameObject* parent) {
        ++made;
        eng::GameObject* root = eng::GameObject::Create("item", parent);
        eng::GameObject::Create("part", root);
        return root;
    });
    eng::GameObject* parent = Make("parent");
    eng::GameObject* first = prefab.Instantiate(parent);
    eng::GameObject* second = prefab.Instantiate();
    EXPECT_EQ(made, 2);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform().parent(), &parent->transform());
    // One child means the second tree got its own part; neither the first tree's part nor a shared
    // root is involved.
    EXPECT_EQ(second->transform().childCount(), 1);
    // A template without a builder yields nullptr instead of calling an empty function.
    EXPECT_EQ(ObjectTemplate(nullptr).Instantiate(), nullptr);
}

}  // namespace
}  // namespace bb
