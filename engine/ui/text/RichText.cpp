#include "engine/ui/text/RichText.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

enum class TagKind { Bold, Color };

struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    TagKind kind = TagKind::Bold;
    Color color{1.f};
    std::string_view source;
    bool paired = false;
};

bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The tag between '<' and '>', if it is one we know.
std::optional<Token> ReadTag(std::string_view body) {
    Token t;
    if (IEquals(body, "b")) {
        t.type = Token::Type::Open;
        t.kind = TagKind::Bold;
    } else if (IEquals(body, "/b")) {
        t.type = Token::Type::Close;
        t.kind = TagKind::Bold;
    } else if (IEquals(body, "/color")) {
        t.type = Token::Type::Close;
        t.kind = TagKind::Color;
    } else if (body.size() > 6 && IEquals(body.substr(0, 6), "color=")) {
        std::string_view value = body.substr(6);
        if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
        auto c = ParseHtmlColor(value);
        if (!c) return std::nullopt;
        t.type = Token::Type::Open;
        t.kind = TagKind::Color;
        t.color = *c;
    } else {
        return std::nullopt;
    }
    return t;
}

void Tokenize(std::string_view text, std::vector<Token>& tokens) {
    tokens.clear();
    size_t plainFrom = 0;
    auto flushPlain = [&](size_t to) {
        if (to > plainFrom) tokens.push_back(Token{Token::Type::Text, TagKind::Bold, Color{1.f}, text.substr(plainFrom, to - plainFrom)});
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        const size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) break;
        auto tag = ReadTag(text.substr(i + 1, close - i - 1));
        if (!tag) continue;  // only the '<' is plain; a tag may start right after it
        flushPlain(i);
        tag->source = text.substr(i, close - i + 1);
        tokens.push_back(*tag);
        plainFrom = close + 1;
        i = close;
    }
    flushPlain(text.size());
}

// A close tag pairs with the nearest open tag of its kind; opens it skips over stay unpaired.
void Pair(std::vector<Token>& tokens, std::vector<size_t>& open) {
    open.clear();
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Type::Open) {
            open.push_back(i);
        } else if (t.type == Token::Type::Close) {
            auto it = std::find_if(open.rbegin(), open.rend(), [&](size_t o) { return tokens[o].kind == t.kind; });
            if (it == open.rend()) continue;
            const size_t at = static_cast<size_t>(std::distance(it, open.rend())) - 1;
            tokens[open[at]].paired = true;
            t.paired = true;
            open.resize(at);
        }
    }
}

// Runs [0, used) are this parse's; those past it are the last parse's, their storage reused.
void Append(std::vector<TextRun>& runs, size_t& used, std::string_view text, const std::optional<Color>& color, bool bold) {
    if (text.empty()) return;
    if (used > 0 && runs[used - 1].color == color && runs[used - 1].bold == bold) {
        runs[used - 1].text.append(text);
        return;
    }
    if (used == runs.size()) runs.emplace_back();
    TextRun& run = runs[used++];
    run.text.assign(text);
    run.color = color;
    run.bold = bold;
}

// The parser's working lists, kept per thread: a text retyped every frame parses without
// allocating once they have grown.
struct Scratch {
    // Room for a few dozen tags from the start: the first marked-up line of a dialogue that
    // opens in play parses without growing them.
    static constexpr size_t kRoom = 64;
    Scratch() {
        tokens.reserve(kRoom);
        open.reserve(kRoom);
        styles.reserve(kRoom);
    }
    std::vector<Token> tokens;
    std::vector<size_t> open;
    std::vector<const Token*> styles;
    std::vector<TextRun> runs;
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    ParseRichTextInto(text, runs);
    return runs;
}

void ParseRichTextInto(std::string_view text, std::vector<TextRun>& runs) { runs.resize(ParseRichTextOver(text, runs)); }

std::size_t ParseRichTextOver(std::string_view text, std::vector<TextRun>& runs) {
    Scratch& scratch = ThreadScratch();
    std::vector<Token>& tokens = scratch.tokens;
    Tokenize(text, tokens);
    Pair(tokens, scratch.open);
    std::vector<const Token*>& styles = scratch.styles;
    styles.clear();
    size_t used = 0;
    std::optional<Color> color;
    bool bold = false;
    auto restyle = [&] {
        color.reset();
        bold = false;
        for (const Token* s : styles) {
            if (s->kind == TagKind::Bold) bold = true;
            else color = s->color;
        }
    };
    for (const Token& t : tokens) {
        if (t.type == Token::Type::Text || !t.paired) {
            Append(runs, used, t.source, color, bold);
        } else if (t.type == Token::Type::Open) {
            styles.push_back(&t);
            restyle();
        } else {
            // Paired tags nest properly: the unpaired ones between them are plain text.
            if (!styles.empty()) styles.pop_back();
            restyle();
        }
    }
    return used;
}

std::string FormatRichText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        if (r.bold) out += "<b>";
        if (r.color) out += "<color=" + ToHtmlColor(*r.color) + ">";
        out += r.text;
        if (r.color) out += "</color>";
        if (r.bold) out += "</b>";
    }
    return out;
}

int CodePointCount(std::string_view utf8) {
    int n = 0;
    for (char c : utf8)
        if (!IsContinuation(c)) ++n;
    return n;
}

size_t CodePointPrefixBytes(std::string_view utf8, int count) {
    if (count <= 0) return 0;
    int seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (!IsContinuation(utf8[i])) {
            if (seen == count) return i;
            ++seen;
        }
    }
    return utf8.size();
}

void RichTextPrefixInto(std::span<const TextRun> runs, int count, std::string& out) {
    out.clear();
    int left = count;
    for (const TextRun& r : runs) {
        if (left <= 0) break;
        const int n = CodePointCount(r.text);
        const std::string_view shown =
            n > left ? std::string_view(r.text).substr(0, CodePointPrefixBytes(r.text, left)) : std::string_view(r.text);
        left -= n;
        if (r.bold) out += "<b>";
        if (r.color) {
            out += "<color=";
            out += ToHtmlColor(*r.color);
            out += '>';
        }
        out += shown;
        if (r.color) out += "</color>";
        if (r.bold) out += "</b>";
    }
}

std::string RichTextPrefix(std::string_view text, int count, bool richText) {
    if (!richText) return std::string(text.substr(0, CodePointPrefixBytes(text, count)));
    std::string out;
    std::vector<TextRun>& runs = ThreadScratch().runs;
    ParseRichTextInto(text, runs);
    RichTextPrefixInto(runs, count, out);
    return out;
}

int VisibleLength(std::string_view text, bool richText) {
    // Without a tag the text is one plain run (as Text reads it): no runs need building.
    if (!richText || text.find('<') == std::string_view::npos) return CodePointCount(text);
    // What shows is the text between tags and the tags that pair with nothing; no runs are built.
    Scratch& scratch = ThreadScratch();
    Tokenize(text, scratch.tokens);
    Pair(scratch.tokens, scratch.open);
    int n = 0;
    for (const Token& t : scratch.tokens)
        if (t.type == Token::Type::Text || !t.paired) n += CodePointCount(t.source);
    return n;
}

}  // namespace eng
