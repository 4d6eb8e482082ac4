#pragma once
// Whole-file reads and crash-safe whole-file writes. Neither throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Writes `bytes` to a temp file beside `file`, syncs it, renames it over
// `file` and syncs the folder, so a crash leaves either the old or the new
// content. On failure the temp is removed, the old file is left as it was,
// the reason is logged and false is returned.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes) noexcept;

// The whole file, byte for byte; nullopt when it cannot be read. A missing
// file is not logged (callers usually treat it as "first run").
std::optional<std::string> ReadFile(const std::filesystem::path& file) noexcept;

// Renames a file we cannot use to "<name>.corrupt-<unix time>" (with "-<n>" when that is
// taken) beside it, so a later write does not destroy it. Returns where it went; nullopt
// (logged) when the rename failed.
std::optional<std::filesystem::path> MoveAsideCorrupt(const std::filesystem::path& file) noexcept;

// Removes the temp files that interrupted WriteFileAtomic calls left in `folder` and its
// subfolders: regular files of ours named ".<name>.tmp-<pid>-<n>" whose process is gone.
// Symlinks are neither followed nor removed. Returns how many were removed.
int RemoveStaleTemps(const std::filesystem::path& folder) noexcept;

}  // namespace eng
