#pragma once
// The interface's fonts: DejaVu Sans (regular and bold) from a font folder, opened once per
// pixel size and kept. A missing or broken font file is logged once; texts then draw nothing.
#include <filesystem>

#include <SDL_ttf.h>

namespace eng {

class FontLibrary {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

    // Where the font files are; changing it closes the fonts opened so far.
    static void SetFolder(const std::filesystem::path& folder);
    static std::filesystem::path folder();

    // The font at a pixel size, or null (logged once per file) when it cannot be opened.
    static TTF_Font* Get(bool bold, int pixelSize);
    // Bumped whenever the folder changes, so texts know to lay out again.
    static unsigned generation();
};

}  // namespace eng
