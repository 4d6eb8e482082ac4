#pragma once
// One row of the ball mode's lane steps: for players whose experience e has
// exp_from <= e < exp_to, the note gaps (seconds) from which a platform moves 3-4, 2-3, 2 or
// 1 lanes from the previous one.
namespace bb {

struct DNBChangeLaneConfig {
    int exp_from = 0;
    int exp_to = 0;
    float time_change_4_lane = 0.f;
    float time_change_3_lane = 0.f;
    float time_change_2_lane = 0.f;
    float time_change_1_lane = 0.f;

    bool Holds(int exp) const { return exp_from <= exp && exp < exp_to; }
};

}  // namespace bb
