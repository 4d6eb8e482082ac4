#include "engine/ui/text/GlyphCache.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

#include <SDL_ttf.h>

#include "engine/ui/text/Font.h"

namespace eng {
namespace {

// From the combining marks up, shaping may move or merge glyphs: such pieces stay the library's.
constexpr std::uint32_t kFirstShaped = 0x300;
// A battle shows a score of weights and sizes; past this many fonts everything is dropped.
constexpr std::size_t kMaxFonts = 48;
// Threads drawing a warm-up's fonts, the caller's included.
constexpr std::size_t kWarmThreads = 8;
constexpr std::int32_t kUnknown = -1, kMissing = -2;
// Laid out both ways against the library when a font is first used: pairs that kern, marks that
// hang left or right of their advance, glyphs that overlap.
constexpr std::string_view kFitProbe = "AVAVA To Ty, fij W. (jJ) 0123456789 Perfect";

struct Glyph {
    std::uint32_t offset = 0;  // of its coverage in its block, `width * height` bytes
    std::uint16_t block = 0;
    std::int16_t width = 0, height = 0;
    std::int16_t cellX = 0;  // where the cell's left edge sits from the pen
    std::int16_t minx = 0, maxx = 0, advance = 0;
};

enum class Fit : std::uint8_t { Unchecked, Plain, Kerned, Unusable };

struct FontGlyphs {
    const TTF_Font* font = nullptr;  // null: a free slot
    Fit fit = Fit::Unchecked;
    int height = 0;
    int style = 0;  // as opened (a bold face reports bold); a style set later draws other glyphs
    std::array<std::int32_t, kFirstShaped> index{};  // a glyph, kUnknown or kMissing
};

// One glyph as the font library draws it alone: its metrics and its cell's coverage.
struct Cell {
    bool provided = false;  // false: the font lacks it (or it is too big to keep)
    Glyph glyph;            // all but where it is stored
    std::vector<std::uint8_t> coverage;  // `glyph.width * glyph.height` bytes
};

// Needs no cache: runs on any thread, as long as no other thread uses `font` meanwhile.
void DrawCell(TTF_Font* font, std::uint32_t cp, Cell& cell) {
    cell.provided = false;
    cell.coverage.clear();
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!TTF_GlyphIsProvided32(font, cp) || TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0)
        return;
    Glyph& g = cell.glyph;
    g = Glyph{};
    g.minx = static_cast<std::int16_t>(minx);
    g.maxx = static_cast<std::int16_t>(maxx);
    g.advance = static_cast<std::int16_t>(advance);
    // The library puts a glyph that hangs left of its pen as far right in its own cell.
    g.cellX = static_cast<std::int16_t>(std::min(0, minx));
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (drawn && drawn->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(drawn);
        drawn = argb;
    }
    if (!drawn) return;
    const std::size_t bytes = static_cast<std::size_t>(drawn->w) * static_cast<std::size_t>(drawn->h);
    // A poster-sized glyph is not worth keeping.
    if (bytes <= GlyphCache::kBlockBytes && (bytes == 0 || SDL_LockSurface(drawn) == 0)) {
        cell.provided = true;
        if (bytes > 0) {
            g.width = static_cast<std::int16_t>(drawn->w);
            g.height = static_cast<std::int16_t>(drawn->h);
            cell.coverage.resize(bytes);
            std::uint8_t* out = cell.coverage.data();
            for (int y = 0; y < drawn->h; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(drawn->pixels) +
                                                                         static_cast<std::ptrdiff_t>(y) * drawn->pitch);
                for (int x = 0; x < drawn->w; ++x) *out++ = static_cast<std::uint8_t>(row[x] >> 24);
            }
            SDL_UnlockSurface(drawn);
        }
    }
    SDL_FreeSurface(drawn);
}

bool cacheGone = false;  // a font closed at exit may outlive the cache

struct Cache {
    Cache() {
        glyphs.reserve(GlyphCache::kMaxGlyphs);
        blocks.reserve(GlyphCache::kMaxBlocks);
    }
    ~Cache() { cacheGone = true; }

    std::mutex mutex;
    std::array<FontGlyphs, kMaxFonts> fonts{};
    std::vector<Glyph> glyphs;
    std::vector<std::vector<std::uint8_t>> blocks;  // each keeps its room once made
    std::size_t blocksUsed = 0;
    GlyphCache::Stats stats;

    void Clear() {
        for (FontGlyphs& f : fonts) f.font = nullptr;
        glyphs.clear();
        for (std::vector<std::uint8_t>& b : blocks) b.clear();
        blocksUsed = 0;
    }

    void Evict() {
        Clear();
        ++stats.evictions;
    }

