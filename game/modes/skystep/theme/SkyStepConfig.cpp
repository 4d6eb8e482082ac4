/*
 * Holds the tables that, being vectors, cannot be constexpr in the header.
 */
#include "game/modes/skystep/theme/SkyStepConfig.h"

namespace bb {

// The single row covers experience 0 to 9999998, since exp_to is exclusive.
const std::vector<DNBChangeLaneConfig> SkyStepConfig::LANE_CONFIGS = {
    {0, 9999999, 0.8f, 0.6f, 0.15f, 0.1f},
};

// The 8-bit colours 33,111,106; 93,35,222; 4,64,255; 179,39,57.
const std::vector<GameColor> SkyStepConfig::THEME_COLORS = {
    {33 / 255.f, 111 / 255.f, 106 / 255.f, 1.f},
    {93 / 255.f, 35 / 255.f, 222 / 255.f, 1.f},
    {4 / 255.f, 64 / 255.f, 255 / 255.f, 1.f},
    {179 / 255.f, 39 / 255.f, 57 / 255.f, 1.f},
};

}  // namespace bb
