#pragma once
// The kinds of play, difficulty and highway direction. Stored and compared as their integers.

namespace bb {

enum class GameMode : int {
    FreePlay = 0,
    StoryMode = 1,
    EventMode = 2,
    Challenge = 3,
    SkyStepFreePlay = 4,
    FreePlayShottingGame = 5,
};

enum class DifficultMode : int {
    easy = 0,
    normal = 1,
    hard = 2,
};

// "easy", "normal" or "hard": how the difficulty is written in texts, logs and file names.
constexpr const char* DifficultyName(DifficultMode difficulty) {
    switch (difficulty) {
        case DifficultMode::easy: return "easy";
        case DifficultMode::hard: return "hard";
        case DifficultMode::normal: return "normal";
    }
    return "normal";
}

// UP_TO_DOWN is the ordinary highway (notes fall to the tap line); DOWN_TO_UP the notes-upward mode.
enum class NoteDirection : int {
    UP_TO_DOWN = 0,
    DOWN_TO_UP = 1,
};

}  // namespace bb
