#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/ui/text/GlyphCache.h"

#if !defined(__SANITIZE_ADDRESS__)
#include "bench/AllocationCounter.h"
#define BEATBOUT_COUNTS_ALLOCATIONS 1
#endif

namespace uitest {
namespace {

// The font engine's own drawing of `text`, as RGBA.
GlyphCache::Pixels LibraryPiece(TTF_Font* font, const std::string& text, std::uint32_t rgb) {
    GlyphCache::Pixels out;
    EXPECT_TRUE(FontLibrary::RenderPiece(font, text, rgb, out)) << text;
    return out;
}

class GlyphCacheTest : public UiTest {
protected:
    GlyphCacheTest() { FontLibrary::SetFolder(FontLibrary::kDefaultFolder); }
};

// Composed from kept glyphs, a piece must be the piece the font engine draws: same size, the
// glyphs where it puts them (pairs that hang over each other, marks left of their pen), tinted.
TEST_F(GlyphCacheTest, ComposedPiecesMatchTheFontEngine) {
    const char* const texts[] = {"0123456789", "SCORE: 12 | MISS: 3", "Highscore: 1.234.567", "x2 COMBO",
                                 "Perfect", "Good", "AVAVA To Ty", "fij (jJ) W.", "{[~`@#$%^&*]}", "  ", " x ",
                                 "Wa.,;!?", "_|_"};
    struct Size {
        bool bold;
        int px;
    };
    const Size sizes[] = {{false, 11}, {false, 20}, {true, 24}, {false, 33}, {true, 48}};
    const std::uint32_t rgb = 0x33CC77;
    for (const Size& size : sizes) {
        TTF_Font* font = FontLibrary::Get(size.bold, size.px);
        ASSERT_NE(font, nullptr);
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(size.px) + (size.bold ? " bold" : ""));
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(font, text, &w, &h), 0);
            EXPECT_NEAR(GlyphCache::Measure(font, text), w, 1);

            GlyphCache::Pixels kept;
            ASSERT_TRUE(GlyphCache::Compose(font, text, rgb, kept));
            const GlyphCache::Pixels drawn = LibraryPiece(font, text, rgb);
            ASSERT_NEAR(kept.width, drawn.width, 1);
            ASSERT_EQ(kept.height, drawn.height);
            // Nearly the same coverage everywhere; inked pixels carry the tint.
            int off = 0, inked = 0;
            for (int y = 0; y < kept.height; ++y)
                for (int x = 0; x < std::min(kept.width, drawn.width); ++x) {
                    const std::uint8_t* a = &kept.rgba[(static_cast<size_t>(y) * kept.width + x) * 4];
                    const std::uint8_t* b = &drawn.rgba[(static_cast<size_t>(y) * drawn.width + x) * 4];
                    if (std::abs(a[3] - b[3]) > 16) ++off;
                    if (a[3] == 0) continue;
                    ++inked;
                    EXPECT_EQ(a[0], 0x33);
                    EXPECT_EQ(a[1], 0xCC);
                    EXPECT_EQ(a[2], 0x77);
                }
            EXPECT_LE(off, kept.width * kept.height / 200);
            if (std::string(text).find_first_not_of(' ') != std::string::npos) {
                EXPECT_GT(inked, 0);
            }
        }
    }
}

// What the cache cannot stand in for goes back to the font engine: the caller is told.
TEST_F(GlyphCacheTest, PiecesOutsideTheKeptGlyphsAreLeftToTheFontEngine) {
    TTF_Font* font = FontLibrary::Get(false, 20);
    ASSERT_NE(font, nullptr);
    const char* const texts[] = {"điểm cao mới", "ba\xCC\x81" "c", "字", "\xE2\x82", "ab\xFF" "cd"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        GlyphCache::Pixels out;
        EXPECT_EQ(GlyphCache::Measure(font, text), -1);
        EXPECT_FALSE(GlyphCache::Compose(font, text, 0xFFFFFF, out));
    }
    // A glyph past a storage block is drawn by the font engine each time rather than kept.
    TTF_Font* poster = FontLibrary::Get(true, 600);
    ASSERT_NE(poster, nullptr);
    EXPECT_EQ(GlyphCache::Measure(poster, "W"), -1);
    EXPECT_EQ(GlyphCache::Measure(font, ""), 0);
    EXPECT_EQ(GlyphCache::Measure(nullptr, "abc"), -1);
    // A font drawn with an outline draws wider glyphs than those kept.
    TTF_SetFontOutline(font, 2);
    EXPECT_EQ(GlyphCache::Measure(font, "abc"), -1);
    TTF_SetFontOutline(font, 0);
    EXPECT_GT(GlyphCache::Measure(font, "abc"), 0);
}

