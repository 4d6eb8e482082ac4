/*
 * Pins down the order in which things are drawn. Sprites go by their layer's place in the
 * configured list, then by order within the layer, then by distance with the farthest first, and
 * last by creation; screen drawers follow after the camera passes in an order of their own. Most
 * tests build a scene, tick it and compare the labels drawn. The layer list is static state that
 * Set replaces as a whole, while a layer's id stays with its name. The render system is also
 * checked with several cameras, with none and without a back end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/backend/ScreenSpaceDrawer.h"
#include "engine/render/sprites/SortingLayers.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace eng::test {
namespace {

struct Placed {
    const char* name;
    const char* layer;
    int order;
    // A larger z is farther from the camera, so it is drawn earlier: "far" at 5 comes before
    // "near" at -5.
    float z;
};

struct SortCase {
    const char* name;
    // Listed back to front: the layer named first is drawn first.
    std::vector<std::string> layers;
    std::vector<Placed> objects;  // created in this order
    std::vector<std::string> expected;
};

class SortingTest : public RenderFixture, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortingTest, DrawOrderFollowsLayerOrderDistanceThenCreation) {
    const SortCase& c = GetParam();
    // Replaced before the renderers name their layers, so each name in these cases is already
    // known when it is given.
    SortingLayers::Set(c.layers);
    for (const Placed& p : c.objects) {
        GameObject* go = GameObject::Create(p.name);
        go->transform().setPosition({0, 0, p.z});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = SolidSprite(10, 10);
        r->setSortingLayerName(p.layer);
        r->sortingOrder = p.order;
    }
    world.Tick();
    EXPECT_EQ(DrawnLabels(), c.expected);
}

// Shared by two cases whose expected lists both differ from the creation order, so leaving the
// objects unsorted would fail. tie_a and tie_b differ in creation alone. bg_order2 is the nearest
// object of all, yet its lower order still puts it before bg_order5.
const std::vector<Placed> kScene = {
    {"fg", "Foreground", 0, 0},      {"bg_order5", "Background", 5, 0}, {"far", "Default", 0, 5},
    {"near", "Default", 0, -5},      {"order1", "Default", 1, 0},       {"tie_a", "Default", 0, 0},
    {"tie_b", "Default", 0, 0},      {"bg_order2", "Background", 2, -9},
};

INSTANTIATE_TEST_SUITE_P(
    Table, SortingTest,
    ::testing::Values(
        SortCase{"layers_back_to_front",
                 {"Background", "Default", "Foreground"},
                 kScene,
                 {"bg_order2", "bg_order5", "far", "tie_a", "tie_b", "near", "order1", "fg"}},
        // Reordering the layer list reorders the drawing without touching a renderer.
        SortCase{"layers_reordered",
                 {"Foreground", "Default", "Background"},
                 kScene,
                 {"fg", "far", "tie_a", "tie_b", "near", "order1", "bg_order2", "bg_order5"}},
        SortCase{"one_layer_orders_beat_distance",
                 {"Default"},
                 {{"near_high", "Default", 3, -9}, {"far_low", "Default", -3, 50}, {"mid", "Default", 0, 0}},
                 {"far_low", "mid", "near_high"}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(RenderFixture, UnknownSortingLayerDrawsOnDefaultAndWarnsOnce) {
    SortingLayers::Set({"Back", "Default", "Front"});
    LogCapture cap;
    // "Frnot" is not in the list, so its sprite belongs on Default, between the other two,
    // whatever the creation order.
    const Placed scene[] = {{"front", "Front", 0, 0}, {"typo", "Frnot", 0, 0}, {"back", "Back", 0, 0}};
    for (const Placed& p : scene) {
        auto* r = GameObject::Create(p.name)->AddComponent<SpriteRenderer>();
        r->sprite = SolidSprite(10, 10);
        r->setSortingLayerName(p.layer);
    }
    // With three frames, a warning given on each of them would be counted three times and fail the
    // check for exactly one.
    world.RunFrames(3);
    EXPECT_EQ(DrawnLabels(), (std::vector<std::string>{"back", "typo", "front"}));
    auto records = cap.Records();
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const LogRecord& r) { return r.text.find("Frnot") != std::string::npos; }),
              1);
}

TEST(SortingLayers, DefaultIsAlwaysThereAndIdsSurviveReordering) {
    // The list lacks Default, which is then put in front of it, so Front ends up at 2 and not at
    // 1.
    SortingLayers::Set({"Back", "Front"});
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Back", "Front"}));
    EXPECT_EQ(SortingLayers::ValueOf("Front"), 2);
    // An id stays with its name, while a value is the layer's place in the current list. After the
    // reordering below, Front has the same id but its value goes from 2 to 0.
    const int frontId = SortingLayers::NameToId("Front");
    EXPECT_NE(frontId, SortingLayers::kDefaultId);

    SortingLayers::Set({"Front", "Default", "Back"});
    EXPECT_EQ(SortingLayers::NameToId("Front"), frontId);
    EXPECT_EQ(SortingLayers::ValueOf("Front"), 0);
    EXPECT_EQ(SortingLayers::ValueOfId(frontId), 0);
    EXPECT_EQ(SortingLayers::IdToName(frontId), "Front");

    {
        LogCapture cap;
        EXPECT_EQ(SortingLayers::NameToId("Missing"), SortingLayers::kDefaultId);
        EXPECT_EQ(SortingLayers::ValueOf("Missing"), SortingLayers::ValueOf("Default"));
        EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Missing"));
    }
    SortingLayers::Set({"Back"});
    EXPECT_EQ(SortingLayers::IdToName(frontId), "Default") << "a dropped layer's id falls back";
    // The list outlives the test, so it is brought back to Default alone.
    SortingLayers::Reset();
    EXPECT_EQ(SortingLayers::Names(), std::vector<std::string>{"Default"});
}

TEST_F(RenderFixture, RendererSortingLayerIdMapsToItsName) {
    SortingLayers::Set({"Default", "UI"});
    auto* r = GameObject::Create("r")->AddComponent<SpriteRenderer>();
    // Set by id and read back by name, so both ways of choosing a layer must lead to the same
    // state.
    r->setSortingLayerID(SortingLayers::NameToId("UI"));
    EXPECT_EQ(r->sortingLayerName(), "UI");
    EXPECT_EQ(r->sortingLayerID(), SortingLayers::NameToId("UI"));
}

// A screen-space drawer that draws one rect labelled with its name.
class Overlay : public ScreenSpaceDrawer {
public:
    // The order is fixed at construction. Lower values draw first, and equal ones draw in creation
    // order, as ui_a and ui_b show.
    explicit Overlay(int order) : order_(order) {}
    int screenDrawOrder() const override { return order_; }
    void CollectScreenDraws(DrawList& out) override { out.AddRect({0, 0, 10, 10}, Colors::White, gameObject()->name()); }

private:
    int order_;
};

TEST_F(RenderFixture, ScreenDrawersComeAfterTheCamerasInTheirOwnOrder) {
    GameObject::Create("ui_top")->AddComponent<Overlay>(10);
    GameObject::Create("ui_a")->AddComponent<Overlay>(0);
    GameObject::Create("ui_b")->AddComponent<Overlay>(0);
    GameObject::Create("ui_back")->AddComponent<Overlay>(-5);
    // With -10 it would come first among the screen drawers, so its absence from the labels shows
    // that disabled ones are skipped.
    GameObject::Create("ui_off")->AddComponent<Overlay>(-10)->setEnabled(false);
    auto* sprite = GameObject::Create("world_sprite")->AddComponent<SpriteRenderer>();
    sprite->sprite = SolidSprite(10, 10);
    // Even so high an order must not lift a sprite over the screen drawers; ui_back at -5 still
    // comes after it.
    sprite->sortingOrder = 1000;
    world.Tick();
    EXPECT_EQ(DrawnLabels(), (std::vector<std::string>{"world_sprite", "ui_back", "ui_a", "ui_b", "ui_top"}));
}

TEST_F(RenderFixture, CamerasDrawInDepthOrderAndTheFirstClears) {
    camera->backgroundColor = Colors::Red;
    // The fixture's camera is the older one but gets the higher depth, so the new camera must draw
    // first and supply the clear colour.
    camera->depth = 1;
    GameObject* under = GameObject::Create("under camera");
    Camera* first = under->AddComponent<Camera>();
    first->backgroundColor = Colors::Blue;
    first->depth = -1;
    under->transform().setPosition({100, 0, -10});  // sees nothing but the far sprite
    auto* a = GameObject::Create("at_origin")->AddComponent<SpriteRenderer>();
    a->sprite = SolidSprite(10, 10);
    GameObject* farGo = GameObject::Create("far_right");
    farGo->transform().setPosition({100, 0, 0});
    farGo->AddComponent<SpriteRenderer>()->sprite = SolidSprite(10, 10);
    world.Tick();

    EXPECT_EQ(backend().clearColor(), Colors::Blue);
    // Each camera draws every renderer; the first camera's pass comes first.
    ASSERT_EQ(DrawnLabels(), (std::vector<std::string>{"at_origin", "far_right", "at_origin", "far_right"}));
    // The sprites are 100 units apart, yet both start at x = 495, because each lies straight ahead
    // of the camera whose pass it is in. Commands 0 and 3 are the off-centre ones.
    EXPECT_NEAR(drawn()[1].vertices[0].position.x, 495, 1e-2f) << "far_right centred for the first camera";
    EXPECT_NEAR(drawn()[2].vertices[0].position.x, 495, 1e-2f) << "at_origin centred for the second";
}

TEST_F(RenderFixture, NoCameraStillClearsAndDrawsTheScreenLayer) {
    // Leaves no active camera, so the sprite has nobody to draw it. The frame still begins, clears
    // to black and shows the screen drawer.
    cameraObject->SetActive(false);
    GameObject::Create("ui")->AddComponent<Overlay>(0);
    GameObject::Create("sprite")->AddComponent<SpriteRenderer>()->sprite = SolidSprite(10, 10);
    world.Tick();
    EXPECT_EQ(backend().clearColor(), Colors::Black);
    EXPECT_EQ(DrawnLabels(), std::vector<std::string>{"ui"});
}

// Counts the times it is asked to draw.
class CountingRenderer : public Renderer2D {
public:
    // Emits nothing, so a count of 0 shows that collecting was skipped altogether, not just that
    // no output came of it.
    void EmitDraws(const RenderView&, DrawList&) override { ++calls; }
    int calls = 0;
};

TEST(RenderSystem, DoesNothingWithoutABackend) {
    // A bare World, since the fixture would bring a back end with it.
    World world;
    GameObject::Create("cam")->AddComponent<Camera>();
    auto* r = GameObject::Create("r")->AddComponent<CountingRenderer>();
    auto& rs = world.GetSystem<RenderSystem>();
    world.RunFrames(3);
    EXPECT_EQ(r->calls, 0);
    EXPECT_EQ(rs.framesRendered(), 0);
    EXPECT_TRUE(rs.lastFrame().commands().empty());
    EXPECT_EQ(rs.backend(), nullptr);

    // Drawing starts with the next tick, and the three frames before it are not made up for: both
    // counters read 1.
    rs.SetBackend(std::make_unique<NullRenderBackend>());
    world.Tick();
    EXPECT_EQ(r->calls, 1);
    EXPECT_EQ(rs.framesRendered(), 1);
}

TEST_F(RenderFixture, LastFrameMatchesWhatTheBackendGot) {
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n)->AddComponent<SpriteRenderer>()->sprite = SolidSprite(8, 8);
    // The second frame must replace the first: if lastFrame() piled up, it would hold 6 commands
    // against the back end's 3.
    world.RunFrames(2);
    const auto& last = render().lastFrame().commands();
    // Both lists are indexed together below, so a difference in size has to stop the test.
    ASSERT_EQ(last.size(), drawn().size());
    for (size_t i = 0; i < last.size(); ++i) {
        EXPECT_EQ(last[i].label, drawn()[i].label);
        EXPECT_EQ(last[i].vertices.size(), drawn()[i].vertices.size());
        EXPECT_EQ(last[i].vertices[0].position, drawn()[i].vertices[0].position);
    }
    EXPECT_EQ(backend().framesEnded(), 2);
}

}  // namespace
}  // namespace eng::test
