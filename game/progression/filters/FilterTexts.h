#pragma once
// The fixed colours and number forms of the filters' texts.
#include <string>

#include "game/state/common/CompareMode.h"

namespace bb {

class FilterTexts {
public:
    static constexpr const char* kRed = "#FF0000";
    static constexpr const char* kGreen = "#00FF00";

    // Shortest decimal form: 3, 98.5, 0.25.
    static std::string Number(double value);
    static std::string Number(int value) { return std::to_string(value); }
    static std::string Colour(bool good) { return good ? kGreen : kRed; }
    // "<color=#00FF00>text</color>"
    static std::string Coloured(const std::string& colour, const std::string& text) {
        return "<color=" + colour + ">" + text + "</color>";
    }
};

}  // namespace bb