// Glyphs are drawn once per font; a closed font's go with it, and past the bound the cache
// starts again rather than growing.
TEST_F(GlyphCacheTest, GlyphsAreDrawnOncePerFontAndBounded) {
    GlyphCache::Clear();
    GlyphCache::Warm(false, 26, "0123456789");
    const GlyphCache::Stats warmed = GlyphCache::stats();
    TTF_Font* font = FontLibrary::Get(false, 26);
    GlyphCache::Pixels out;
    ASSERT_TRUE(GlyphCache::Compose(font, "9876543210", 0xFFFFFF, out));
    EXPECT_EQ(GlyphCache::stats().glyphsRendered, warmed.glyphsRendered);
    // Another folder closes the fonts: their glyphs are not found for the fonts opened next.
    FontLibrary::SetFolder(FontLibrary::folder() / ".");
    const std::size_t before = GlyphCache::stats().glyphsRendered;
    ASSERT_TRUE(GlyphCache::Compose(FontLibrary::Get(false, 26), "0123", 0xFFFFFF, out));
    EXPECT_GT(GlyphCache::stats().glyphsRendered, before);
    FontLibrary::SetFolder(FontLibrary::kDefaultFolder);

    // Many sizes' worth of glyphs: the count stays within the bound.
    const std::size_t evictions = GlyphCache::stats().evictions;
    for (int px = 8; px < 60; ++px) {
        GlyphCache::Warm(false, px);
        GlyphCache::Warm(true, px);
        EXPECT_LE(GlyphCache::glyphCount(), GlyphCache::kMaxGlyphs);
    }
    EXPECT_LE(GlyphCache::stats().blocksMade, GlyphCache::kMaxBlocks);
    EXPECT_GT(GlyphCache::stats().evictions, evictions);
    ASSERT_TRUE(GlyphCache::Compose(FontLibrary::Get(true, 59), "SCORE: 1", 0xFFFFFF, out));
}

// Warmed many fonts at once (on several threads, sizes not open yet opened there), the kept
// glyphs are the ones drawn one by one on demand: pieces composed from either are identical.
TEST_F(GlyphCacheTest, FontsWarmedTogetherKeepTheGlyphsDrawnOneByOne) {
    FontLibrary::SetFolder(FontLibrary::folder() / ".");  // every size closed
    GlyphCache::Clear();
    ASSERT_NE(FontLibrary::Get(false, 20), nullptr);  // one size open before, others not
    const std::vector<GlyphCache::Face> faces = {{false, 20}, {true, 20}, {false, 13}, {true, 48},
                                                 {false, 20}, {false, 71}, {true, 9},  {false, 33}};
    GlyphCache::Warm(faces);
    const char* const texts[] = {"SCORE: 1234567", "x12 COMBO", "Perfect!", "AVAVA To Ty", "{[~`@#$%^&*]}"};
    std::vector<GlyphCache::Pixels> together;
    const std::size_t rendered = GlyphCache::stats().glyphsRendered;
    for (const GlyphCache::Face& face : faces) {
        TTF_Font* font = FontLibrary::Find(face.bold, face.pixelSize);
        ASSERT_NE(font, nullptr) << face.pixelSize;
        for (const char* text : texts) ASSERT_TRUE(GlyphCache::Compose(font, text, 0xFF8800, together.emplace_back()));
    }
    EXPECT_EQ(GlyphCache::stats().glyphsRendered, rendered);

    GlyphCache::Clear();
    std::size_t i = 0;
    for (const GlyphCache::Face& face : faces) {
        TTF_Font* font = FontLibrary::Get(face.bold, face.pixelSize);
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(face.pixelSize) + (face.bold ? " bold" : ""));
            GlyphCache::Pixels alone;
            ASSERT_TRUE(GlyphCache::Compose(font, text, 0xFF8800, alone));
            const GlyphCache::Pixels& kept = together[i++];
            EXPECT_EQ(kept.width, alone.width);
            EXPECT_EQ(kept.height, alone.height);
            EXPECT_TRUE(kept.rgba == alone.rgba);
        }
    }
}

// Fonts that cannot be read or opened: warming them draws nothing, logs the file once and
// leaves the sizes closed; the library's own fonts work again afterwards.
TEST_F(GlyphCacheTest, UnreadableFontsWarmNothingAndAreLoggedOnce) {
    const auto dir = std::filesystem::temp_directory_path() / "beatbout-glyph-bad-fonts";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / FontLibrary::kRegularFile, std::ios::binary) << "not a font at all";
    std::ofstream(dir / FontLibrary::kBoldFile, std::ios::binary);  // empty
    const std::vector<GlyphCache::Face> faces = {{false, 20}, {true, 20}, {false, 31}, {true, 31}};
    for (const std::filesystem::path& folder : {dir, dir / "missing"}) {
        SCOPED_TRACE(folder.string());
        FontLibrary::SetFolder(folder);
        LogCapture cap;
        const std::size_t rendered = GlyphCache::stats().glyphsRendered;
        GlyphCache::Warm(faces);
        GlyphCache::Warm(faces);
        EXPECT_EQ(GlyphCache::stats().glyphsRendered, rendered);
        for (const GlyphCache::Face& face : faces) EXPECT_EQ(FontLibrary::Find(face.bold, face.pixelSize), nullptr);
        for (const char* file : {FontLibrary::kRegularFile, FontLibrary::kBoldFile}) {
            int lines = 0;
            for (const auto& r : cap.Records())
                if (r.text.find(file) != std::string::npos) ++lines;
            EXPECT_EQ(lines, 1) << file;
        }
    }
    FontLibrary::SetFolder(FontLibrary::kDefaultFolder);
    GlyphCache::Warm(faces);
    EXPECT_NE(FontLibrary::Find(true, 31), nullptr);
    std::filesystem::remove_all(dir);
}

