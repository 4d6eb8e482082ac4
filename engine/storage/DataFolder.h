#pragma once
// The folder where the game keeps what must outlive a run: prefs, save files,
// downloaded songs. Names that come from content or the network go through
// Resolve so they cannot reach outside it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

class DataFolder {
public:
    // The folder in use: the one set by SetPath, else the platform's per-user
    // folder for "beatbout" (~/.local/share/beatbout on Linux).
    static std::filesystem::path Path();

    // Uses `folder` from now on (the app's --data-dir, tests) and creates it
    // when missing. An empty path goes back to the platform folder.
    static void SetPath(const std::filesystem::path& folder);

    // The path of `fileName` inside the folder, or nullopt (with a warning)
    // when the name is empty, absolute, holds a NUL byte, climbs out with
    // "..", or runs through a symlink that leads outside. Subfolders are fine.
    static std::optional<std::filesystem::path> Resolve(std::string_view fileName);

    // Whether a file can be made in the folder now: false when it is missing, is a file or
    // cannot be written (permissions, a read-only mount). Tries with a file it removes again.
    static bool CanWrite();
};

}  // namespace eng
