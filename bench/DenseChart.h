#pragma once
// The dense chart the frame benchmarks play: `groups` four-note chords every `step` seconds
// from 1 s on, the player's and the opponent's in turn; every fifth chord of the player has a
// hold on its first lane.
#include <string>

namespace bench {

inline std::string DenseChart(int groups, double step) {
    std::string text = R"({"songName":"Bench","singer":"Bench","num_note":)" + std::to_string(groups * 4) +
                       R"(,"bpm":128,"speed_offset":0,"min_length":1,"max_length":4,"score_star_1":1,)"
                       R"("score_star_2":2,"score_star_3":3,"track_1":[{"start_time":0,"end_time":1,"speed":1,)"
                       R"("offset_time":0,"notes":[)";
    for (int g = 0; g < groups; ++g) {
        const std::string t = std::to_string(1.0 + g * step);
        const bool player = g % 2 == 0;
        if (g) text += ",";
        text += "[";
        for (int lane = 0; lane < 4; ++lane) {
            const bool hold = player && lane == 0 && g % 10 == 0;
            if (lane) text += ",";
            text += R"({"num":1,"note_id":)" + std::to_string(lane) + R"(,"mustHitSection":)" +
                    (player ? "true" : "false") + R"(,"length":)" + (hold ? "0.3" : "0") +
                    R"(,"size_y":0.5,"start_time":)" + t + R"(,"bpm":0,"notes":[{"note_id":)" +
                    std::to_string(lane) + R"(,"start_time":)" + t + R"(,"vol":1,"length":0,"sub_size_y":0}],)"
                    R"("extra_notes":[]})";
        }
        text += "]";
    }
    text += "]}]}";
    return text;
}

}  // namespace bench
