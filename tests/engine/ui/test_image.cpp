/*
 * Draws one image per case through the canvas and checks the vertices, texture coordinates and
 * index counts that reach the draw list. The fixture places a 100 x 100 image; a test changes its
 * fill, border, aspect or pivot settings and draws again, since geometry is read from the draw
 * list and not from the image. Partial fills run from a table of expected outlines, and the other
 * tests set up their own sprites. Vertex order is part of what is checked: quads start at the
 * bottom-left corner and have the top-right one at index 2.
 */
#include <vector>

#include "UiTestKit.h"

namespace uitest {
namespace {

class ImageTest : public UiTest {
protected:
    // A 100 x 100 image at the screen's bottom-left corner: pixels read as percent of the rect.
    ImageTest() { image = ImageBox("img", canvasObject, {50.f, 50.f}, {100.f, 100.f}); }

    // Returns an empty vector when nothing was drawn. The count is checked with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    std::vector<glm::vec2> Positions() {
        DrawList list = Draw();
        std::vector<glm::vec2> out;
        if (list.commands().empty()) return out;
        EXPECT_EQ(list.commands().size(), 1u);
        for (const auto& v : list.commands()[0].vertices) out.push_back(v.position);
        return out;
    }

    Image* image = nullptr;
};

struct FillCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    Image::FillMethod method;
    // Its meaning depends on the method: a horizontal side, a vertical side or one of the
    // Origin360 values.
    int origin;
    bool clockwise;
    float amount;
    // The outline in drawing order; empty means that no draw command may be produced at all.
    std::vector<glm::vec2> expected;
};

class ImageFill : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, ProducesTheFilledShape) {
    const FillCase& c = GetParam();
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->setFillAmount(c.amount);
    DrawList list = Draw();
    if (c.expected.empty()) {
        EXPECT_TRUE(list.commands().empty());
        return;
    }
    // Stops the test here on a mismatch, as the lines below index the command and its vertices.
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& cmd = list.commands()[0];
    ASSERT_EQ(cmd.vertices.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(cmd.vertices[i].position, c.expected[i], 0.01f);
    }
    // Quads are two triangles; fans one triangle per edge step.
    EXPECT_EQ(cmd.indices.size(), 3 * (c.expected.size() - 2));
}

using FM = Image::FillMethod;
using O360 = Image::Origin360;