// A label whose glyphs were warmed draws every new number from them: no glyph drawn again,
// and (where the test can count) not one heap allocation.
TEST_F(GlyphCacheTest, AWarmedLabelDrawsNewNumbersWithoutAllocating) {
    Text* label = Box("score", canvasObject, {400.f, 300.f}, {500.f, 60.f})->AddComponent<Text>();
    label->setFontSize(22);
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    label->setText("SCORE: 0 | MISS: 0");
    label->WarmGlyphs();
    DrawList list;
    canvas->CollectScreenDraws(list);
    // Two redraws so both of the label's piece slots and pixel buffers have held a line.
    for (const char* t : {"SCORE: 10000 | MISS: 100", "SCORE: 20000 | MISS: 200"}) {
        label->setText(t);
        list.Clear();
        canvas->CollectScreenDraws(list);
    }
    const std::size_t rendered = GlyphCache::stats().glyphsRendered;
    long long allocations = 0;
    std::string line;
    line.reserve(64);
    for (int i = 0; i < 200; ++i) {
        line.assign("SCORE: ");
        line += std::to_string(12345 + i * 7);  // short: within the string's own room
        line += " | MISS: ";
        line += std::to_string(i);
#ifdef BEATBOUT_COUNTS_ALLOCATIONS
        bench::AllocationCounter::Start();
#endif
        label->setText(line);
        list.Clear();
        canvas->CollectScreenDraws(list);
#ifdef BEATBOUT_COUNTS_ALLOCATIONS
        allocations += bench::AllocationCounter::Stop();
#endif
    }
    EXPECT_EQ(GlyphCache::stats().glyphsRendered, rendered);
    EXPECT_EQ(allocations, 0);
    // And what it shows is the font engine's drawing of the last line.
    TTF_Font* font = FontLibrary::Get(false, 22);
    const GlyphCache::Pixels drawn = LibraryPiece(font, line, 0xFFFFFF);
    ASSERT_NE(label->texture(), nullptr);
    EXPECT_NEAR(label->texture()->width(), drawn.width, 1);
}

// Labels warmed while hidden (a count-down, a pause button, a dialogue's hint) open no font
// size when they are given their text and shown in play: a size opened in play is a frame full
// of allocations. Only the weights a label draws with are opened, and the warm-up opened those.
TEST_F(GlyphCacheTest, HiddenLabelsWarmedAheadOpenNoSizeWhenTheyShow) {
    struct Case {
        const char* warmedWith;  // the label's text when the glyphs are warmed
        const char* shown;
        bool bold;
        int px;  // a size no other test here opens
        bool regularOpen, boldOpen;
    };
    const Case cases[] = {
        {"", "tap to continue", false, 37, true, false},
        {"", "II", true, 41, false, true},
        {"a <b>bold</b> word", "a <b>bold</b> word", false, 43, true, true},
    };
    std::vector<Text*> labels;
    for (const Case& c : cases) {
        ASSERT_EQ(FontLibrary::Find(false, c.px), nullptr) << c.px;
        ASSERT_EQ(FontLibrary::Find(true, c.px), nullptr) << c.px;
        GameObject* box = Box(c.shown, canvasObject, {400.f, 300.f}, {600.f, 80.f});
        Text* label = box->AddComponent<Text>();
        label->setFontSize(c.px);
        label->bold = c.bold;
        label->horizontalOverflow = HorizontalWrapMode::Overflow;
        label->setText(c.warmedWith);
        box->SetActive(false);
        labels.push_back(label);
    }
    Text::WarmGlyphs(labels);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setText(cases[i].shown);
        labels[i]->gameObject()->SetActive(true);
    }
    DrawList list;
    canvas->CollectScreenDraws(list);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.shown);
        EXPECT_NE(labels[i]->texture(), nullptr);
        EXPECT_EQ(FontLibrary::Find(false, c.px) != nullptr, c.regularOpen);
        EXPECT_EQ(FontLibrary::Find(true, c.px) != nullptr, c.boldOpen);
    }
}

}  // namespace
}  // namespace uitest
