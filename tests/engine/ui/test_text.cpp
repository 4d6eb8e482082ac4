#include <filesystem>

#include "UiTestKit.h"

namespace uitest {
namespace {

class TextTest : public UiTest {
protected:
    TextTest() {
        FontLibrary::SetFolder(FontLibrary::kDefaultFolder);
        label = Box("label", canvasObject, {400.f, 300.f}, {300.f, 200.f})->AddComponent<Text>();
        label->setFontSize(20);
    }
    ~TextTest() override { FontLibrary::SetFolder(FontLibrary::kDefaultFolder); }

    // Whether any pixel of the texture is not clear.
    static bool HasInk(const Texture& t) {
        for (size_t i = 3; i < t.pixels().size(); i += 4)
            if (t.pixels()[i] != 0) return true;
        return false;
    }

    Text* label = nullptr;
};

TEST_F(TextTest, PreferredSizeGrowsWithTheText) {
    EXPECT_EQ(label->preferredWidth(), 0.f);
    label->setText("Hi");
    const float shortWidth = label->preferredWidth();
    const float oneLine = label->preferredHeight();
    EXPECT_GT(shortWidth, 0.f);
    EXPECT_GT(oneLine, 0.f);

    label->setText("Hi there, a longer line");
    EXPECT_GT(label->preferredWidth(), shortWidth);
    EXPECT_FLOAT_EQ(label->preferredHeight(), oneLine);

    label->setText("Hi\nthere");
    EXPECT_GT(label->preferredHeight(), 1.5f * oneLine);

    // Wrapped at the rect's width, a long text takes more lines; unwrapped it keeps one.
    label->setText("many words that will never fit on one line of three hundred units, not at all");
    EXPECT_GT(label->preferredWidth(), 300.f);
    EXPECT_GT(label->preferredHeight(), 1.5f * oneLine);
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(label->preferredHeight(), oneLine);

    // Bigger type, bigger text.
    label->setText("Hi");
    label->setFontSize(40);
    EXPECT_GT(label->preferredWidth(), 1.8f * shortWidth);
}

TEST_F(TextTest, PreferredSizeIsInCanvasUnits) {
    label->setText("Beat Bout");
    const float w = label->preferredWidth();
    scaler->scaleFactor = 2.f;  // glyphs render at twice the pixels, the size in units stays
    EXPECT_NEAR(label->preferredWidth(), w, 2.f);
}

TEST_F(TextTest, MarkupIsNotMeasuredAndBoldIsWider) {
    label->setText("score");
    const float plain = label->preferredWidth();
    label->setText("<color=#ff0000>score</color>");
    EXPECT_FLOAT_EQ(label->preferredWidth(), plain);
    label->setText("<b>score</b>");
    EXPECT_GT(label->preferredWidth(), plain);
    label->richText = false;
    EXPECT_GT(label->preferredWidth(), 2.f * plain);  // the tags show as text
}

TEST_F(TextTest, RendersVietnameseIntoACachedTexture) {
    label->setText("Chào bạn, điểm cao mới!");
    DrawList first = Draw();
    ASSERT_EQ(first.commands().size(), 1u);
    auto tex = label->texture();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(first.commands()[0].texture, tex);
    EXPECT_TRUE(HasInk(*tex));
    const auto version = tex->version();

    // Frames and plain colour changes reuse the texture; the colour rides on the vertices.
    for (int i = 0; i < 3; ++i) world.Tick();
    label->setColor({1.f, 0.f, 0.f, 0.5f});
    DrawList again = Draw();
    EXPECT_EQ(label->texture(), tex);
    EXPECT_EQ(tex->version(), version);
    EXPECT_EQ(again.commands()[0].vertices[0].color, Color(1.f, 0.f, 0.f, 0.5f));

    // New text renders again, into the same texture.
    label->setText("Khác");
    Draw();
    EXPECT_EQ(label->texture(), tex);
    EXPECT_NE(tex->version(), version);
}

TEST_F(TextTest, ColourMarkupIsBakedAndFollowsTheBaseColour) {
    label->setText("a <color=#00ff00>green</color> word");
    label->setColor({1.f, 1.f, 1.f, 0.5f});
    DrawList list = Draw();
    auto tex = label->texture();
    ASSERT_NE(tex, nullptr);
    // Baked colours: the vertices carry only the alpha.
    EXPECT_EQ(list.commands()[0].vertices[0].color, Color(1.f, 1.f, 1.f, 0.5f));
    bool green = false;
    for (size_t i = 0; i + 3 < tex->pixels().size(); i += 4) {
        const auto* p = &tex->pixels()[i];
        if (p[3] > 200 && p[1] > 200 && p[0] < 60 && p[2] < 60) green = true;
    }
    EXPECT_TRUE(green);
    const auto version = tex->version();
    label->setColor({1.f, 1.f, 1.f, 1.f});  // a fade: no new pixels
    Draw();
    EXPECT_EQ(tex->version(), version);
    label->setColor({1.f, 0.f, 0.f, 1.f});  // a new base colour is baked in
    Draw();
    EXPECT_NE(tex->version(), version);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
    label->setText("x");
    struct Case {
        TextAnchor anchor;
        int column, row;  // 0 start, 1 middle, 2 end
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},    {TextAnchor::MiddleCenter, 1, 1},
                          {TextAnchor::LowerRight, 2, 2},   {TextAnchor::UpperRight, 2, 0},
                          {TextAnchor::LowerLeft, 0, 2},    {TextAnchor::MiddleLeft, 0, 1}};
    // The rect spans 250..550 across and 200..400 up.
    for (const Case& c : cases) {
        label->alignment = c.anchor;
        DrawList list = Draw();
        ASSERT_EQ(list.commands().size(), 1u);
        const auto& v = list.commands()[0].vertices;
        const float left = v[0].position.x, right = v[1].position.x;
        const float bottom = v[0].position.y, top = v[2].position.y;
        // The edge or middle the anchor names, across and up.
        const float across[3] = {left, (left + right) / 2, right};
        const float up[3] = {top, (top + bottom) / 2, bottom};
        const float wantAcross[3] = {250.f, 400.f, 550.f};
        const float wantUp[3] = {400.f, 300.f, 200.f};
        EXPECT_NEAR(across[c.column], wantAcross[c.column], 1.f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(up[c.row], wantUp[c.row], 1.f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextTest, TruncateDropsLinesThatDoNotFit) {
    label->setText("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten");
    label->verticalOverflow = VerticalWrapMode::Overflow;
    Draw();
    const int all = label->texture()->height();
    EXPECT_GT(all, 200);
    label->verticalOverflow = VerticalWrapMode::Truncate;
    Draw();
    EXPECT_LE(label->texture()->height(), 200);
    EXPECT_GT(label->texture()->height(), 100);
}

TEST_F(TextTest, MissingFontDrawsNothingAndLogsOnce) {
    LogCapture cap;
    const auto missing = std::filesystem::temp_directory_path() / "beatbout-no-fonts-here";
    FontLibrary::SetFolder(missing);
    label->setText("still no crash");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Draw().commands().empty());
        world.Tick();
    }
    EXPECT_EQ(label->preferredWidth(), 0.f);
    EXPECT_EQ(label->preferredHeight(), 0.f);
    EXPECT_EQ(label->texture(), nullptr);
    int lines = 0;
    for (const auto& r : cap.Records())
        if (r.text.find("DejaVuSans.ttf") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);

    // Back in place, the text shows.
    FontLibrary::SetFolder(FontLibrary::kDefaultFolder);
    EXPECT_EQ(Draw().commands().size(), 1u);
}

TEST_F(TextTest, EmptyTextDrawsNothing) {
    label->setText("");
    EXPECT_TRUE(Draw().commands().empty());
    label->setText("   ");
    EXPECT_TRUE(Draw().commands().empty());
}

// A label cleared between lines (as typing starts each one) shows nothing meanwhile, then its
// next line in the texture it had: no new texture per line.
TEST_F(TextTest, AClearedLabelShowsItsNextLineInTheSameTexture) {
    label->setText("the first line");
    Draw();
    const std::shared_ptr<Texture> first = label->texture();
    ASSERT_NE(first, nullptr);
    label->setText("");
    EXPECT_TRUE(Draw().commands().empty());
    EXPECT_EQ(label->texture(), nullptr);
    label->setText("the second");
    DrawList list = Draw();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(label->texture(), first);
    EXPECT_EQ(list.commands()[0].texture, first);
}

// A label redrawn with new texts reuses its layout and pixel storage (and one given room ahead
// with Reserve starts from kept storage): what it shows must be exactly what a fresh label
// shows for the last text, with nothing left from earlier ones.
TEST_F(TextTest, RedrawShowsTheSameAsAFreshLabel) {
    Text* reserved = Box("reserved", canvasObject, {400.f, 300.f}, {300.f, 200.f})->AddComponent<Text>();
    reserved->setFontSize(20);
    reserved->Reserve(120);
    const char* const sequences[][3] = {
        {"many words that will never fit on one line of three hundred units", "one\ntwo\nthree", "ok"},
        {"ok", "a much longer second line, wrapped over the width of the rect", "Score:1.234\n Misses:5"},
        {"a <color=#00ff00>green</color> word", "plain again", "  spaced   out  "},
        {"tab\tand\rreturn", "<b>bold</b> and not", "Chào bạn, điểm cao mới!"},
        {"averyveryverylongwordthatcannotfitonasinglelineofthreehundredunitsatall", "x", "yy\n\nzz"},
        // Cleared between lines, as a typed line starts.
        {"a long first line, wrapped over the width of the rect", "", "next"},
        {"x", "   ", "a <color=#00ff00>green</color> second line"},
        // Fewer runs than the last, then more again: the kept runs' old texts must not show.
        {"<b>one</b> <color=#ff0000>two</color> three <b>four</b>", "plain", "<color=#00ff00>x</color> y <b>z</b>"},
    };
    for (const auto& texts : sequences) {
        for (const char* t : texts) {
            label->setText(t);
            reserved->setText(t);
            Draw();
        }
        SCOPED_TRACE(texts[2]);
        Text* fresh = Box("fresh", canvasObject, {400.f, 300.f}, {300.f, 200.f})->AddComponent<Text>();
        fresh->setFontSize(20);
        fresh->setText(texts[2]);
        Draw();
        ASSERT_NE(label->texture(), nullptr);
        ASSERT_NE(fresh->texture(), nullptr);
        EXPECT_EQ(label->texture()->width(), fresh->texture()->width());
        EXPECT_EQ(label->texture()->height(), fresh->texture()->height());
        EXPECT_TRUE(label->texture()->pixels() == fresh->texture()->pixels());
        ASSERT_NE(reserved->texture(), nullptr);
        EXPECT_EQ(reserved->texture()->width(), fresh->texture()->width());
        EXPECT_EQ(reserved->texture()->height(), fresh->texture()->height());
        EXPECT_TRUE(reserved->texture()->pixels() == fresh->texture()->pixels());
        EXPECT_FLOAT_EQ(label->preferredWidth(), fresh->preferredWidth());
        EXPECT_FLOAT_EQ(label->preferredHeight(), fresh->preferredHeight());
    }
}

}  // namespace
}  // namespace uitest
