#pragma once
// The letter game's letter pictures, drawn from the interface font when first asked for (and
// again when the font changes): two frames per letter, white and gold, each named after the
// letter it shows ("A-0", "A-1"; "?" is "1QUESTION-0").
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprites/Sprite.h"

namespace bb {

class TextGameLetters {
public:
    TextGameLetters() = delete;

    // Every character the game has a picture for.
    static constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789?";
    static constexpr const char* kQuestionName = "1QUESTION";

    // The name a letter's pictures begin with: the letter itself, "1QUESTION" for "?".
    static std::string NameOf(char letter);
    // The pictures of `alphabet` that show `letter`, in order: those whose name is the letter's
    // name, alone or followed by a separator, so "1" never takes the pictures of "?".
    static std::vector<std::shared_ptr<eng::Sprite>> SpritesFor(const std::vector<std::shared_ptr<eng::Sprite>>& alphabet,
                                                                char letter);
    // The built set; empty when the font cannot be opened.
    static const std::vector<std::shared_ptr<eng::Sprite>>& Alphabet();
};

}  // namespace bb