    FontGlyphs* Of(TTF_Font* font) {
        FontGlyphs* free = nullptr;
        for (FontGlyphs& f : fonts) {
            if (f.font == font) return &f;
            if (!f.font && !free) free = &f;
        }
        if (!free) {
            Evict();
            free = &fonts.front();
        }
        free->font = font;
        free->fit = Fit::Unchecked;
        free->height = TTF_FontHeight(font);
        free->style = TTF_GetFontStyle(font);
        free->index.fill(kUnknown);
        return free;
    }

    // The font listed again after the cache was emptied, with what was learnt of it.
    FontGlyphs* Again(const FontGlyphs& was, TTF_Font* font) {
        const Fit fit = was.fit;
        const int style = was.style;
        FontGlyphs* f = Of(font);
        f->fit = fit;
        f->style = style;
        return f;
    }

    // Room for `bytes` (at most a block) of coverage: the block it lands in, or -1 when the cache
    // had to be emptied.
    int Room(std::size_t bytes) {
        if (blocksUsed > 0) {
            const std::vector<std::uint8_t>& last = blocks[blocksUsed - 1];
            if (last.capacity() - last.size() >= bytes) return static_cast<int>(blocksUsed - 1);
        }
        if (blocksUsed == blocks.size()) {
            if (blocks.size() == GlyphCache::kMaxBlocks) {
                Evict();
                return -1;
            }
            blocks.emplace_back().reserve(GlyphCache::kBlockBytes);
            ++stats.blocksMade;
        }
        return static_cast<int>(blocksUsed++);
    }

    // A drawn glyph's coverage put in storage; kUnknown when the cache had to be emptied for it.
    std::int32_t Store(FontGlyphs& f, std::uint32_t cp, const Cell& cell) {
        if (!cell.provided) return f.index[cp] = kMissing;
        if (glyphs.size() >= GlyphCache::kMaxGlyphs) {
            Evict();
            return kUnknown;
        }
        ++stats.glyphsRendered;
        Glyph g = cell.glyph;
        const std::size_t bytes = cell.coverage.size();
        if (bytes > 0) {
            const int block = Room(bytes);
            if (block < 0) return kUnknown;
            std::vector<std::uint8_t>& store = blocks[static_cast<std::size_t>(block)];
            g.block = static_cast<std::uint16_t>(block);
            g.offset = static_cast<std::uint32_t>(store.size());
            store.insert(store.end(), cell.coverage.begin(), cell.coverage.end());
        }
        glyphs.push_back(g);
        return f.index[cp] = static_cast<std::int32_t>(glyphs.size() - 1);
    }

    // The glyph of `cp`, drawn now when it is not kept yet; kMissing when the font lacks it.
    // Emptying the cache for room forgets `f`'s glyphs (and `f` itself): callers check evictions.
    std::int32_t Ensure(FontGlyphs& f, TTF_Font* font, std::uint32_t cp) {
        if (cp >= kFirstShaped) return kMissing;
        const std::int32_t known = f.index[cp];
        if (known != kUnknown) return known;
        Cell& cell = scratch;
        DrawCell(font, cp, cell);
        return Store(f, cp, cell);
    }

    Cell scratch;  // the cell drawn last on the calling thread, kept for its room
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The next code point of `s` from `i`; false at broken UTF-8.
bool NextCodePoint(std::string_view s, std::size_t& i, std::uint32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (b < 0x80) {
        cp = b;
    } else if ((b & 0xE0) == 0xC0) {
        cp = b & 0x1Fu;
        extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0Fu;
        extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
        cp = b & 0x07u;
        extra = 3;
    } else {
        return false;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) return false;
        cp = cp << 6 | (c & 0x3Fu);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

// Every glyph of the piece kept (drawn now when new); false when one is missing or the text is
// broken. Run again when drawing a glyph emptied the cache, so the indices hold afterwards.
bool EnsureAll(Cache& c, FontGlyphs*& f, TTF_Font* font, std::string_view utf8) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::size_t evictions = c.stats.evictions;
        bool whole = true;
        for (std::size_t i = 0; i < utf8.size() && whole;) {
            std::uint32_t cp = 0;
            if (!NextCodePoint(utf8, i, cp)) return false;
            const std::int32_t g = c.Ensure(*f, font, cp);
            if (g == kMissing) return false;
            whole = g >= 0 && c.stats.evictions == evictions;
        }
        if (whole && c.stats.evictions == evictions) return true;
        f = c.Again(*f, font);
    }
    return false;
}

struct Bounds {
    int minx = 0, maxx = 0, pen = 0;
    int width() const { return std::max(maxx, pen) - minx; }
};

