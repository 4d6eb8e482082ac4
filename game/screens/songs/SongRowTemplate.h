#pragma once
// The song row as the lists show it, built in code: number, singer icon with initials, name,
// singer, stars, favourite star, and either the ad unlock button with its lock or the
// high score, the three pickers and the play button.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"

namespace eng {
struct Sprite;
}

namespace bb {

class SongUI;

class SongRowTemplate {
public:
    static constexpr float kWidth = 680.f;
    static constexpr float kHeight = 200.f;

    // Gives the row component its parts (the row's object gets a rect of the row's size).
    static void Build(SongUI& row);
    // A round-cornered tile with a singer's initials, for a song whose icon is missing.
    static std::shared_ptr<eng::Sprite> InitialsTile(const std::string& name);
};

}  // namespace bb
