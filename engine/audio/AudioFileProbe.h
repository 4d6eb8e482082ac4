#pragma once
// How long a music file plays, read from its headers (wave) or a scan of its frames (mp3)
// without decoding it, so a file far too long is refused before its samples fill memory.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// Seconds of audio in `file`; nullopt with a reason a player can read in `error` when the
// file is missing, a folder, empty, of another kind or broken.
std::optional<double> ProbeAudioSeconds(const std::filesystem::path& file, std::string& error);

}  // namespace eng