Bounds Measured(const Cache& c, const FontGlyphs& f, TTF_Font* font, std::string_view utf8, bool kerned) {
    Bounds b;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = 0;
        NextCodePoint(utf8, i, cp);
        if (kerned && previous) b.pen += TTF_GetFontKerningSizeGlyphs32(font, previous, cp);
        const Glyph& g = c.glyphs[static_cast<std::size_t>(f.index[cp])];
        b.minx = std::min(b.minx, b.pen + g.minx);
        b.maxx = std::max(b.maxx, b.pen + g.maxx);
        b.pen += g.advance;
        previous = cp;
    }
    return b;
}

// How the font steps pairs, given the library's width of the probe (-1 when it failed).
void Settle(Cache& c, FontGlyphs*& f, TTF_Font* font, int probeWidth) {
    f->fit = Fit::Unusable;
    if (probeWidth < 0 || !EnsureAll(c, f, font, kFitProbe)) return;
    if (Measured(c, *f, font, kFitProbe, false).width() == probeWidth) f->fit = Fit::Plain;
    else if (Measured(c, *f, font, kFitProbe, true).width() == probeWidth) f->fit = Fit::Kerned;
}

// Whether the cache may stand in for the library with this font, and how it steps pairs.
bool Usable(Cache& c, FontGlyphs*& f, TTF_Font* font) {
    if (TTF_GetFontStyle(font) != f->style || TTF_GetFontOutline(font) != 0) return false;
    if (f->fit == Fit::Unchecked) {
        int w = 0, h = 0;
        Settle(c, f, font, TTF_SizeUTF8(font, kFitProbe.data(), &w, &h) == 0 ? w : -1);
    }
    return f->fit == Fit::Plain || f->fit == Fit::Kerned;
}

}  // namespace

void GlyphCache::Warm(bool bold, int pixelSize, std::string_view chars) {
    const Face face{bold, pixelSize};
    Warm(std::span<const Face>(&face, 1), chars);
}

void GlyphCache::Warm(std::span<const Face> faces, std::string_view chars) {
    // Each font's missing glyphs drawn by a few threads at once (a font is one thread's at a
    // time, which the font engine allows; sizes not open yet are opened there too) and stored
    // when they are all done.
    struct Job {
        Face face;
        TTF_Font* font = nullptr;  // null: opened by the thread that draws it, into `apart`
        FontLibrary::ApartFont apart;
        std::vector<std::uint32_t> wanted;
        std::vector<Cell> cells;
        bool checkFit = false;
        int probeWidth = -1;  // the library's width of the fit probe, when it was asked
    };
    auto want = [](Job& job, std::string_view text, const FontGlyphs* f) {
        for (std::size_t i = 0; i < text.size();) {
            std::uint32_t cp = 0;
            if (!NextCodePoint(text, i, cp)) return;
            if (cp < kFirstShaped && (!f || f->index[cp] == kUnknown) &&
                std::find(job.wanted.begin(), job.wanted.end(), cp) == job.wanted.end())
                job.wanted.push_back(cp);
        }
    };
    Cache& c = TheCache();
    std::vector<Job> jobs;
    for (const Face& face : faces) {
        if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.face == face; })) continue;
        Job job;
        job.face = face;
        job.font = FontLibrary::Find(face.bold, face.pixelSize);
        if (job.font) {
            std::lock_guard lock(c.mutex);
            const FontGlyphs* f = c.Of(job.font);
            if (f->fit == Fit::Unusable || TTF_GetFontStyle(job.font) != f->style) continue;
            job.checkFit = f->fit == Fit::Unchecked;
            if (job.checkFit) want(job, kFitProbe, f);
            want(job, chars, f);
        } else if (FontLibrary::PrepareOpen(face.bold, face.pixelSize)) {
            job.checkFit = true;
            want(job, kFitProbe, nullptr);
            want(job, chars, nullptr);
        } else {
            continue;
        }
        jobs.push_back(std::move(job));
    }
    // The biggest first, so the threads end together.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.face.pixelSize > b.face.pixelSize; });

    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t j; (j = next.fetch_add(1)) < jobs.size();) {
            Job& job = jobs[j];
            if (!job.font) {
                job.apart = FontLibrary::OpenApart(job.face.bold, job.face.pixelSize);
                job.font = job.apart.get();
                if (!job.font) continue;
            }
            job.cells.resize(job.wanted.size());
            for (std::size_t k = 0; k < job.wanted.size(); ++k) DrawCell(job.font, job.wanted[k], job.cells[k]);
            int w = 0, h = 0;
            if (job.checkFit && TTF_SizeUTF8(job.font, kFitProbe.data(), &w, &h) == 0) job.probeWidth = w;
        }
    };
    const std::size_t helpers = std::min<std::size_t>(
        {jobs.empty() ? 0 : jobs.size() - 1, kWarmThreads - 1, std::max(1u, std::thread::hardware_concurrency()) - 1});
    {
        std::vector<std::jthread> threads;
        threads.reserve(helpers);
        try {
            for (std::size_t t = 0; t < helpers; ++t)
                threads.emplace_back([&] {
                    work();
                    // SDL keeps a failure's error text per thread; a thread SDL did not make
                    // must hand it back itself.
                    SDL_TLSCleanup();
                });
        } catch (const std::system_error&) {
        }  // fewer threads (or this one alone) draw the rest
        work();
    }

    {
        std::lock_guard lock(c.mutex);
        for (Job& job : jobs) {
            if (!job.font) continue;
            FontGlyphs* f = c.Of(job.font);
            for (std::size_t k = 0; k < job.wanted.size(); ++k) {
                const std::uint32_t cp = job.wanted[k];
                if (f->index[cp] == kUnknown && c.Store(*f, cp, job.cells[k]) == kUnknown)
                    f = c.Again(*f, job.font);  // emptied for room: go on afresh
            }
            if (f->fit == Fit::Unchecked) Settle(c, f, job.font, job.probeWidth);
        }
    }
    // Handed to the library only now: keeping one may close the oldest size, which the loop
    // above still used.
    for (Job& job : jobs) {
        if (job.apart) FontLibrary::Adopt(job.face.bold, job.face.pixelSize, std::move(job.apart));
        else if (!job.font) FontLibrary::Get(job.face.bold, job.face.pixelSize);  // logs why it cannot open
    }
}

