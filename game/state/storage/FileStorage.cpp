/*
 * Reads and writes whole files below the data folder. Each call first resolves its relative path
 * and gives up if that is refused. Both Save overloads end in Write, which creates the folder when
 * needed and returns the full path, or an empty string on failure.
 */
#include "game/state/storage/FileStorage.h"

#include <filesystem>
#include <system_error>

#include "engine/core/base/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"

namespace fs = std::filesystem;

namespace bb {

bool FileStorage::Exists(std::string_view path) {
    std::optional<fs::path> file = eng::DataFolder::Resolve(path);
    if (!file) return false;
    std::error_code ec;
    // The error_code overload yields false instead of throwing when the query fails; a directory
    // also counts as not existing.
    return fs::is_regular_file(*file, ec);
}

std::vector<std::uint8_t> FileStorage::LoadBytes(std::string_view path) {
    std::optional<fs::path> file = eng::DataFolder::Resolve(path);
    if (!file) return {};
    std::optional<std::string> bytes = eng::ReadFile(*file);
    if (!bytes) {
        eng::Log::Warning("FileStorage :: cannot read :: " + file->string());
        // A refused path, a failed read and an empty file all give an empty vector, so the result
        // alone does not tell them apart.
        return {};
    }
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::string FileStorage::Save(std::string_view path, const std::vector<std::uint8_t>& bytes) {
    // Views the vector's bytes without copying them, so the view is valid only while the vector
    // lives.
    return Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string FileStorage::Save(std::string_view path, std::string_view text) { return Write(path, text); }

std::string FileStorage::Write(std::string_view path, std::string_view bytes) {
    try {
        eng::Log::Info("FileStorage :: save :: " + std::string(path));
        std::optional<fs::path> file = eng::DataFolder::Resolve(path);
        if (!file) {
            eng::Log::Error("FileStorage :: exception :: refused path " + std::string(path));
            return "";
        }
        const fs::path folder = file->parent_path();
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            eng::Log::Info("Create directory: " + folder.string());
            fs::create_directories(folder, ec);
            // The error code decides, not the return value, because create_directories also
            // returns false when the folder already exists.
            if (ec) {
                eng::Log::Error("FileStorage :: exception :: cannot create " + folder.string() + ": " + ec.message());
                return "";
            }
        }
        if (!eng::WriteFileAtomic(*file, bytes)) {
            eng::Log::Error("FileStorage :: exception :: cannot write " + file->string());
            return "";
        }
        return file->string();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("FileStorage :: exception :: ") + e.what());
        return "";
    }
}

}  // namespace bb
