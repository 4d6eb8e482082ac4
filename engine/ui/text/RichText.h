#pragma once
// The markup of interface texts: <color=#rrggbb>…</color>, <color=#rrggbbaa>…</color> and
// <b>…</b>, nested freely. A tag without its partner, or one we do not know, is plain text.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image/Color.h"

namespace eng {

struct TextRun {
    std::string text;            // UTF-8
    std::optional<Color> color;  // none: the text's own colour
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs of one style; neighbours of the same style are merged and
// empty runs dropped.
std::vector<TextRun> ParseRichText(std::string_view text);
// The same written over `runs`, the storage of its runs and their texts kept for the next parse.
void ParseRichTextInto(std::string_view text, std::vector<TextRun>& runs);
// The same written over the front of `runs`; how many it wrote. Runs past those are left as
// they were, so a text of fewer runs than the last keeps the others' storage for the next.
std::size_t ParseRichTextOver(std::string_view text, std::vector<TextRun>& runs);

// Markup that parses back to the runs (tags are written only where a run needs them).
std::string FormatRichText(const std::vector<TextRun>& runs);

// The first `count` characters (code points) of the visible text, with their markup.
std::string RichTextPrefix(std::string_view text, int count, bool richText);
// The same from runs already parsed, written over `out` (its storage kept).
void RichTextPrefixInto(std::span<const TextRun> runs, int count, std::string& out);
// How many characters (code points) show.
int VisibleLength(std::string_view text, bool richText);

// UTF-8 helpers.
int CodePointCount(std::string_view utf8);
// Bytes taken by the first `count` code points.
size_t CodePointPrefixBytes(std::string_view utf8, int count);

}  // namespace eng
