/*
 * Opens fonts on demand and caches them by weight and pixel size in one static Library. Get
 * returns a cached font, or starts SDL_ttf once, opens the file and stores the result; failures
 * are remembered so that later calls do not try again. SetFolder drops the cache and the failures
 * and raises the generation.
 */
#include "engine/ui/Font.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Texts ask for a handful of sizes; past this many the oldest are closed.
constexpr size_t kMaxOpenFonts = 48;

struct Library {
    std::filesystem::path folder = FontLibrary::kDefaultFolder;
    std::map<std::pair<bool, int>, TTF_Font*> open;
    std::vector<std::pair<bool, int>> order;  // opening order, for closing the oldest
    std::set<std::string> reported;           // files already logged as missing
    std::set<std::pair<bool, int>> failed;    // not tried again until the folder changes
    unsigned generation = 1;
    bool initTried = false;
    bool initOk = false;

    // Fonts must be closed while SDL_ttf is still running, so quitting comes last.
    ~Library() {
        CloseAll();
        if (initOk) TTF_Quit();
    }

    void CloseAll() {
        for (auto& [key, font] : open) TTF_CloseFont(font);
        open.clear();
        order.clear();
    }
};

Library& Lib() {
    static Library lib;
    return lib;
}

}  // namespace

void FontLibrary::SetFolder(const std::filesystem::path& folder) {
    Library& lib = Lib();
    // The same folder again changes nothing, so the generation does not move and open fonts stay
    // valid.
    if (lib.folder == folder) return;
    lib.CloseAll();
    lib.folder = folder;
    lib.reported.clear();
    lib.failed.clear();
    ++lib.generation;
}

std::filesystem::path FontLibrary::folder() { return Lib().folder; }

unsigned FontLibrary::generation() { return Lib().generation; }

TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
    Library& lib = Lib();
    if (pixelSize <= 0) return nullptr;
    const auto key = std::make_pair(bold, pixelSize);
    if (auto it = lib.open.find(key); it != lib.open.end()) return it->second;
    if (lib.failed.count(key)) return nullptr;

    if (!lib.initTried) {
        lib.initTried = true;
        lib.initOk = TTF_WasInit() > 0 || TTF_Init() == 0;
        if (!lib.initOk) Log::Error(std::string("Text is not drawn: the font engine failed to start: ") + TTF_GetError());
    }
    if (!lib.initOk) return nullptr;

    const std::filesystem::path file = lib.folder / (bold ? kBoldFile : kRegularFile);
    std::error_code ec;
    TTF_Font* font = std::filesystem::is_regular_file(file, ec) ? TTF_OpenFont(file.string().c_str(), pixelSize) : nullptr;
    if (!font) {
        // failed is kept per weight and size, reported per file: a missing bold file asked for at
        // 12 and 20 is looked up twice and logged once.
        lib.failed.insert(key);
        if (lib.reported.insert(file.string()).second)
            Log::Error("Text is not drawn: font '" + file.string() + "' could not be opened");
        return nullptr;
    }
    // With 48 open, the next new size closes the one opened first, however recently it was used.
    // Its TTF_Font pointer is dead from then on, so ask Get again rather than keep one.
    if (lib.order.size() >= kMaxOpenFonts) {
        auto oldest = lib.order.front();
        lib.order.erase(lib.order.begin());
        TTF_CloseFont(lib.open[oldest]);
        lib.open.erase(oldest);
    }
    lib.open[key] = font;
    lib.order.push_back(key);
    return font;
}

}  // namespace eng
