#pragma once
// The beatbout command line.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;
    long long frames = -1;  // -1: run until the player quits
    bool quitOnBattle = false;  // quit after the first frame that shows the battle
    std::string dataDir;    // empty: the platform's data folder
    std::string screenshot; // write the last frame here as PNG
    // Settings to change as the run ends, key and value; written by the quit's save.
    std::vector<std::pair<std::string, std::string>> prefs;
    // Opens the settings panel (in a song, through its pause panel) for tests and pictures.
    bool openSettings = false;
    std::string popup;      // a popup to show over the first scene (tests, screenshots)
    std::string packServer; // the asset-pack server for this run; empty: the settings'
    bool packCellular = false;  // act as if on mobile data (the download asks first)
    std::string scene;      // the scene to open instead of the first one (tests, screenshots)
    bool checkContent = false;  // check the built content and quit
    std::string importSong;     // a music file to make a song of (opens on mode select)
    std::string recordBeats;    // a song id whose beats to record (opens the chart maker)
    bool help = false;
};

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

const char* UsageText();

}  // namespace app
