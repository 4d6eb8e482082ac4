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
    std::string dataDir;    // empty: the platform's data folder
    std::string screenshot; // write the last frame here as PNG
    // Settings to change once the first frame has run, key and value; not saved until the
    // program quits, like a change made in play.
    std::vector<std::pair<std::string, std::string>> prefs;
    bool help = false;
};

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

const char* UsageText();

}  // namespace app
