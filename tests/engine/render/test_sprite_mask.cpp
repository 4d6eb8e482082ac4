/*
 * Checks how masks turn a sprite's drawing into clipped pieces. The tests build masks and masked
 * renderers in the fixture's world, run world.Tick(), then read the commands of that tick through
 * drawn(), so the scene has to be complete before the tick. A table pins the exact rectangles for
 * the inside, outside and no-interaction modes, while two further tests cover seams between pieces
 * and a mask being switched off. Rectangles are in pixels of a 1000 x 1000 screen, with 100 pixels
 * to a unit, world (0, 0) at (500, 500) and y growing with world y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/sprites/SpriteMask.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace eng::test {
namespace {

struct MaskAt {
    glm::vec3 position;
    float scale = 1.f;
    float rollDegrees = 0.f;
};

struct MaskCase {
    const char* name;
    std::vector<MaskAt> masks;  // each a 2 x 1 unit sprite (200 x 100 pixels on the fixture's screen)
    SpriteMaskInteraction interaction;
    std::vector<ClipRect> expectedClips;  // one command per piece; empty clip list = nothing drawn
    // When set, expectedClips is not looked at. An empty list alone means zero commands, so it
    // could not express a sprite drawn whole without a clip.
    bool unclipped = false;               // one command without a clip
};

// The tuple supplies the lexicographic order std::sort needs and compares all four numbers at
// once. Equality is exact, which works because the clips lie on whole pixels.
std::tuple<float, float, float, float> Key(const ClipRect& r) { return {r.x, r.y, r.width, r.height}; }

class SpriteMaskTest : public RenderFixture, public ::testing::WithParamInterface<MaskCase> {
protected:
    SpriteRenderer* AddMasked(SpriteMaskInteraction interaction) {
        auto* r = GameObject::Create("masked")->AddComponent<SpriteRenderer>();
        // At 4 x 4 units the sprite covers only pixels 300 to 700, yet the outside cases expect
        // pieces reaching the screen's edges: clips come from the masks and the screen, not from
        // the sprite's own extent.
        r->sprite = SolidSprite(400, 400);
        r->maskInteraction = interaction;
        return r;
    }
    void AddMask(const MaskAt& m) {
        GameObject* go = GameObject::Create("mask");
        go->transform().setPosition(m.position);
        go->transform().setLocalScale(glm::vec3(m.scale));
        // Only roll is set, so the mask stays parallel to the screen. At 90 degrees the 200 x 100
        // mask has a bounding rectangle 100 wide and 200 high, hence {450, 400, 100, 200} in the
        // table.
        go->transform().setEulerAngles({0, 0, m.rollDegrees});
        go->AddComponent<SpriteMask>()->sprite = SolidSprite(200, 100);
    }
};

TEST_P(SpriteMaskTest, RendererIsClippedToTheMaskRectangles) {
    const MaskCase& c = GetParam();
    for (const MaskAt& m : c.masks) AddMask(m);
    AddMasked(c.interaction);
    world.Tick();

    // Handled first because the loop below demands a clip on every command.
    if (c.unclipped) {
        ASSERT_EQ(drawn().size(), 1u);
        EXPECT_FALSE(drawn()[0].clip.has_value());
        return;
    }
    std::vector<std::tuple<float, float, float, float>> got, want;
    for (const auto& cmd : drawn()) {
        // Must be fatal, since the clip is dereferenced a few lines down.
        ASSERT_TRUE(cmd.clip.has_value());
        EXPECT_EQ(cmd.label, "masked");
        // Four vertices show that the cutting is left to the clip and the quad itself is not
        // trimmed.
        EXPECT_EQ(cmd.vertices.size(), 4u) << "every piece draws the whole sprite";
        got.push_back(Key(*cmd.clip));
    }
    for (const auto& r : c.expectedClips) want.push_back(Key(r));
    // Both lists are sorted so that a case does not depend on the order in which pieces are
    // emitted.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

// Worked example: a mask at (-5, -5) is centred on pixel (0, 0) and spans x -100 to 100 and y -50
// to 50. Inside, the screen cuts that to {0, 0, 100, 50}. Outside, no strip is left below it or to
// its left, so just the full-width piece above and the piece to its right remain. The case name
// becomes part of the test name, so it has to be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteMaskTest,
    ::testing::Values(
        MaskCase{"inside_centred", {{{0, 0, 0}}}, SpriteMaskInteraction::VisibleInsideMask, {{400, 450, 200, 100}}},
        MaskCase{"outside_centred_splits_in_four",
                 {{{0, 0, 0}}},
                 SpriteMaskInteraction::VisibleOutsideMask,
                 {{0, 0, 1000, 450}, {0, 550, 1000, 450}, {0, 450, 400, 100}, {600, 450, 400, 100}}},
        MaskCase{"outside_corner_mask_leaves_two",
                 {{{-5, -5, 0}}},
                 SpriteMaskInteraction::VisibleOutsideMask,
                 {{0, 50, 1000, 950}, {100, 0, 900, 50}}},
        MaskCase{"inside_corner_mask_is_cut_to_the_screen",
                 {{{-5, -5, 0}}},
                 SpriteMaskInteraction::VisibleInsideMask,
                 {{0, 0, 100, 50}}},
        MaskCase{"rotated_mask_uses_its_bounding_rectangle",
                 {{{0, 0, 0}, 1, 90}},
                 SpriteMaskInteraction::VisibleInsideMask,
                 {{450, 400, 100, 200}}},
        MaskCase{"outside_a_mask_over_everything_draws_nothing",
                 {{{0, 0, 0}, 20}},
                 SpriteMaskInteraction::VisibleOutsideMask,
                 {}},
        MaskCase{"inside_without_masks_draws_nothing", {}, SpriteMaskInteraction::VisibleInsideMask, {}},
        MaskCase{"inside_an_offscreen_mask_draws_nothing",
                 {{{40, 0, 0}}},
                 SpriteMaskInteraction::VisibleInsideMask,
                 {}},
        MaskCase{"outside_without_masks_is_the_whole_screen",
                 {},
                 SpriteMaskInteraction::VisibleOutsideMask,
                 {{0, 0, 1000, 1000}}},
        MaskCase{"no_interaction_ignores_masks", {{{0, 0, 0}}}, SpriteMaskInteraction::None, {}, true},
        // Overlapping masks: the second one's piece stops where the first one's starts, so no
        // pixel is drawn twice.
        MaskCase{"inside_overlapping_masks_stay_disjoint",
                 {{{0, 0, 0}}, {{1, 0, 0}}},
                 SpriteMaskInteraction::VisibleInsideMask,
                 {{400, 450, 200, 100}, {600, 450, 100, 100}}},
        MaskCase{"outside_two_masks",
                 {{{-3, 0, 0}}, {{3, 0, 0}}},
                 SpriteMaskInteraction::VisibleOutsideMask,
                 {{0, 0, 1000, 450}, {0, 550, 1000, 450}, {0, 450, 100, 100}, {300, 450, 400, 100},
                  {900, 450, 100, 100}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(RenderFixture, InsideAndOutsidePiecesTileTheScreenExactly) {
    // Odd sizes and positions: rounding must not leave seams or double-drawn rows.
    const MaskAt masks[] = {{{0.123f, -0.777f, 0}, 0.731f}, {{-2.5f, 3.3f, 0}, 1.37f, 17.f}, {{0.4f, -0.5f, 0}, 1.f}};
    for (const MaskAt& m : masks) {
        GameObject* go = GameObject::Create("mask");
        go->transform().setPosition(m.position);
        go->transform().setLocalScale(glm::vec3(m.scale));
        go->transform().setEulerAngles({0, 0, m.rollDegrees});
        go->AddComponent<SpriteMask>()->sprite = SolidSprite(200, 100);
    }
    auto* in = GameObject::Create("in")->AddComponent<SpriteRenderer>();
    in->sprite = SolidSprite(10, 10);
    in->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto* out = GameObject::Create("out")->AddComponent<SpriteRenderer>();
    out->sprite = SolidSprite(10, 10);
    out->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    // The first and third masks overlap, so this one tick exercises trimming between masks as well
    // as rounding. Commands of both renderers land in the same list and are judged together.
    world.Tick();

    // Every pixel centre is covered by exactly one piece.
    std::vector<ClipRect> pieces;
    for (const auto& cmd : drawn()) {
        ASSERT_TRUE(cmd.clip);
        pieces.push_back(*cmd.clip);
        // Whole-pixel edges keep a sampled centre, which ends in .5, from ever lying on a border
        // between two pieces.
        EXPECT_EQ(cmd.clip->x, std::round(cmd.clip->x));
        EXPECT_EQ(cmd.clip->y, std::round(cmd.clip->y));
    }
    // Steps of 7 give 143 x 143 sample points. A count of 0 would be a seam, 2 a pixel drawn
    // twice.
    for (int y = 0; y < 1000; y += 7) {
        for (int x = 0; x < 1000; x += 7) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            int covering = 0;
            for (const ClipRect& r : pieces)
                if (px >= r.x && px < r.x + r.width && py >= r.y && py < r.y + r.height) ++covering;
            ASSERT_EQ(covering, 1) << "pixel " << x << "," << y;
        }
    }
}

TEST_F(RenderFixture, DisabledMaskNoLongerClips) {
    GameObject* go = GameObject::Create("mask");
    auto* mask = go->AddComponent<SpriteMask>();
    mask->sprite = SolidSprite(200, 100);
    auto* r = GameObject::Create("masked")->AddComponent<SpriteRenderer>();
    r->sprite = SolidSprite(10, 10);
    r->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    world.Tick();
    // A 200 x 100 mask at the origin leaves the strips below, above, left and right of it.
    EXPECT_EQ(drawn().size(), 4u);
    mask->setEnabled(false);
    // The second tick is needed because drawn() shows the last tick's commands. With no active
    // mask the outside mode still carries a clip, now the whole screen.
    world.Tick();
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(Key(*drawn()[0].clip), Key(ClipRect{0, 0, 1000, 1000}));
}

}  // namespace
}  // namespace eng::test
