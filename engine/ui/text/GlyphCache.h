#pragma once
// Glyphs of the interface's fonts rendered once and kept, so a label whose digits change every
// hit is put together from stored coverage instead of asking the font engine again (which
// allocates on every call). Laid out the way the font library lays out a line (same pen steps,
// same bounds, coverage of overlapping glyphs combined the same way), so a piece composed here
// is the piece the library would have drawn. Code points the font lacks, or scripts whose
// shaping moves glyphs (anything from the combining marks up), and glyphs too big to be worth
// keeping (past a storage block) are left to the library: Measure
// and Compose then answer "not covered" and the caller goes the library's way.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class GlyphCache {
public:
    // A piece's pixels: RGBA, `width` x `height`, rows of `width * 4` bytes. The buffer only grows.
    struct Pixels {
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
    };
    struct Stats {
        std::size_t glyphsRendered = 0;  // glyphs the font engine drew for the cache
        std::size_t blocksMade = 0;      // storage blocks allocated
        std::size_t evictions = 0;       // times the whole cache was emptied for room
    };

    // Past this many glyphs (or storage blocks) everything is dropped and rendered again on use.
    static constexpr std::size_t kMaxGlyphs = 4096;
    static constexpr std::size_t kBlockBytes = 256 * 1024;
    static constexpr std::size_t kMaxBlocks = 24;

    // The printable ASCII set, what a HUD's numbers and words are made of.
    static constexpr std::string_view kPrintableAscii =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

    // An interface font (FontLibrary): its weight and pixel size.
    struct Face {
        bool bold = false;
        int pixelSize = 0;
        bool operator==(const Face&) const = default;
    };

    // Renders now, for the interface font of that weight and size, the glyphs of `chars` not
    // yet kept, so play shows none of them for the first time.
    static void Warm(bool bold, int pixelSize, std::string_view chars = kPrintableAscii);
    // The same for many fonts, drawn on a few threads at once; returns when all are kept. No
    // other thread may draw text meanwhile.
    static void Warm(std::span<const Face> faces, std::string_view chars = kPrintableAscii);

    // The width a piece of UTF-8 takes in that font, as the library measures it; -1 when it is
    // not covered (a code point the cache leaves to the library, or broken UTF-8).
    static int Measure(TTF_Font* font, std::string_view utf8);
    // The piece drawn in `rgb` (0xRRGGBB, opaque) into `out`; false when it is not covered or
    // draws nothing.
    static bool Compose(TTF_Font* font, std::string_view utf8, std::uint32_t rgb, Pixels& out);

    // The font is about to close: its glyphs go (a new font may open at the same address).
    static void Forget(const TTF_Font* font);
    // Everything dropped; the storage blocks stay for the next glyphs.
    static void Clear();
    static Stats stats();
    static std::size_t glyphCount();
};

}  // namespace eng
