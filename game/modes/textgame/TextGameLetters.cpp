/*
 * Draws the letter pictures and finds those that belong to a letter. Alphabet builds the set and
 * names each sprite through NameOf; SpritesFor searches any set by the same naming, so the two
 * must agree on it. The built set lives in a static and is rebuilt in place when the font
 * library's generation changes.
 */
#include "game/modes/textgame/TextGameLetters.h"

#include <cctype>
#include <cstring>

#include "engine/render/image/Color.h"
#include "engine/ui/text/Font.h"

namespace bb {

namespace {

constexpr int kPixels = 96;
constexpr int kOutline = 5;
const eng::Color kInk{0.1f, 0.06f, 0.16f, 1.f};
const eng::Color kFrames[] = {{1.f, 1.f, 1.f, 1.f}, {1.f, 0.84f, 0.3f, 1.f}};

}  // namespace

std::string TextGameLetters::NameOf(char letter) { return letter == '?' ? kQuestionName : std::string(1, letter); }

std::vector<std::shared_ptr<eng::Sprite>> TextGameLetters::SpritesFor(
    const std::vector<std::shared_ptr<eng::Sprite>>& alphabet, char letter) {
    const std::string key = NameOf(letter);
    std::vector<std::shared_ptr<eng::Sprite>> frames;
    for (const std::shared_ptr<eng::Sprite>& sprite : alphabet) {
        if (!sprite || sprite->name.compare(0, key.size(), key) != 0) continue;
        // For "A", the name "A-0" matches because '-' follows the key. For "1", "1QUESTION-0" is
        // refused because 'Q' is alphanumeric. A name shorter than the key has already failed the
        // compare, so the index stays in range.
        const bool whole = sprite->name.size() == key.size() ||
                           !std::isalnum(static_cast<unsigned char>(sprite->name[key.size()]));
        if (whole) frames.push_back(sprite);
    }
    return frames;
}

const std::vector<std::shared_ptr<eng::Sprite>>& TextGameLetters::Alphabet() {
    static std::vector<std::shared_ptr<eng::Sprite>> set;
    static unsigned generation = 0;
    static bool built = false;
    if (built && generation == eng::FontLibrary::generation()) return set;
    // Set before drawing, so a failed attempt is not repeated on each call but waits for the next
    // font generation.
    built = true;
    generation = eng::FontLibrary::generation();
    set.clear();
    for (const char* c = kLetters; *c; ++c) {
        int frame = 0;
        for (const eng::Color& fill : kFrames) {
            auto texture = eng::FontLibrary::RenderToTexture(std::string(1, *c), true, kPixels, fill, kOutline, kInk);
            if (!texture) return set;  // no font: the slots show their covers only
            const std::string name = NameOf(*c) + "-" + std::to_string(frame++);
            set.push_back(eng::Sprite::Create(texture, {0, 0, texture->width(), texture->height()}, {0.5f, 0.5f},
                                              100.f, name));
        }
    }
    return set;
}

}  // namespace bb
