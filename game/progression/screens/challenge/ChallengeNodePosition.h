/*
 * A closed set of four row places, made only through the named factories because the constructor
 * from text is private. Equality compares the text, so the four words must stay different from
 * each other.
 */
#pragma once
// A node view's place in its row of the road map.
#include <string>

namespace bb {

class ChallengeNodePosition {
public:
    static ChallengeNodePosition Left() { return ChallengeNodePosition("left"); }
    static ChallengeNodePosition Center() { return ChallengeNodePosition("center"); }
    static ChallengeNodePosition Right() { return ChallengeNodePosition("right"); }
    static ChallengeNodePosition Alone() { return ChallengeNodePosition("alone"); }

    const std::string& Text() const { return text_; }
    bool operator==(const ChallengeNodePosition& other) const { return text_ == other.text_; }

private:
    explicit ChallengeNodePosition(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace bb
