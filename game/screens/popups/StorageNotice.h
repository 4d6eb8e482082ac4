#pragma once
// Tells the player, once a run, that the data folder cannot be written: the game goes on with
// its progress in memory, and without the notice the player would only find out next time.
namespace eng {
class World;
}

namespace bb {

class StorageNotice {
public:
    StorageNotice() = delete;

    static constexpr const char* kText =
        "Progress can't be saved: the data folder can't be written. Play on; it is kept until you quit.";

    // Shows the notice in the warning panel over the first scene `world` loads, until the
    // player closes it or leaves the scene (it stays under an advertisement or an overlay
    // there, where a passing message would go unseen).
    static void ShowOnFirstScreen(eng::World& world);
    // At the start of a run: when the data folder cannot be written, ShowOnFirstScreen. True
    // when the notice is on its way.
    static bool CheckDataFolder(eng::World& world);
};

}  // namespace bb
