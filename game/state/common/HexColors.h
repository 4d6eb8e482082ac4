#pragma once
// Markup colours for condition lines in achievement texts.

namespace bb {

struct HexColors {
    static constexpr char NOT_MET_COLOR[] = "#FF0000";
    static constexpr char MET_COLOR[] = "#00FF00";
};

}  // namespace bb
