/*
 * Builds small scenes, lets a change happen between two frames and compares the labels that reach
 * the null back end with an expected list. Each table case starts from the same five objects,
 * which have been through one frame before the change is applied, and the frame drawn last is the
 * one judged. The closing test leaves the world out and feeds the null back end directly with
 * frames of growing and shrinking size.
 */
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/backend/ScreenSpaceDrawer.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace eng::test {
namespace {

// Labels its rectangle with its object's name, so a panel can be told apart in DrawnLabels just as
// a sprite can.
class Panel : public ScreenSpaceDrawer {
public:
    void CollectScreenDraws(DrawList& out) override { out.AddRect({0, 0, 10, 10}, Colors::White, gameObject()->name()); }
};

// Three sprites of equal layer, order and depth (drawn in creation order) and two screen
// panels of equal order; each case changes the scene before a frame.
struct ListCase {
    const char* name;
    // Gets the objects by index: 0 to 2 are the sprites a, b and c, 3 and 4 the panels u1 and u2.
    // It runs between two ticks and may tick the world itself.
    std::function<void(World&, std::vector<GameObject*>&, Camera*)> act;
    std::vector<std::string> expected;
};

class RenderListTest : public RenderFixture, public ::testing::WithParamInterface<ListCase> {};

TEST_P(RenderListTest, DrawsWhatIsActiveAndEnabledInCreationOrder) {
    std::vector<GameObject*> made;
    for (const char* n : {"a", "b", "c"}) {
        made.push_back(GameObject::Create(n));
        made.back()->AddComponent<SpriteRenderer>()->sprite = SolidSprite(10, 10);
    }
    for (const char* n : {"u1", "u2"}) {
        made.push_back(GameObject::Create(n));
        made.back()->AddComponent<Panel>();
    }
    // Puts all five objects through a frame before the change, so a case tests leaving or
    // rejoining a running scene and not just the first frame.
    world.Tick();
    GetParam().act(world, made, camera);
    world.Tick();
    EXPECT_EQ(DrawnLabels(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenderListTest,
    ::testing::Values(
        ListCase{"unchanged", [](World&, std::vector<GameObject*>&, Camera*) {}, {"a", "b", "c", "u1", "u2"}},
        ListCase{"disabled_renderer_and_panel",
                 [](World&, std::vector<GameObject*>& m, Camera*) {
                     m[1]->GetComponent<SpriteRenderer>()->setEnabled(false);
                     m[3]->GetComponent<Panel>()->setEnabled(false);
                 },
                 {"a", "c", "u2"}},
        ListCase{"enabled_again_keeps_creation_place",
                 [](World& w, std::vector<GameObject*>& m, Camera*) {
                     m[0]->SetActive(false);
                     m[3]->SetActive(false);
                     // Lets one frame pass with both objects inactive; without it, switching off
                     // and on would cancel out unseen. Afterwards a and u1 must be back at the
                     // front of their groups, not at the end like new objects.
                     w.Tick();
                     m[0]->SetActive(true);
                     m[3]->SetActive(true);
                 },
                 {"a", "b", "c", "u1", "u2"}},
        ListCase{"destroyed_this_frame",
                 [](World&, std::vector<GameObject*>& m, Camera*) {
                     // One call takes a whole object, the other just a component whose object
                     // lives on. Neither c nor u2 may appear in the very next frame.
                     Object::Destroy(m[2]);
                     Object::Destroy(m[4]->GetComponent<Panel>());
                 },
                 {"a", "b", "u1"}},
        ListCase{"under_an_inactive_parent",
                 [](World&, std::vector<GameObject*>& m, Camera*) {
                     GameObject* off = GameObject::Create("off");
                     // The parent is inactive before the children move under it, so a and u2 must
                     // drop out through the change of parent alone.
                     off->SetActive(false);
                     m[0]->transform().SetParent(&off->transform());
                     m[4]->transform().SetParent(&off->transform());
                 },
                 {"b", "c", "u1"}},
        ListCase{"parent_deactivated_after_parenting",
                 [](World&, std::vector<GameObject*>& m, Camera*) {
                     // Here the parenting comes first, so switching off a has to reach down to b
                     // as well.
                     m[1]->transform().SetParent(&m[0]->transform());
                     m[0]->SetActive(false);
                 },
                 {"c", "u1", "u2"}},
        ListCase{"camera_disabled", [](World&, std::vector<GameObject*>&, Camera* cam) { cam->setEnabled(false); }, {"u1", "u2"}},
        ListCase{"layer_outside_the_cameras_mask",
                 [](World&, std::vector<GameObject*>& m, Camera* cam) {
                     // The mask clears bit 9 alone. So b is skipped, while c on layer 31, the top
                     // bit of the 32-bit value, is still drawn.
                     m[1]->layer = 9;
                     m[2]->layer = 31;
                     cam->cullingMask = ~(1u << 9);
                 },
                 {"a", "c", "u1", "u2"}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The null back end reuses last frames' commands for their storage; what it reports must still
// be exactly the last frame, whatever the frames before held.
TEST(NullRenderBackend, ReportsExactlyTheLastFrameAcrossFrameSizes) {
    NullRenderBackend backend;
    auto texture = Texture::Solid(2, 2, 0xffffffffu, "t");
    int frameNo = 0;
    // The counts shrink, grow, drop to zero and come back, so storage is reused across both kinds
    // of frame. For example, frame 1 leaves three clipped, textured commands, and frame 2 needs
    // one that is neither.
    for (int count : {3, 1, 4, 0, 2, 5}) {
        ++frameNo;
        backend.BeginFrame(Colors::White);
        for (int i = 0; i < count; ++i) {
            DrawCommand cmd;
            cmd.label = std::to_string(frameNo) + "." + std::to_string(i);
            // Odd frames draw clipped and textured, even ones plain and unclipped.
            if (frameNo % 2) {
                cmd.texture = texture;
                cmd.clip = ClipRect{1, 2, 3, 4};
            }
            // Command 0 has one vertex and command 4 has five, so a reused slot that added to its
            // old vertices would show too many.
            cmd.vertices.resize(static_cast<size_t>(i + 1));
            backend.Draw(cmd);
        }
        backend.EndFrame();
        // The loop below indexes up to count, so a wrong size has to stop the test here.
        ASSERT_EQ(backend.commands().size(), static_cast<size_t>(count)) << "frame " << frameNo;
        for (int i = 0; i < count; ++i) {
            const DrawCommand& got = backend.commands()[static_cast<size_t>(i)];
            EXPECT_EQ(got.label, std::to_string(frameNo) + "." + std::to_string(i));
            EXPECT_EQ(got.vertices.size(), static_cast<size_t>(i + 1));
            EXPECT_EQ(got.texture != nullptr, frameNo % 2 == 1);
            EXPECT_EQ(got.clip.has_value(), frameNo % 2 == 1);
        }
    }
}

}  // namespace
}  // namespace eng::test
