/*
 * Steps through three difficulties; both directions go through Set, which keeps the value even
 * when no label is attached.
 */
#include "game/screens/songs/SongDifficultyPicker.h"

#include <cctype>
#include <string>

#include "engine/ui/text/Text.h"

namespace bb {

void SongDifficultyPicker::Set(DifficultMode mode) {
    currentDifficultMode = mode;
    if (!label) return;
    std::string name = DifficultyName(mode);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    label->setText(name);
}

void SongDifficultyPicker::Next() { Set(static_cast<DifficultMode>((static_cast<int>(currentDifficultMode) + 1) % 3)); }

void SongDifficultyPicker::Previous() {
    // Adding 2 modulo 3 steps back without going negative: 0 gives 2.
    Set(static_cast<DifficultMode>((static_cast<int>(currentDifficultMode) + 2) % 3));
}

}  // namespace bb
