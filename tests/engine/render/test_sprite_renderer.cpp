/*
 * Checks where sprites land on screen and what their vertices carry. Tests set up a
 * SpriteRenderer, tick the fixture's world and compare the resulting DrawCommand with hand-worked
 * pixel positions, mostly through ExpectCorners, which pairs vertices with expectations by texture
 * coordinate. The placement table covers pivot, position, roll, scale and flips; the other tests
 * cover the camera, atlas rects, colour, hidden renderers, sliced sprites, bounds and perspective.
 * Screen y grows with world y, whereas texture v runs downwards from the top, so a sprite's bottom
 * edge has the larger v.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace eng::test {
namespace {

// Where one corner of the sprite's texture rect must land on screen.
struct CornerAt {
    glm::vec2 uv;
    glm::vec2 pixel;
};

// Texel corners of a sprite covering its whole texture.
constexpr glm::vec2 kBottomLeft{0, 1}, kBottomRight{1, 1}, kTopRight{1, 0}, kTopLeft{0, 0};

// Looking vertices up by uv rather than by index makes the check independent of vertex order, and
// it shows a flip as a uv landing elsewhere. An empty list checks nothing, which the "odd_numbers"
// case relies on.
void ExpectCorners(const DrawCommand& cmd, const std::vector<CornerAt>& corners) {
    for (const CornerAt& c : corners) {
        const Vertex* found = nullptr;
        for (const Vertex& v : cmd.vertices)
            if (glm::length(v.uv - c.uv) < 1e-5f) found = &v;
        // The fatal check protects the dereferences below. It leaves only this helper, so the
        // calling test carries on after the failure.
        ASSERT_NE(found, nullptr) << "no vertex with uv " << c.uv.x << "," << c.uv.y;
        EXPECT_NEAR(found->position.x, c.pixel.x, 1e-2f) << "uv " << c.uv.x << "," << c.uv.y;
        EXPECT_NEAR(found->position.y, c.pixel.y, 1e-2f) << "uv " << c.uv.x << "," << c.uv.y;
    }
}

// The pivot is a fraction of the sprite measured from its bottom-left corner, and it is the point
// that lands on position. Example with pivot (0, 0), position (1, 2) and a roll of 90: the
// bottom-left stays at pixel (600, 700), the 1-unit width turns upwards to (600, 800), and the
// 0.5-unit height turns left to (550, 700).
struct PlacementCase {
    const char* name;
    glm::vec2 pivot;
    glm::vec3 position;
    float rollDegrees;
    glm::vec3 scale;
    bool flipX, flipY;
    std::vector<CornerAt> corners;
};

class SpritePlacementTest : public RenderFixture, public ::testing::WithParamInterface<PlacementCase> {};

// A 100x50 pixel sprite at 100 pixels per unit is 1 x 0.5 units; the fixture's camera shows
// 100 pixels per unit with world (0, 0) at pixel (500, 500).
TEST_P(SpritePlacementTest, CornersLandWhereThePivotTransformAndFlipsPutThem) {
    const PlacementCase& c = GetParam();
    GameObject* go = GameObject::Create("sprite");
    go->transform().setPosition(c.position);
    go->transform().setEulerAngles({0, 0, c.rollDegrees});
    go->transform().setLocalScale(c.scale);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = SolidSprite(100, 50, 100.f, c.pivot);
    r->flipX = c.flipX;
    r->flipY = c.flipY;
    world.Tick();
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0].label, "sprite");
    EXPECT_EQ(drawn()[0].texture, r->sprite->texture);
    ExpectCorners(drawn()[0], c.corners);
    // To the bit what the whole products of the object's and the camera's matrices give: a
    // shorter sum must not move a sprite by a rounding.
    glm::vec3 local[4];
    // These corners already include pivot and flips, because the object's matrix alone has to
    // carry them to the drawn positions in the flipped cases too. Their order must match the order
    // of the command's vertices.
    r->LocalCorners(local);
    const RenderView view = camera->view();
    const glm::mat4 m = go->transform().localToWorldMatrix();
    ASSERT_EQ(drawn()[0].vertices.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        glm::vec2 want;
        // Fatal because want is only meaningful once ToScreen has succeeded. The comparison after
        // it is deliberately exact, unlike the tolerance in ExpectCorners.
        ASSERT_TRUE(view.ToScreen(glm::vec3(m * glm::vec4(local[i], 1.f)), want));
        EXPECT_EQ(drawn()[0].vertices[i].position, want) << "corner " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpritePlacementTest,
    ::testing::Values(
        PlacementCase{"centred",
                      {0.5f, 0.5f}, {0, 0, 0}, 0, {1, 1, 1}, false, false,
                      {{kBottomLeft, {450, 475}}, {kBottomRight, {550, 475}}, {kTopRight, {550, 525}},
                       {kTopLeft, {450, 525}}}},
        PlacementCase{"bottom_left_pivot_moved",
                      {0, 0}, {1, 2, 0}, 0, {1, 1, 1}, false, false,
                      {{kBottomLeft, {600, 700}}, {kBottomRight, {700, 700}}, {kTopRight, {700, 750}},
                       {kTopLeft, {600, 750}}}},
        PlacementCase{"rotated_about_the_pivot",
                      {0, 0}, {1, 2, 0}, 90, {1, 1, 1}, false, false,
                      {{kBottomLeft, {600, 700}}, {kBottomRight, {600, 800}}, {kTopRight, {550, 800}},
                       {kTopLeft, {550, 700}}}},
        PlacementCase{"flip_x_mirrors_about_the_pivot",
                      {0, 0}, {1, 2, 0}, 0, {1, 1, 1}, true, false,
                      {{kBottomLeft, {600, 700}}, {kBottomRight, {500, 700}}, {kTopRight, {500, 750}},
                       {kTopLeft, {600, 750}}}},
        PlacementCase{"flip_y_with_bottom_pivot",
                      {0.5f, 0}, {0, 0, 0}, 0, {1, 1, 1}, false, true,
                      {{kBottomLeft, {450, 500}}, {kBottomRight, {550, 500}}, {kTopRight, {550, 450}},
                       {kTopLeft, {450, 450}}}},
        PlacementCase{"scaled",
                      {0.5f, 0.5f}, {0, 0, 0}, 0, {2, 3, 1}, false, false,
                      {{kBottomLeft, {400, 425}}, {kBottomRight, {600, 425}}, {kTopRight, {600, 575}},
                       {kTopLeft, {400, 575}}}},
        PlacementCase{"both_flips_and_half_turn_cancel",
                      {0.5f, 0.5f}, {0, 0, 0}, 180, {1, 1, 1}, true, true,
                      {{kBottomLeft, {450, 475}}, {kBottomRight, {550, 475}}, {kTopRight, {550, 525}},
                       {kTopLeft, {450, 525}}}},
        PlacementCase{"rotated_and_flipped_off_centre",
                      {0.25f, 0}, {-1, -1, 0}, -90, {1, 1, 1}, true, false,
                      // Flipped first (x in [-0.75, 0.25] mirrored), then turned a quarter clockwise.
                      {{kBottomLeft, {400, 375}}, {kBottomRight, {400, 475}}, {kTopRight, {450, 475}},
                       {kTopLeft, {450, 375}}}},
        // Numbers that round: only the check against the whole products.
        PlacementCase{"odd_numbers", {0.37f, 0.61f}, {0.123f, -2.71f, 0.5f}, 33.3f, {1.7f, -0.45f, 1}, true, false, {}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(RenderFixture, MovedAndZoomedCameraReframesTheSprite) {
    cameraObject->transform().setPosition({2, 1, -10});
    // orthographicSize is half the visible height: 1000 pixels / (2 * 2.5 units) = 200 per unit.
    // The 1 x 0.5 unit sprite becomes 200 x 100 pixels, and since camera and sprite share x and y
    // it sits around (500, 500).
    camera->orthographicSize = 2.5f;  // 200 pixels per unit
    GameObject* go = GameObject::Create("sprite");
    go->transform().setPosition({2, 1, 0});
    go->AddComponent<SpriteRenderer>()->sprite = SolidSprite(100, 50);
    world.Tick();
    ASSERT_EQ(drawn().size(), 1u);
    ExpectCorners(drawn()[0], {{kBottomLeft, {400, 450}}, {kTopRight, {600, 550}}});
}

TEST_F(RenderFixture, AtlasRectBecomesItsUvRectangle) {
    auto tex = Texture::Solid(200, 100, 0xffffffffu, "atlas");
    GameObject* go = GameObject::Create("frame");
    auto* r = go->AddComponent<SpriteRenderer>();
    // The rect is x, y, width, height from the texture's top-left. So u runs from 50 / 200 = 0.25
    // to 150 / 200 = 0.75, and v from 20 / 100 = 0.2 at the top to 70 / 100 = 0.7 at the bottom.
    // Pivot (0, 0) puts the bottom-left corner on the screen's centre.
    r->sprite = Sprite::Create(tex, {50, 20, 100, 50}, {0, 0});
    world.Tick();
    ASSERT_EQ(drawn().size(), 1u);
    // The rect's bottom-left pixel corner is (50, 70) of the texture, top-left origin.
    ExpectCorners(drawn()[0], {{{0.25f, 0.7f}, {500, 500}}, {{0.75f, 0.2f}, {600, 550}}});
}

TEST_F(RenderFixture, ColourAndAlphaReachEveryVertex) {
    GameObject* go = GameObject::Create("tinted");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = SolidSprite(10, 10);
    r->color = {1, 0.5f, 0.25f, 0.4f};
    world.Tick();
    ASSERT_EQ(drawn().size(), 1u);
    // The comparison is exact, so the colour has to arrive as it was set, with red, green and blue
    // not multiplied by the 0.4 alpha.
    for (const Vertex& v : drawn()[0].vertices) EXPECT_EQ(v.color, r->color);
}

// Three separate reasons to draw nothing: no sprite assigned, the component disabled, and the
// whole object inactive. The latter two do have a sprite, so only their state can hide them.
TEST_F(RenderFixture, NothingIsDrawnWithoutASpriteOrWhenHidden) {
    GameObject* empty = GameObject::Create("empty");
    empty->AddComponent<SpriteRenderer>();
    GameObject* off = GameObject::Create("off");
    off->AddComponent<SpriteRenderer>()->sprite = SolidSprite(10, 10);
    off->GetComponent<SpriteRenderer>()->setEnabled(false);
    GameObject* inactive = GameObject::Create("inactive");
    inactive->AddComponent<SpriteRenderer>()->sprite = SolidSprite(10, 10);
    inactive->SetActive(false);
    world.Tick();
    EXPECT_TRUE(drawn().empty());
}

TEST_F(RenderFixture, SlicedSpriteKeepsItsBordersAndStretchesTheMiddle) {
    // 30x30 pixels at 10 per unit: 3 x 3 units with 1-unit borders.
    auto sprite = SolidSprite(30, 30, 10.f);
    // Ten of 30 pixels on each side put the inner uv lines at 1/3 and 2/3. At 10 pixels per unit
    // each border is 1 unit wide, or 100 screen pixels.
    sprite->border = {10, 10, 10, 10};
    GameObject* go = GameObject::Create("panel");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = {6, 4};

    struct SizeCase {
        glm::vec2 size;
        float xs[4], ys[4];  // expected pixel grid lines
    };
    // For size 6 x 4 the panel spans x 200 to 800, with the borders ending at 300 and 700. For
    // width 1 the two 1-unit borders do not fit, so each is halved to 50 pixels and both inner
    // lines meet at 500. The height still has room, so the y lines do not change.
    const SizeCase cases[] = {
        {{6, 4}, {200, 300, 700, 800}, {300, 400, 600, 700}},
        // Narrower than both borders: they shrink together and the middle column vanishes.
        {{1, 4}, {450, 500, 500, 550}, {300, 400, 600, 700}},
    };
    // The uv lines are the same for both sizes: slicing moves positions, never texture
    // coordinates.
    const float us[4] = {0, 1.f / 3, 2.f / 3, 1};
    const float vsFromBottom[4] = {1, 2.f / 3, 1.f / 3, 0};
    for (const SizeCase& c : cases) {
        // A new size is picked up by the next tick without any further call.
        r->size = c.size;
        world.Tick();
        ASSERT_EQ(drawn().size(), 1u);
        const DrawCommand& cmd = drawn()[0];
        // A 4 x 4 grid of vertices makes nine quads of 6 indices, 54 in all. The counts hold even
        // when the middle column has no width, and its vertices remain distinguishable by uv.
        EXPECT_EQ(cmd.vertices.size(), 16u);
        EXPECT_EQ(cmd.indices.size(), 54u);
        std::vector<CornerAt> grid;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) grid.push_back({{us[i], vsFromBottom[j]}, {c.xs[i], c.ys[j]}});
        ExpectCorners(cmd, grid);
    }

    // The bounds follow the size left by the loop's last case, not the sprite's natural 3 x 3
    // units.
    EXPECT_EQ(r->bounds().size(), glm::vec3(1, 4, 0));
}

TEST_F(RenderFixture, BoundsFollowTheDrawnQuadInWorldSpace) {
    GameObject* go = GameObject::Create("sprite");
    go->transform().setPosition({1, 2, 3});
    go->transform().setEulerAngles({0, 0, 90});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = SolidSprite(100, 50, 100.f, {0, 0});
    // No tick has run, so bounds have to be worked out from the current transform and not from a
    // drawn command. The quarter turn about the bottom-left pivot gives x 0.5 to 1 and y 2 to 3;
    // extents are half of those spans.
    Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 0.75f, 1e-5f);
    EXPECT_NEAR(b.center.y, 2.5f, 1e-5f);
    EXPECT_NEAR(b.center.z, 3.f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.25f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 0.f, 1e-5f);
}

TEST_F(RenderFixture, PerspectiveCameraSkipsSpritesBehindIt) {
    camera->orthographic = false;
    GameObject* front = GameObject::Create("front");
    front->AddComponent<SpriteRenderer>()->sprite = SolidSprite(100, 100);
    GameObject* behind = GameObject::Create("behind");
    // The camera stands at z -10 looking towards positive z, so z -20 lies 10 units behind it.
    behind->transform().setPosition({0, 0, -20});
    behind->AddComponent<SpriteRenderer>()->sprite = SolidSprite(100, 100);
    world.Tick();
    EXPECT_EQ(DrawnLabels(), std::vector<std::string>{"front"});
    // 10 units away with a 60 degree view, a 1-unit sprite spans 1 / (2 * 10 * tan 30) of the height.
    const float expectedHeight = 1000.f / (20.f * std::tan(glm::radians(30.f)));
    ExpectCorners(drawn()[0], {{kBottomLeft, {500 - expectedHeight / 2, 500 - expectedHeight / 2}},
                               {kTopRight, {500 + expectedHeight / 2, 500 + expectedHeight / 2}}});
}

}  // namespace
}  // namespace eng::test
