/*
 * Places rects on a canvas and reads back where they land in pixels, from the canvas scale through
 * anchors, pivot and offsets to transform scale, rotation and the safe area. Each test sets
 * screen, scaler or rect values and then asks for bounds or corners. Apart from the safe area test
 * there is no world tick in between, so the layout has to be right as soon as it is read.
 * Coordinates run upward from the bottom left, and outside the two tables the numbers assume an
 * 800 x 600 canvas at scale 1 until a test resizes the screen.
 */
#include <cmath>

#include "UiTestKit.h"

namespace uitest {
namespace {

// ---------------------------------------------------------------- canvas scale

struct ScaleCase {
    const char* name;
    glm::ivec2 screen;
    CanvasScaler::ScaleMode mode;
    // Goes into scaleFactor. The ScaleWithScreenSize rows hold 1 here and expect it to play no
    // part: same_aspect still comes to 2.
    float constant;
    // 0 follows the width ratio alone, 1 the height ratio alone; only ScaleWithScreenSize rows
    // depend on it.
    float match;
    float expected;
};

class CanvasScale : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, FollowsTheScreen) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.screen.x, c.screen.y);
    scaler->uiScaleMode = c.mode;
    scaler->scaleFactor = c.constant;
    scaler->referenceResolution = {800.f, 600.f};
    scaler->matchWidthOrHeight = c.match;
    // Read straight after the setters, without a tick, so a scale cached from the earlier settings
    // would fail here.
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
    // The canvas size is in units, pixels over scale: 1600 x 600 at 1.5 would be about 1067 x 400.
    // The tolerance is wider than for the scale because these values run to hundreds.
    ExpectNear(canvas->size(), glm::vec2(c.screen) / c.expected, 1e-2f);
}

// On a 1600 x 600 screen against 800 x 600 the ratios are 2 across and 1 up. Half a match gives
// the geometric mean, sqrt(2 * 1) = 1.414, not the average 1.5. With the same aspect both ratios
// are 2, so a match of 0.3 changes nothing. A constant factor of 0 counts as 1, which keeps the
// division by the scale valid.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasScale,
    ::testing::Values(
        ScaleCase{"constant", {1000, 500}, CanvasScaler::ScaleMode::ConstantPixelSize, 1.5f, 0.f, 1.5f},
        ScaleCase{"constant_zero_falls_back", {1000, 500}, CanvasScaler::ScaleMode::ConstantPixelSize, 0.f, 0.f, 1.f},
        ScaleCase{"same_aspect", {1600, 1200}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.f, 0.3f, 2.f},
        ScaleCase{"wide_match_width", {1600, 600}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.f, 0.f, 2.f},
        ScaleCase{"wide_match_height", {1600, 600}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.f, 1.f, 1.f},
        ScaleCase{"wide_match_half", {1600, 600}, CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.f, 0.5f,
                  1.41421356f}),
    [](const auto& tp) { return std::string(tp.param.name); });

// ---------------------------------------------------------------- anchors, pivot, size

struct LayoutCase {
    const char* name;
    // Anchors are fractions of the parent rect and the pivot a fraction of the rect itself;
    // position and size delta are in canvas units.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 screenMin, screenMax;  // pixels, on a canvas scaled by 2
};

class RectLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, PlacesCornersOnAScaledCanvas) {
    const LayoutCase& c = GetParam();
    // 1600 x 1200 over 800 x 600 is 2 on both axes, so the scale is 2 whatever matchWidthOrHeight
    // holds, which this test leaves alone.
    Screen::SetSize(1600, 1200);
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800.f, 600.f};
    // A full-canvas panel in between, so the child is laid out against a parent rect.
    GameObject* panel = GameObject::Create("panel", canvasObject);
    RectTransform::Of(panel)->StretchToParent();
    RectTransform* rt = RectTransform::Of(GameObject::Create("child", panel));
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setAnchoredPosition(c.anchoredPosition);
    rt->setSizeDelta(c.sizeDelta);

    // The corners go round from the bottom left: bottom right, top right, top left. They are in
    // screen pixels.
    auto corners = rt->GetWorldCorners();
    ExpectNear(corners[0], c.screenMin);
    ExpectNear(corners[2], c.screenMax);
    ExpectNear(corners[1], {c.screenMax.x, c.screenMin.y});
    ExpectNear(corners[3], {c.screenMin.x, c.screenMax.y});
    // rect() is in canvas units, so the pixel size is halved by the canvas scale of 2.
    ExpectNear(rt->rect().size(), (c.screenMax - c.screenMin) / 2.f);
    // rect() has its origin at the pivot.
    ExpectNear(rt->rect().min(), -c.pivot * rt->rect().size());
}

