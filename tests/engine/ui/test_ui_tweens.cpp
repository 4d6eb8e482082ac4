/*
 * Runs UI tweens on the test world's frame clock and reads the results back from the components
 * they drive. Nothing waits on real time: a test starts its tweens, advances frames, then checks
 * getters, screen bounds or the draw list. The typing tests look at the text after each frame
 * instead, because the steps on the way matter there as much as the final line.
 */
#include "engine/core/tween/Tween.h"

#include "UiTestKit.h"

namespace uitest {
namespace {

// 30 frames of 1/60 s: a half-second tween is done.
constexpr int kHalfSecond = 30;

TEST_F(UiTest, RectTweensMoveSizeAndScale) {
    GameObject* go = Box("panel", canvasObject, {100.f, 100.f}, {100.f, 100.f});
    RectTransform* rt = RectTransform::Of(go);

    DOAnchorPos(*rt, {300.f, 200.f}, 0.5f);
    // 15 frames is 0.25 s, half the tween. Only strict bounds are checked, so the test does not
    // depend on the easing curve.
    world.RunFrames(kHalfSecond / 2);
    EXPECT_GT(rt->anchoredPosition().x, 100.f);
    EXPECT_LT(rt->anchoredPosition().x, 300.f);
    world.RunFrames(kHalfSecond);
    ExpectNear(rt->anchoredPosition(), {300.f, 200.f});

    // Both axes run at once on one position, so each tween must leave the other's component alone
    // to end at (0, 50).
    DOAnchorPosX(*rt, 0.f, 0.5f);
    DOAnchorPosY(*rt, 50.f, 0.5f);
    DOSizeDelta(*rt, {20.f, 40.f}, 0.5f);
    world.RunFrames(kHalfSecond + 1);
    ExpectNear(rt->anchoredPosition(), {0.f, 50.f});
    ExpectNear(rt->rect().size(), {20.f, 40.f});

    // Scale tweens drive the transform, and the layout follows them.
    DOScale(*rt, 3.f, 0.5f);
    world.RunFrames(kHalfSecond + 1);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(3.f));
    auto b = rt->GetScreenBounds();
    // The 20 x 40 box at scale 3 covers 60 x 120, and its centre stays put.
    EXPECT_FLOAT_EQ(b.width, 60.f);
    EXPECT_FLOAT_EQ(b.height, 120.f);
    ExpectNear(b.center(), {0.f, 50.f});
}

TEST_F(UiTest, ColourFadeAndFillTweens) {
    Image* img = ImageBox("img", canvasObject, {100.f, 100.f}, {50.f, 50.f});
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    img->type = Image::Type::Filled;

    DOColor(*img, {1.f, 0.f, 0.f, 1.f}, 0.5f);
    DOFillAmount(*img, 0.25f, 0.5f);
    DOFade(*group, 0.5f, 0.5f);
    world.RunFrames(kHalfSecond + 1);
    EXPECT_EQ(img->color(), Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);

    DOFade(*img, 0.5f, 0.5f);
    world.RunFrames(kHalfSecond + 1);
    EXPECT_EQ(img->color(), Color(1.f, 0.f, 0.f, 0.5f));
    DrawList list = Draw();
    // Stops the test here if nothing was drawn, before commands()[0] is read.
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_FLOAT_EQ(list.commands()[0].vertices[0].color.a, 0.25f);  // the graphic's alpha times the group's
}

TEST_F(UiTest, TextTypesOutWithItsMarkupWhole) {
    Text* text = Box("line", canvasObject, {400.f, 300.f}, {400.f, 100.f})->AddComponent<Text>();
    const std::string line = "Hi <color=#ff0000>bạn</color>!";  // 7 characters show
    // 0.7 s over 7 characters is 0.1 s, or 6 frames, each. Typing needs 42 frames and the loop
    // gives 45.
    DOText(*text, line, 0.7f);
    EXPECT_EQ(text->text(), "");
    std::vector<std::string> seen;
    for (int i = 0; i < 45; ++i) {
        world.Tick();
        if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
    }
    EXPECT_EQ(seen.back(), line);
    EXPECT_GE(seen.size(), 7u);
    // A half-typed line closes its colour tag early, and the partial markup carries the colour in
    // upper-case hex; the finished text is the original string again.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Hi <color=#FF0000>b</color>"), seen.end());
    for (const std::string& s : seen) {
        // Every step parses without stray tags showing.
        for (const TextRun& r : ParseRichText(s)) EXPECT_EQ(r.text.find('<'), std::string::npos) << s;
    }
}

// Typing storage kept across lines types every line exactly as fresh storage does, frame by
// frame, whatever the line before it left behind: a longer line, a half-typed one, markup.
TEST_F(UiTest, ReusedTypingTypesWhatAFreshOneTypes) {
    Text* reused = Box("reused", canvasObject, {200.f, 300.f}, {400.f, 100.f})->AddComponent<Text>();
    Text* fresh = Box("fresh", canvasObject, {600.f, 300.f}, {400.f, 100.f})->AddComponent<Text>();
    struct Line {
        std::string text;
        bool rich;
        int frames;  // how long it types before the next line takes over
    };
    const Line lines[] = {
        {"a long first line that leaves wide buffers", false, 200},
        {"short", false, 40},
        {"Hi <color=#ff0000>bạn</color>!", true, 3},  // cut off half typed
        {"Hi", true, 40},
        {"đi nào, một lần nữa", false, 80},
        {"", false, 5},
    };
    // Lives outside the loop, so each line starts with whatever the previous one left in it.
    TextTyping typing;
    Tween kept;
    Tween made;
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        reused->richText = fresh->richText = line.rich;
        // Ends both tweens first, so a line cut off half typed cannot go on writing over the next
        // one.
        kept.Kill();
        made.Kill();
        // 0.05 s per visible character: "short" takes 0.25 s, 15 of its 40 frames. The empty line
        // gives a duration of zero.
        const float seconds = 0.05f * static_cast<float>(VisibleLength(line.text, line.rich));
        kept = DOText(*reused, line.text, seconds, typing);
        made = DOText(*fresh, line.text, seconds);
        for (int i = 0; i < line.frames; ++i) {
            ASSERT_EQ(reused->text(), fresh->text()) << "frame " << i;
            world.Tick();
        }
        EXPECT_EQ(reused->text(), fresh->text());
        // The 3-frame line is cut off long before its 21 frames are up, so only the others must be
        // complete.
        if (line.frames > 3) {
            EXPECT_EQ(reused->text(), line.text);
        }
    }
}

TEST_F(UiTest, TweensDieWithTheirTarget) {
    Image* img = ImageBox("img", canvasObject, {100.f, 100.f}, {50.f, 50.f});
    Tween fade = DOFade(*img, 0.f, 1.f);
    Tween move = DOAnchorPos(img->rectTransform(), {0.f, 0.f}, 1.f);
    // Only 10 of the tweens' 60 frames ever run, so they cannot have ended by finishing.
    world.RunFrames(5);
    Object::Destroy(img->gameObject());
    world.RunFrames(5);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive());
}

}  // namespace
}  // namespace uitest
