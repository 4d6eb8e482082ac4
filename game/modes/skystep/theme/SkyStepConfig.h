#pragma once
// The ball mode's tuning numbers, in one table.
#include <vector>

#include "game/modes/skystep/theme/DNBChangeLaneConfig.h"
#include "game/modes/skystep/theme/GameColor.h"

namespace bb {

struct SkyStepConfig {
    static constexpr float BASE_SPEED = 15.f;  // ball speed, units per second

    // Landing distances from the platform's centre, and the points of each grade.
    static constexpr float PERFECT_DISTANCE = 0.6f;
    static constexpr float GOOD_DISTANCE = 0.8f;
    static constexpr float COOL_DISTANCE = 1.2f;
    static constexpr int BAD_POINTS = 1;
    static constexpr int COOL_POINTS = 2;
    static constexpr int GOOD_POINTS = 3;
    static constexpr int PERFECT_POINTS = 4;

    // A note closer than this to the previous platform's note gets no platform.
    static constexpr float MIN_PLATFORM_GAP = 0.15f;
    // A moving platform needs this much time after it and before it.
    static constexpr float MOVING_MIN_GAP_AFTER = 0.5f;
    static constexpr float MOVING_MIN_GAP_BEFORE = 0.5f;
    static constexpr int MOVING_CHANCE_STEP = 30;  // percent

    static constexpr float DEFAULT_SENSITIVITY = 2.7f;  // "player_sensitivity" when never set

    static constexpr float PLACEMENT_LEAD = 0.2f;
    static constexpr float PLACEMENT_LEAD_ALT = 0.3f;
    static constexpr float HOLD_UNIT = 0.2f;  // piece length of split holds

    static const std::vector<DNBChangeLaneConfig> LANE_CONFIGS;
    static const std::vector<GameColor> THEME_COLORS;

    // The time lead of platform placement: the alternative one when `alt` is set.
    static constexpr float GetPlacementLead(bool alt) { return alt ? PLACEMENT_LEAD_ALT : PLACEMENT_LEAD; }
};

}  // namespace bb