// Taking half_span_odd_pivot: on the 800 x 600 canvas the anchors span 200..600 by 150..450, and
// the size is that span plus the delta, 420 x 320. The pivot (0, 1) starts from the span's top
// left, (200, 450), and moves by (10, -10) to (210, 440). The rect therefore covers 210..630 by
// 120..440, which doubles to the pixels in the row.
INSTANTIATE_TEST_SUITE_P(
    Table, RectLayout,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {700, 550}, {900, 650}},
        LayoutCase{"bottom_left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {20, 40}, {220, 140}},
        LayoutCase{"top_right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1380, 1080}, {1580, 1180}},
        LayoutCase{"stretched_with_margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {20, 40}, {1580, 1160}},
        LayoutCase{"top_bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}, {0, 1070}, {1600, 1190}},
        LayoutCase{"half_span_odd_pivot", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 1}, {10, -10}, {20, 20}, {420, 240},
                   {1260, 880}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// ---------------------------------------------------------------- offsets and sizes

TEST_F(UiTest, OffsetsMoveOneEdgeEach) {
    RectTransform* rt = RectTransform::Of(GameObject::Create("r", canvasObject));
    rt->StretchToParent();
    rt->setOffsetMin({10.f, 20.f});
    // Measured from the parent's top right corner, so negative values move the edges inward: 800 -
    // 30 = 770 and 600 - 40 = 560.
    rt->setOffsetMax({-30.f, -40.f});
    auto b = rt->GetScreenBounds();
    EXPECT_FLOAT_EQ(b.x, 10.f);
    EXPECT_FLOAT_EQ(b.y, 20.f);
    EXPECT_FLOAT_EQ(b.x + b.width, 770.f);
    EXPECT_FLOAT_EQ(b.y + b.height, 560.f);
    ExpectNear(rt->offsetMin(), {10.f, 20.f});
    ExpectNear(rt->offsetMax(), {-30.f, -40.f});
}

TEST_F(UiTest, SizeWithCurrentAnchorsIgnoresTheSpan) {
    RectTransform* rt = RectTransform::Of(GameObject::Create("r", canvasObject));
    rt->SetAnchors({0.f, 0.25f}, {0.5f, 0.75f});  // 400 x 300 of span
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100.f);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, 500.f);
    ExpectNear(rt->rect().size(), {100.f, 500.f});
    // The delta is the wanted size less the anchor span: 100 - 400 = -300 and 500 - 300 = 200.
    ExpectNear(rt->sizeDelta(), {-300.f, 200.f});
}

// ---------------------------------------------------------------- transform scale and rotation

TEST_F(UiTest, TransformScaleAndRotationApplyAboutThePivot) {
    GameObject* parent = Box("parent", canvasObject, {400.f, 300.f}, {200.f, 100.f});
    GameObject* child = Box("child", parent, {100.f, 50.f}, {20.f, 20.f});  // centred in the parent
    RectTransform* p = RectTransform::Of(parent);
    RectTransform* c = RectTransform::Of(child);

    parent->transform().setLocalScale({2.f, 2.f, 1.f});
    auto b = p->GetScreenBounds();
    EXPECT_FLOAT_EQ(b.width, 400.f);
    EXPECT_FLOAT_EQ(b.height, 200.f);
    ExpectNear(b.center(), {400.f, 300.f});
    // Children scale with their parent.
    EXPECT_FLOAT_EQ(c->GetScreenBounds().width, 40.f);
    // The scaled child covers 380..420 by 280..320; at its own size it would end at 410 and 310
    // and miss this point.
    EXPECT_TRUE(c->ContainsScreenPoint({418.f, 318.f}));

    parent->transform().setLocalScale({1.f, 1.f, 1.f});
    parent->transform().setLocalEulerAngles({0.f, 0.f, 90.f});
    b = p->GetScreenBounds();
    // The turn goes through sine and cosine, so the swapped sides are only nearly exact.
    EXPECT_NEAR(b.width, 100.f, 1e-3f);
    EXPECT_NEAR(b.height, 200.f, 1e-3f);
    EXPECT_TRUE(p->ContainsScreenPoint({400.f, 390.f}));   // inside once turned upright
    EXPECT_FALSE(p->ContainsScreenPoint({490.f, 300.f}));  // was inside before the turn
}

TEST_F(UiTest, LayoutFollowsParentsAndTheScreen) {
    GameObject* parent = Box("parent", canvasObject, {400.f, 300.f}, {200.f, 100.f});
    RectTransform* child = RectTransform::Of(GameObject::Create("child", parent));
    child->StretchToParent();
    EXPECT_FLOAT_EQ(child->GetScreenBounds().x, 300.f);

    // Nothing is set on the child: its left edge follows the parent's, 500 - 200 / 2 = 400.
    RectTransform::Of(parent)->setAnchoredPosition({500.f, 300.f});
    EXPECT_FLOAT_EQ(child->GetScreenBounds().x, 400.f);
    RectTransform::Of(parent)->setSizeDelta({400.f, 100.f});
    EXPECT_FLOAT_EQ(child->GetScreenBounds().width, 400.f);

    // A full-canvas rect follows a resized screen.
    RectTransform* full = RectTransform::Of(GameObject::Create("full", canvasObject));
    full->StretchToParent();
    Screen::SetSize(1024, 768);
    EXPECT_FLOAT_EQ(full->GetScreenBounds().width, 1024.f);
    EXPECT_FLOAT_EQ(full->GetScreenBounds().height, 768.f);

    // Moved under another parent, a rect lays out against it.
    child->transform().SetParent(&full->transform(), false);
    // Its stretching anchors came along, so it fills the new parent's 1024 instead of the 400 it
    // had.
    EXPECT_FLOAT_EQ(child->GetScreenBounds().width, 1024.f);
}

// ---------------------------------------------------------------- safe area

TEST_F(UiTest, SafeAreaFitterFollowsTheSafeArea) {
    Screen::SetSize(1000, 500);
    // Leaves out 50 pixels on the left and right and 20 at the top of the 1000 x 500 screen.
    Screen::SetSafeArea({50.f, 0.f, 900.f, 480.f});
    GameObject* go = GameObject::Create("safe", canvasObject);
    go->AddComponent<SafeAreaFitter>();
    world.Tick();
    auto b = RectTransform::Of(go)->GetScreenBounds();
    EXPECT_FLOAT_EQ(b.x, 50.f);
    EXPECT_FLOAT_EQ(b.width, 900.f);
    EXPECT_FLOAT_EQ(b.height, 480.f);

    // Now the strip left out is at the bottom, so the fitter has to move the lower edge and give
    // back the sides, not just keep what it first applied. The change is read after a tick.
    Screen::SetSafeArea({0.f, 20.f, 1000.f, 480.f});
    world.Tick();
    b = RectTransform::Of(go)->GetScreenBounds();
    EXPECT_FLOAT_EQ(b.x, 0.f);
    EXPECT_FLOAT_EQ(b.y, 20.f);
    EXPECT_FLOAT_EQ(b.width, 1000.f);

    // Others expect the whole screen once it is theirs again.
    Screen::SetSafeArea({0.f, 0.f, static_cast<float>(savedScreen_.x), static_cast<float>(savedScreen_.y)});
}

}  // namespace
}  // namespace uitest
