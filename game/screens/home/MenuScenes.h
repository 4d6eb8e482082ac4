#pragma once
// The menu scenes built in code: "Home" (title, the two singers bobbing on the beat, tap to
// start, settings, the quit question) and "ModeSelect2" (the difficulty picker, a button per
// mode with its lock, and the story week picker).
namespace bb {

class HomeController;
class ModeSelectController;

class MenuScenes {
public:
    MenuScenes() = delete;

    // Registers both scenes with the current world.
    static void Register();
    static HomeController* BuildHome();
    static ModeSelectController* BuildModeSelect();
};

}  // namespace bb
