#pragma once
// One weighted list of the letter game's texts: the count-down its texts get (also the time
// budget a game must have for the list to be drawn), its weight, and the texts.
#include <string>
#include <vector>

namespace bb {

struct TextGameTextList {
    float time = 0.f;     // seconds
    float percent = 0.f;  // weight among the lists that fit the budget
    std::vector<std::string> listText;
};

}  // namespace bb
