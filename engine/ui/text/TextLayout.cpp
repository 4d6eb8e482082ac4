#include "engine/ui/text/TextLayout.h"

#include <array>
#include <cmath>
#include <functional>

#include <SDL_ttf.h>

#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphCache.h"

namespace eng {
namespace {

// What a layout works in, kept between layouts (one at a time per thread).
struct LayoutSpace {
    // Made with room for a dialogue's worth of lines and words, so the first long text laid
    // out in play grows nothing.
    static constexpr size_t kLines = 8, kPieces = 8, kWords = 16, kRoom = 128;
    LayoutSpace() {
        for (size_t i = 0; i < kLines; ++i) {
            Line& line = block.lines.Add();
            for (size_t j = 0; j < kPieces; ++j) line.pieces.Add().text.reserve(kRoom);
            line.pieces.Clear();
        }
        block.lines.Clear();
        for (size_t i = 0; i < kWords; ++i) {
            word.Add().text.reserve(kRoom);
            pendingSpaces.Add().text.reserve(kRoom);
        }
        word.Clear();
        pendingSpaces.Clear();
        part.reserve(kRoom);
    }
    TextBlock block;
    Slots<Piece> word;
    Slots<Piece> pendingSpaces;
    std::string part;  // a piece being cut out
};

LayoutSpace& Space() {
    thread_local LayoutSpace space;
    return space;
}

// Widths the font gave, by font and text: a line laid out again after one number in it changed
// asks again for the widths of the words and lines around it. The font's answer never changes,
// so a remembered one is exact.
class MeasuredWidths {
public:
    // Room for a line in every slot from the start, so remembering in play allocates nothing.
    MeasuredWidths() {
        for (Entry& e : entries_) e.text.reserve(kLine);
    }
    // The width, or -1 when not remembered.
    int Find(const void* font, unsigned generation, const std::string& text, size_t& slot) {
        slot = (std::hash<std::string>{}(text) ^ std::hash<const void*>{}(font)) % kSlots;
        Entry& e = entries_[slot];
        return e.font == font && e.generation == generation && e.text == text ? e.width : -1;
    }
    void Remember(size_t slot, const void* font, unsigned generation, const std::string& text, int width) {
        Entry& e = entries_[slot];
        e.font = font;
        e.generation = generation;
        e.text.assign(text);
        e.width = width;
    }

private:
    static constexpr size_t kSlots = 512;
    static constexpr size_t kLine = 64;
    struct Entry {
        const void* font = nullptr;
        unsigned generation = 0;
        std::string text;
        int width = 0;
    };
    std::array<Entry, kSlots> entries_;
};

MeasuredWidths& Widths() {
    thread_local MeasuredWidths widths;
    return widths;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void SetPiece(Piece& piece, int run, const std::string& text, int x, int width) {
    piece.run = run;
    piece.text.assign(text);
    piece.x = x;
    piece.width = width;
}

// Lays out runs into lines in pixels; wrapWidth 0 wraps nowhere, maxHeight -1 keeps every line.
// The block it gives lives in the thread's layout space until the next layout.
class Layouter {
public:
    Layouter(std::span<const TextRun> runs, bool boldAll, int pixelSize, float lineSpacing, int wrapWidth,
             int maxHeight)
        : runs_(runs), boldAll_(boldAll), px_(pixelSize), spacing_(lineSpacing), wrap_(wrapWidth), maxHeight_(maxHeight),
          space_(Space()), block_(space_.block) {}

    const TextBlock& Run() {
        block_.lines.Clear();
        block_.width = block_.height = block_.advance = 0;
        block_.fontOk = false;
        space_.word.Clear();
        space_.pendingSpaces.Clear();
        StartLine();

        // Only the weights the text uses: a size opened in play costs a frame its allocations.
        // The line metrics come from the text's own weight (the two weights share them).
        const bool anyBold = AnyBold();
        TTF_Font* boldFont = anyBold ? FontLibrary::Get(true, px_) : nullptr;
        TTF_Font* lines = boldAll_ ? boldFont : FontLibrary::Get(false, px_);
        if (!lines || (anyBold && !boldFont)) return Empty();
        block_.fontOk = true;
        const int fontHeight = TTF_FontHeight(lines);
        block_.advance = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(lines) * spacing_)));

        bool any = false;
        std::string& part = space_.part;
        for (size_t r = 0; r < runs_.size(); ++r) {
            const std::string& s = runs_[r].text;
            size_t i = 0;
            while (i < s.size()) {
                any = true;
                const char c = s[i];
                if (c == '\n') {
                    FlushWord();
                    NewLine();
                    ++i;
                } else if (c == '\r') {
                    ++i;
                } else if (c == ' ' || c == '\t') {
                    FlushWord();
                    size_t j = i;
                    while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
                    part.assign(j - i, ' ');
                    SetPiece(space_.pendingSpaces.Add(), static_cast<int>(r), part, 0, Measure(static_cast<int>(r), part));
                    i = j;
                } else {
                    size_t j = i;
                    while (j < s.size() && s[j] != '\n' && s[j] != '\r' && s[j] != ' ' && s[j] != '\t') ++j;
                    part.assign(s, i, j - i);
                    SetPiece(space_.word.Add(), static_cast<int>(r), part, 0, Measure(static_cast<int>(r), part));
                    i = j;
                }
            }
        }
        FlushWord();
        if (!any) return Empty();

