/*
 * Checks what a canvas puts into its draw list: which images, in what order, with which corners,
 * colours and clip rects. A test builds a small tree under the fixture's canvas, collects a fresh
 * list with Draw() and compares the labels or single commands. Labels equal object names, so names
 * must stay unique where Find() is used. Only the tint test ticks the world; the others collect
 * right after building, so positions must be correct without a frame having run.
 */
#include "UiTestKit.h"

namespace uitest {
namespace {

using ::testing::ElementsAre;

TEST_F(UiTest, DrawsDepthFirstInHierarchyOrderAndSkipsInactive) {
    Image* back = ImageBox("back", canvasObject, {400.f, 300.f}, {800.f, 600.f});
    ImageBox("back.child", back->gameObject(), {10.f, 10.f}, {10.f, 10.f});
    Image* hidden = ImageBox("hidden", canvasObject, {1.f, 1.f}, {1.f, 1.f});
    ImageBox("hidden.child", hidden->gameObject(), {1.f, 1.f}, {1.f, 1.f});
    Image* off = ImageBox("disabled", canvasObject, {1.f, 1.f}, {1.f, 1.f});
    ImageBox("front", canvasObject, {1.f, 1.f}, {1.f, 1.f});
    // The inactive object takes hidden.child out with it, while the disabled component below only
    // has its own quad to lose.
    hidden->gameObject()->SetActive(false);
    off->setEnabled(false);

    EXPECT_THAT(Labels(Draw()), ElementsAre("back", "back.child", "front"));

    // Sibling order is draw order.
    back->transform().SetAsLastSibling();
    EXPECT_THAT(Labels(Draw()), ElementsAre("front", "back", "back.child"));

    canvas->setEnabled(false);
    EXPECT_TRUE(Draw().commands().empty());
}

TEST_F(UiTest, ImageQuadCoversItsRectInScreenPixels) {
    // At scale 2 the centre (100, 50) lands on pixel (200, 100) and 40 x 20 becomes 80 x 40, so x
    // runs 160..240 and y 80..120.
    scaler->scaleFactor = 2.f;
    Image* img = ImageBox("img", canvasObject, {100.f, 50.f}, {40.f, 20.f});
    img->setColor({1.f, 0.5f, 0.f, 1.f});
    DrawList list = Draw();
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& cmd = list.commands()[0];
    EXPECT_EQ(cmd.texture, nullptr);
    ASSERT_EQ(cmd.vertices.size(), 4u);
    // Vertices 0 and 2 are opposite corners, so these two pin the whole rect.
    ExpectNear(cmd.vertices[0].position, {160.f, 80.f});
    ExpectNear(cmd.vertices[2].position, {240.f, 120.f});
    EXPECT_EQ(cmd.vertices[0].color, Color(1.f, 0.5f, 0.f, 1.f));
    EXPECT_FALSE(cmd.clip.has_value());
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject* outer = Box("outer", canvasObject, {400.f, 300.f}, {100.f, 100.f});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = Box("inner", outer, {50.f, 50.f}, {50.f, 50.f});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* img = inner->AddComponent<Image>();
    img->setColor({1.f, 1.f, 1.f, 0.8f});
    ImageBox("sibling", canvasObject, {10.f, 10.f}, {10.f, 10.f});

    DrawList list = Draw();
    ASSERT_NE(Find(list, "inner"), nullptr);
    // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. The group on inner
    // also counts for the image on the same object.
    EXPECT_FLOAT_EQ(Find(list, "inner")->vertices[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(Find(list, "sibling")->vertices[0].color.a, 1.f);

    // A clear group hides its whole subtree.
    outer->GetComponent<CanvasGroup>()->alpha = 0.f;
    EXPECT_THAT(Labels(Draw()), ElementsAre("sibling"));
}

TEST_F(UiTest, MaskClipsAndCullsItsChildren) {
    GameObject* view = Box("view", canvasObject, {200.f, 200.f}, {100.f, 100.f});  // 150..250
    view->AddComponent<RectMask2D>();
    ImageBox("inside", view, {50.f, 50.f}, {40.f, 40.f});
    // Its centre is at y 150 + 400 = 550 on screen, far above the mask's top edge at 250, so no
    // command is made for it.
    ImageBox("outside", view, {50.f, 400.f}, {40.f, 40.f});
    GameObject* inner = Box("inner", view, {75.f, 50.f}, {50.f, 100.f});  // 200..250 across
    inner->AddComponent<RectMask2D>();
    // Centred at (225, 200) and 200 units square, it spills over both masks.
    ImageBox("nested", inner, {25.f, 50.f}, {200.f, 200.f});
    ImageBox("free", canvasObject, {600.f, 600.f}, {10.f, 10.f});

    DrawList list = Draw();
    EXPECT_THAT(Labels(list), ElementsAre("inside", "nested", "free"));
    const DrawCommand* inside = Find(list, "inside");
    ASSERT_TRUE(inside->clip.has_value());
    EXPECT_FLOAT_EQ(inside->clip->x, 150.f);
    EXPECT_FLOAT_EQ(inside->clip->width, 100.f);
    const DrawCommand* nested = Find(list, "nested");
    ASSERT_TRUE(nested->clip.has_value());
    EXPECT_FLOAT_EQ(nested->clip->x, 200.f);  // the overlap of both masks
    EXPECT_FLOAT_EQ(nested->clip->width, 50.f);
    EXPECT_FLOAT_EQ(nested->clip->y, 150.f);
    EXPECT_FLOAT_EQ(nested->clip->height, 100.f);
    EXPECT_FALSE(Find(list, "free")->clip.has_value());
}

TEST_F(UiTest, NestedCanvasDrawsOnItsOwn) {
    ImageBox("outer.img", canvasObject, {10.f, 10.f}, {10.f, 10.f});
    GameObject* sub = GameObject::Create("sub", canvasObject);
    Canvas* subCanvas = sub->AddComponent<Canvas>();
    ImageBox("sub.img", sub, {10.f, 10.f}, {10.f, 10.f});

    EXPECT_THAT(Labels(Draw()), ElementsAre("outer.img"));
    DrawList subList;
    subCanvas->CollectScreenDraws(subList);
    EXPECT_THAT(Labels(subList), ElementsAre("sub.img"));
}

TEST_F(UiTest, SelectableTintMultipliesTheColour) {
    Button* b = ButtonBox("b", canvasObject, {100.f, 100.f}, {50.f, 50.f});
    b->colors.fadeDuration = 0.f;
    b->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    b->GetComponent<Image>()->setColor({1.f, 0.f, 1.f, 1.f});
    b->setInteractable(false);
    world.Tick();
    // The product is taken per channel: (1, 0, 1, 1) times 0.5 gives (0.5, 0, 0.5, 0.5). Find()
    // points into the temporary list from Draw(), so its result must not be kept past this
    // comparison.
    EXPECT_EQ(Find(Draw(), "b")->vertices[0].color, Color(0.5f, 0.f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace uitest
