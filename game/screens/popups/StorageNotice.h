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

    static constexpr const char* kText = "Progress can't be saved: the data folder can't be written";

    // Shows the notice as a toast on the first scene of `world` that has a place for toasts.
    static void ShowOnFirstScreen(eng::World& world);
    // At the start of a run: when the data folder cannot be written, ShowOnFirstScreen. True
    // when the notice is on its way.
    static bool CheckDataFolder(eng::World& world);
};

}  // namespace bb