int GlyphCache::Measure(TTF_Font* font, std::string_view utf8) {
    if (!font) return -1;
    if (utf8.empty()) return 0;
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    FontGlyphs* f = c.Of(font);
    if (!Usable(c, f, font) || !EnsureAll(c, f, font, utf8)) return -1;
    return Measured(c, *f, font, utf8, f->fit == Fit::Kerned).width();
}

bool GlyphCache::Compose(TTF_Font* font, std::string_view utf8, std::uint32_t rgb, Pixels& out) {
    if (!font || utf8.empty()) return false;
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    FontGlyphs* f = c.Of(font);
    if (!Usable(c, f, font) || !EnsureAll(c, f, font, utf8)) return false;
    const bool kerned = f->fit == Fit::Kerned;
    const Bounds b = Measured(c, *f, font, utf8, kerned);
    const int w = b.width();
    int h = f->height;
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = 0;
        NextCodePoint(utf8, i, cp);
        h = std::max(h, static_cast<int>(c.glyphs[static_cast<std::size_t>(f->index[cp])].height));
    }
    if (w <= 0 || h <= 0) return false;
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (out.rgba.capacity() < bytes) out.rgba.reserve(bytes + bytes / 2);  // a digit more fits next time
    out.rgba.resize(bytes);
    out.width = w;
    out.height = h;
    const std::uint8_t r = static_cast<std::uint8_t>(rgb >> 16), g = static_cast<std::uint8_t>(rgb >> 8),
                       bl = static_cast<std::uint8_t>(rgb);
    for (std::size_t p = 0; p < bytes; p += 4) {
        out.rgba[p] = r;
        out.rgba[p + 1] = g;
        out.rgba[p + 2] = bl;
        out.rgba[p + 3] = 0;
    }
    const int xstart = -b.minx;
    int pen = 0;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = 0;
        NextCodePoint(utf8, i, cp);
        if (kerned && previous) pen += TTF_GetFontKerningSizeGlyphs32(font, previous, cp);
        const Glyph& glyph = c.glyphs[static_cast<std::size_t>(f->index[cp])];
        const std::uint8_t* cov = c.blocks[glyph.block].data() + glyph.offset;
        const int at = xstart + pen + glyph.cellX;
        const int x0 = std::max(0, -at), x1 = std::min(static_cast<int>(glyph.width), w - at);
        for (int y = 0; y < glyph.height && y < h; ++y) {
            const std::uint8_t* src = cov + static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.width);
            std::uint8_t* dst = out.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w)) * 4 + 3;
            // Overlapping coverage combines as the library combines it, bit for bit.
            for (int x = x0; x < x1; ++x) dst[static_cast<std::size_t>(at + x) * 4] |= src[x];
        }
        pen += glyph.advance;
        previous = cp;
    }
    return true;
}

void GlyphCache::Forget(const TTF_Font* font) {
    if (cacheGone || !font) return;
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    for (FontGlyphs& f : c.fonts)
        if (f.font == font) f.font = nullptr;
}

void GlyphCache::Clear() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.Clear();
}

GlyphCache::Stats GlyphCache::stats() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return c.stats;
}

std::size_t GlyphCache::glyphCount() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return c.glyphs.size();
}

}  // namespace eng
