#pragma once
// The state of a song in play and the judgement of one hit, both stored as 32-bit integers.
#include <cstdint>

namespace bb {

enum class GameState : std::int32_t {
    PREPARING = 0,       // count-down before play or after a resume
    PLAYING = 1,         // clock, spawning, moving and touches run
    PAUSE = 2,           // paused by the player or by the app going to the background
    GAME_OVER = 3,       // health ran out
    PRE_GAME_OVER = 4,   // the song finished or is being left
    PAUSE_TUTORIAL = 5,  // a tutorial hint is shown: music paused, touches still taken
};

// How close to the perfect line a hit landed (the judgement text also knows it by this name).
enum class TouchState : std::int32_t {
    PERFECT = 0,
    GOOD = 1,
    COOL = 2,
    BAD = 3,
};

const char* ToString(GameState state);
const char* ToString(TouchState state);

}  // namespace bb