// Radial rows list the centre first, then the rim from the middle of the origin's side through
// each corner passed, to where the sweep ends. A third clockwise from the top is 120 degrees, 30
// below horizontal, so it meets the right side at 50 - 50 * tan(30) = 21.1325. A sweep that ends
// on a corner lists that corner once, while a full turn repeats its first rim point to close the
// fan.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageFill,
    ::testing::Values(
        FillCase{"horizontal_left_quarter", FM::Horizontal, Image::OriginHorizontal::Left, true, 0.25f,
                 {{0, 0}, {25, 0}, {25, 100}, {0, 100}}},
        FillCase{"horizontal_right_quarter", FM::Horizontal, Image::OriginHorizontal::Right, true, 0.25f,
                 {{75, 0}, {100, 0}, {100, 100}, {75, 100}}},
        FillCase{"vertical_bottom_half", FM::Vertical, Image::OriginVertical::Bottom, true, 0.5f,
                 {{0, 0}, {100, 0}, {100, 50}, {0, 50}}},
        FillCase{"vertical_top_half", FM::Vertical, Image::OriginVertical::Top, true, 0.5f,
                 {{0, 50}, {100, 50}, {100, 100}, {0, 100}}},
        FillCase{"horizontal_full", FM::Horizontal, 0, true, 1.f, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
        FillCase{"nothing_at_zero", FM::Radial360, O360::Top, true, 0.f, {}},
        FillCase{"radial_top_cw_quarter", FM::Radial360, O360::Top, true, 0.25f,
                 {{50, 50}, {50, 100}, {100, 100}, {100, 50}}},
        FillCase{"radial_top_ccw_quarter", FM::Radial360, O360::Top, false, 0.25f,
                 {{50, 50}, {50, 100}, {0, 100}, {0, 50}}},
        FillCase{"radial_bottom_cw_half", FM::Radial360, O360::Bottom, true, 0.5f,
                 {{50, 50}, {50, 0}, {0, 0}, {0, 100}, {50, 100}}},
        FillCase{"radial_right_ccw_to_a_corner", FM::Radial360, O360::Right, false, 0.125f,
                 {{50, 50}, {100, 50}, {100, 100}}},
        FillCase{"radial_top_cw_three_eighths", FM::Radial360, O360::Top, true, 0.375f,
                 {{50, 50}, {50, 100}, {100, 100}, {100, 0}}},
        FillCase{"radial_top_cw_third", FM::Radial360, O360::Top, true, 1.f / 3.f,
                 {{50, 50}, {50, 100}, {100, 100}, {100, 21.1325f}}},
        FillCase{"radial_left_cw_full", FM::Radial360, O360::Left, true, 1.f,
                 {{50, 50}, {0, 50}, {0, 100}, {100, 100}, {100, 0}, {0, 0}, {0, 50}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(ImageTest, FillAmountIsClamped) {
    image->setFillAmount(3.f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);
    image->setFillAmount(-1.f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.f);
}

// A partial fill crops the sprite instead of squeezing it. The sprite spans u 0.5 to 1, so a
// quarter of it ends at 0.5 + 0.25 * 0.5 = 0.625. v grows downward, which puts the bottom edge at
// 1.
TEST_F(ImageTest, FilledSpriteKeepsItsTextureCoordinates) {
    // The sprite is the right half of a 200 x 100 texture.
    auto tex = Texture::Solid(200, 100, 0xffffffffu, "sheet");
    image->setSprite(Sprite::Create(tex, {100, 0, 100, 100}));
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->setFillAmount(0.25f);
    DrawList list = Draw();
    ASSERT_EQ(list.commands().size(), 1u);
    const auto& v = list.commands()[0].vertices;
    EXPECT_EQ(list.commands()[0].texture, tex);
    ExpectNear(v[0].uv, {0.5f, 1.f});    // bottom-left of the sprite
    ExpectNear(v[1].uv, {0.625f, 1.f});  // a quarter across
    ExpectNear(v[2].uv, {0.625f, 0.f});
}

TEST_F(ImageTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    auto sprite = Sprite::Create(Texture::Solid(30, 30, 0xffffffffu), {0, 0, 30, 30});
    sprite->border = {10.f, 10.f, 10.f, 10.f};
    image->setSprite(sprite);
    image->type = Image::Type::Sliced;
    RectTransform::Of(image->gameObject())->setSizeDelta({100.f, 60.f});  // centred at (50, 50)
    DrawList list = Draw();
    ASSERT_EQ(list.commands().size(), 1u);
    const auto& v = list.commands()[0].vertices;
    // A 4 x 4 grid of shared vertices, row by row from the bottom; its 9 cells of 6 indices make
    // the 54 below.
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(list.commands()[0].indices.size(), 54u);
    // Borders keep their 10 units at each end, while the texture is cut at 10 / 30 and 20 / 30
    // whatever the rect's size.
    const float xs[4] = {0, 10, 90, 100}, ys[4] = {20, 30, 70, 80};
    const float us[4] = {0.f, 1.f / 3.f, 2.f / 3.f, 1.f};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(j * 4 + i);
            ExpectNear(v[static_cast<size_t>(j * 4 + i)].position, {xs[i], ys[j]});
            EXPECT_NEAR(v[static_cast<size_t>(j * 4 + i)].uv.x, us[i], 1e-5f);
        }
}

// Borders of 10 and 30 do not fit in a width of 20, so both scale by 20 / 40 to 5 and 15. The
// inner columns then meet at 40 + 5 = 60 - 15 = 45, leaving the middle no width and no overlap.
TEST_F(ImageTest, SlicedBordersShrinkInASmallRect) {
    auto sprite = Sprite::Create(Texture::Solid(30, 30, 0xffffffffu), {0, 0, 30, 30});
    sprite->border = {10.f, 10.f, 30.f, 10.f};
    image->setSprite(sprite);
    image->type = Image::Type::Sliced;
    RectTransform::Of(image->gameObject())->setSizeDelta({20.f, 100.f});  // x 40..60
    DrawList list = Draw();
    const auto& v = list.commands()[0].vertices;
    EXPECT_NEAR(v[1].position.x, 45.f, 1e-3f);  // 10 of 40 border units fit as 5 of 20
    EXPECT_NEAR(v[2].position.x, 45.f, 1e-3f);
}

// A 2:1 sprite in a square of 100 becomes 100 x 50, and the pivot decides where the spare height
// goes: split evenly for a centred pivot, all above the sprite for one at the bottom.
TEST_F(ImageTest, PreserveAspectFitsTheSpriteAtThePivot) {
    image->setSprite(Sprite::Create(Texture::Solid(200, 100, 0xffffffffu), {0, 0, 200, 100}));
    image->preserveAspect = true;
    auto p = Positions();
    ASSERT_EQ(p.size(), 4u);
    ExpectNear(p[0], {0.f, 25.f});
    ExpectNear(p[2], {100.f, 75.f});

    RectTransform::Of(image->gameObject())->setPivot({0.5f, 0.f});
    p = Positions();
    ExpectNear(p[0], {0.f, 50.f});  // the pivot moved the rect up half; the sprite sits on its bottom
    ExpectNear(p[2], {100.f, 100.f});
}

TEST_F(ImageTest, SetNativeSizeTakesTheSpritePixels) {
    RectTransform* rt = RectTransform::Of(image->gameObject());
    // Stretched anchors give the later call something to collapse; with anchors apart, the size
    // would also depend on the parent.
    rt->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    image->SetNativeSize();  // no sprite: nothing changes
    EXPECT_EQ(rt->anchorMax(), glm::vec2(1.f));
    // The sprite covers half the texture's height, so a result of 64 x 32 shows that the sprite's
    // rect is used and not the texture's size.
    image->setSprite(Sprite::Create(Texture::Solid(64, 64, 0xffffffffu), {0, 0, 64, 32}));
    image->SetNativeSize();
    EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
    ExpectNear(rt->rect().size(), {64.f, 32.f});
}

// Runs on the base fixture, which adds no image of its own, so the single command belongs to the
// raw image.
TEST_F(UiTest, RawImageShowsItsUvRect) {
    Box("raw", canvasObject, {50.f, 50.f}, {100.f, 100.f});
    auto* raw = GameObject::Find("raw")->AddComponent<RawImage>();
    raw->texture = Texture::Solid(8, 8, 0xff0000ffu);
    // The rect's y is its top edge in texture space: v runs from 0.5 at the top to 0.5 + 0.5 = 1
    // at the bottom, and u from 0.25 to 0.75.
    raw->uvRect = {0.25f, 0.5f, 0.5f, 0.5f};
    DrawList list = Draw();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, raw->texture);
    ExpectNear(list.commands()[0].vertices[0].uv, {0.25f, 1.f});  // bottom-left
    ExpectNear(list.commands()[0].vertices[2].uv, {0.75f, 0.5f});  // top-right
}

}  // namespace
}  // namespace uitest
