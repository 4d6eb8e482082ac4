#pragma once
// The song-list scenes built in code: free play ("LevelSelect2") and the lists of the
// two-player, ball-hopping and shooting modes. Each is the same screen (title, back button,
// the tab strip with the search box, the recycling list of rows, the unlocked-song card) with
// its mode's row class.
#include <memory>
#include <string>

namespace eng {
struct Sprite;
}

namespace bb {

class FreePlayController;

class FreePlayScene {
public:
    static constexpr const char* kNothingFoundText = "No song found";
    static constexpr const char* kSearchHint = "Search songs";

    // Registers the four list scenes with the current world.
    static void Register();
    // Builds the named list scene into the scene being built; null for a name that is not one.
    static FreePlayController* Build(const std::string& sceneName);
    // A content icon ("icons/<id>") as a sprite, kept once loaded; null when missing.
    static std::shared_ptr<eng::Sprite> LoadIcon(const std::string& id);
};

}  // namespace bb