        // Truncation keeps only lines that fit whole.
        size_t keep = block_.lines.size();
        if (maxHeight_ >= 0) {
            keep = 0;
            while (keep < block_.lines.size() &&
                   static_cast<int>(keep) * block_.advance + fontHeight <= maxHeight_)
                ++keep;
            block_.lines.Resize(keep);
        }
        for (const Line& l : block_.lines) block_.width = std::max(block_.width, l.width);
        block_.height = keep == 0 ? 0 : static_cast<int>(keep - 1) * block_.advance + fontHeight;
        return block_;
    }

private:
    // No lines at all.
    const TextBlock& Empty() {
        block_.lines.Clear();
        return block_;
    }

    bool BoldOf(int run) const { return boldAll_ || runs_[static_cast<size_t>(run)].bold; }
    bool AnyBold() const {
        if (boldAll_) return true;
        return std::any_of(runs_.begin(), runs_.end(), [](const TextRun& r) { return r.bold; });
    }

    int Measure(int run, const std::string& s) const {
        if (s.empty()) return 0;
        TTF_Font* font = FontLibrary::Get(BoldOf(run), px_);
        if (!font) return 0;
        if (const int kept = GlyphCache::Measure(font, s); kept >= 0) return kept;
        const unsigned generation = FontLibrary::generation();
        size_t slot = 0;
        if (const int known = Widths().Find(font, generation, s, slot); known >= 0) return known;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
        Widths().Remember(slot, font, generation, s, w);
        return w;
    }

    Line& current() { return block_.lines.back(); }

    int cursor() {
        int x = current().width;
        for (const Piece& p : space_.pendingSpaces) x += p.width;
        return x;
    }

    void Commit(const Piece& piece) {
        for (const Piece& s : space_.pendingSpaces) Place(s);
        space_.pendingSpaces.Clear();
        Place(piece);
    }

    void Place(const Piece& piece) {
        Line& line = current();
        // One piece per style run on a line: fewer renders, and kerning across words holds.
        if (!line.pieces.empty() && line.pieces.back().run == piece.run) {
            Piece& last = line.pieces.back();
            last.text += piece.text;
            last.width = Measure(last.run, last.text);
        } else {
            SetPiece(line.pieces.Add(), piece.run, piece.text, line.width, piece.width);
        }
        const Piece& last = line.pieces.back();
        line.width = last.x + last.width;
    }

    void FlushWord() {
        if (space_.word.empty()) return;
        int width = 0;
        for (const Piece& p : space_.word) width += p.width;
        if (wrap_ > 0 && !current().pieces.empty() && cursor() + width > wrap_) NewLine();
        if (wrap_ > 0 && cursor() + width > wrap_) {
            BreakWord();
        } else {
            for (const Piece& p : space_.word) Commit(p);
        }
        space_.word.Clear();
    }

    // A word wider than a line is broken between characters.
    void BreakWord() {
        Piece cut;
        for (const Piece& p : space_.word) {
            size_t from = 0;
            while (from < p.text.size()) {
                size_t end = from;
                size_t fits = from;
                while (end < p.text.size()) {
                    size_t next = end + 1;
                    while (next < p.text.size() && IsContinuation(p.text[next])) ++next;
                    space_.part.assign(p.text, from, next - from);
                    const int w = Measure(p.run, space_.part);
                    if (cursor() + w > wrap_ && (fits > from || !current().pieces.empty())) break;
                    fits = next;
                    end = next;
                }
                if (fits == from) {  // nothing fits on this line: go on with a fresh one
                    NewLine();
                    continue;
                }
                space_.part.assign(p.text, from, fits - from);
                SetPiece(cut, p.run, space_.part, 0, Measure(p.run, space_.part));
                Commit(cut);
                from = fits;
                if (from < p.text.size()) NewLine();
            }
        }
    }

    void StartLine() {
        Line& line = block_.lines.Add();
        line.pieces.Clear();
        line.width = 0;
    }

    // Spaces at the end of a line are dropped.
    void NewLine() {
        space_.pendingSpaces.Clear();
        StartLine();
    }

    std::span<const TextRun> runs_;
    bool boldAll_;
    int px_;
    float spacing_;
    int wrap_;
    int maxHeight_;
    LayoutSpace& space_;
    TextBlock& block_;
};

}  // namespace

const TextBlock& LayOut(std::span<const TextRun> runs, bool boldAll, int pixelSize, float lineSpacing, int wrapWidth,
                        int maxHeight) {
    return Layouter(runs, boldAll, pixelSize, lineSpacing, wrapWidth, maxHeight).Run();
}

}  // namespace eng
