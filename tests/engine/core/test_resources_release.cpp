// Cached resources on scene changes: what the old scene alone held goes once the new scene has
// settled; what the new scene holds or asks for, or what outlives scenes, stays.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"

namespace eng {
namespace {

struct Picture {
    std::string path;
};
// A stage holds its pictures, as a stage file holds its textures.
struct Stage {
    std::vector<std::shared_ptr<Picture>> pictures;
};

// Holds a resource for as long as its object lives.
class Holder : public Component {
public:
    std::shared_ptr<Picture> picture;
    std::shared_ptr<Stage> stage;
};

class ResourcesRelease : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::Reset();
        Resources::RegisterLoader<Picture>([this](const std::string& path) {
            ++loads[path];
            return std::make_shared<Picture>(Picture{path});
        });
        Resources::RegisterLoader<Stage>([this](const std::string& path) {
            ++loads[path];
            auto stage = std::make_shared<Stage>();
            stage->pictures.push_back(Resources::Load<Picture>(path + "/back"));
            stage->pictures.push_back(Resources::Load<Picture>("shared/front"));
            return stage;
        });
    }
    void TearDown() override { Resources::Reset(); }

    // A scene whose one object holds `path` (a stage when it starts with "stage") and loads
    // `alsoLoads` without holding it.
    void Register(const std::string& scene, const std::string& path, const std::string& alsoLoads = "") {
        world.RegisterScene(scene, [path, alsoLoads] {
            auto* holder = GameObject::Create("holder")->AddComponent<Holder>();
            if (path.rfind("stage", 0) == 0) {
                holder->stage = Resources::Load<Stage>(path);
            } else if (!path.empty()) {
                holder->picture = Resources::Load<Picture>(path);
            }
            if (!alsoLoads.empty()) Resources::Load<Picture>(alsoLoads);
        });
    }

    // Loads a scene and runs until the old scene's leftovers have had their chance to go.
    void Change(const std::string& scene) {
        world.LoadScene(scene);
        world.RunFrames(3);
        ASSERT_EQ(world.activeScene().name, scene);
        Settle();
    }
    void Settle() {
        const int frames = static_cast<int>(World::kResourceSettleSeconds * 60) + World::kResourceSettleFrames + 1;
        world.RunFrames(frames);
    }

    // Whether `path` is still the same object: a released one is loaded afresh.
    bool Kept(const std::string& path) {
        const int before = loads[path];
        Resources::Load<Picture>(path);
        return loads[path] == before;
    }

    World world;
    std::map<std::string, int> loads;
};

TEST_F(ResourcesRelease, TheOldScenesOwnResourcesGoAndTheNewScenesStay) {
    struct Case {
        const char* what;
        const char* newHolds;
        const char* newAlsoLoads;
        const char* probe;
        bool kept;
    };
    const Case cases[] = {
        {"held by the old scene alone", "pic/b", "", "pic/a", false},
        {"held by the new scene too", "pic/a", "", "pic/a", true},
        {"asked for by the new scene, not held", "pic/b", "pic/a", "pic/a", true},
        {"what the new scene holds", "pic/b", "", "pic/b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Resources::UnloadAll();
        Register("Old", "pic/a");
        Register("New", c.newHolds, c.newAlsoLoads);
        Change("Old");
        Change("New");
        EXPECT_EQ(Kept(c.probe), c.kept);
    }
}

TEST_F(ResourcesRelease, AStagesPicturesGoWithItUnlessTheNextStageSharesThem) {
    Register("Week1", "stage1");
    Register("Week2", "stage2");
    Change("Week1");
    std::weak_ptr<Picture> back = Resources::Load<Picture>("stage1/back");
    std::weak_ptr<Picture> front = Resources::Load<Picture>("shared/front");
    Change("Week2");
    EXPECT_TRUE(back.expired()) << "a picture only the finished stage held";
    EXPECT_FALSE(front.expired()) << "a picture the next stage shares";
    EXPECT_EQ(loads["shared/front"], 1);
    EXPECT_EQ(loads["stage1"], 1);
    EXPECT_FALSE(Kept("stage1/back"));
}

TEST_F(ResourcesRelease, NothingGoesBeforeTheNewSceneHasSettled) {
    Register("Old", "pic/a");
    Register("New", "pic/b");
    Change("Old");
    world.LoadScene("New");
    world.RunFrames(3);
    // The new scene asks late (a loading routine): the old copy is still there to share.
    EXPECT_TRUE(Kept("pic/a"));
    Settle();
    EXPECT_TRUE(Kept("pic/a")) << "asked for after the change";
}

TEST_F(ResourcesRelease, WhatOutlivesScenesIsKept) {
    Register("Old", "");
    Register("New", "");
    Change("Old");
    auto* keeper = GameObject::Create("keeper")->AddComponent<Holder>();
    DontDestroyOnLoad(keeper->gameObject());
    keeper->picture = Resources::Load<Picture>("pic/kept");
    Resources::Load<Picture>("pic/dropped");
    Change("New");
    EXPECT_TRUE(Kept("pic/kept"));
    EXPECT_FALSE(Kept("pic/dropped"));
}

TEST_F(ResourcesRelease, AQuickSecondChangeDropsTheFirstOnesLeftovers) {
    Register("A", "pic/a");
    Register("B", "pic/b");
    Register("C", "pic/c");
    Change("A");
    world.LoadScene("B");
    world.RunFrames(3);
    world.LoadScene("C");
    world.RunFrames(3);
    ASSERT_EQ(world.activeScene().name, "C");
    // Not yet settled in C, but scene B never asked for A's picture.
    EXPECT_FALSE(Kept("pic/a"));
    Settle();
    EXPECT_FALSE(Kept("pic/b"));
}

TEST_F(ResourcesRelease, ReleaseUnusedDropsWhatNobodyHoldsAtOnce) {
    auto held = Resources::Load<Stage>("stage1");
    Resources::Load<Picture>("loose");
    ASSERT_EQ(Resources::CachedCount(), 4u);  // the stage, its two pictures, the loose one
    EXPECT_EQ(Resources::ReleaseUnused(), 1u);
    EXPECT_EQ(Resources::CachedCount(), 3u);
    held.reset();
    EXPECT_EQ(Resources::ReleaseUnused(), 3u) << "the stage and then the pictures only it held";
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

}  // namespace
}  // namespace eng
